// Account names as file names: which names the store accepts, and the paths it forms.

#include "accounts/account_names.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

namespace zeph::accounts {
namespace {

using namespace std::string_literals;

struct NameCase {
    const char* why;
    // A std::string, so that a name can contain a zero byte. The literal "a\0b"s keeps all three
    // bytes; without the suffix it would end after the "a", which is a valid name.
    std::string name;
    bool valid;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.why; }
};

// The limit is 16 bytes with a Chinese character counted as two, not as its three UTF-8 bytes:
// seven of them and "ab" make 14 + 2 = 16 and pass, one more letter makes 17 and fails. Device
// names are refused in either case, and also with an extension, so "Nul.tar.gz" fails while
// "CONSOLE" and "COM10" pass.
const NameCase name_cases[] = {
    { "digits", "13800000000", true },
    { "digits and minus", "-12-3", true },
    { "latin letters", "Abc", true },
    { "chinese", "青鸢", true },
    { "inner space", "a b", true },
    { "leading space is part of the name", " abc", true },
    { "inner dot", "a.b", true },
    { "two inner dots", "a..b", true },
    { "dots then a letter", "..a", true },
    { "device name as a prefix only", "CONSOLE", true },
    { "COM0 is no device", "COM0", true },
    { "COM10 is no device", "COM10", true },
    { "LPT without a digit", "LPT", true },
    { "device name with more after it", "nul1.txt", true },
    { "16 bytes: seven chinese and two latin", "青鸢安全浏览器ab", true },
    { "16 bytes: eight chinese", "青鸢安全浏览器用", true },
    { "16 latin bytes", "abcdefghijklmnop", true },
    { "outside GBK, four bytes", "\xF0\xA0\x80\x80", true }, // U+20000

    { "empty", "", false },
    { "17 bytes", "青鸢安全浏览器abc", false },
    { "nine chinese, 18 bytes", "青鸢安全浏览器用户", false },
    { "17 latin bytes", "abcdefghijklmnopq", false },
    { "two dots, a backslash and a letter", "..\\a", false },
    { "backslash", "a\\b", false },
    { "slash", "a/b", false },
    { "parent then slash", "../a", false },
    { "colon", "a:b", false },
    { "asterisk", "a*", false },
    { "question mark", "a?", false },
    { "double quote", "a\"b", false },
    { "less than", "a<b", false },
    { "greater than", "a>b", false },
    { "vertical bar", "a|b", false },
    { "tab", "a\tb", false },
    { "line feed", "a\nb", false },
    { "zero byte", "a\0b"s, false },
    { "delete", "a\x7F", false },
    { "C1 control U+0085", "a\xC2\x85", false },
    { "one dot", ".", false },
    { "two dots", "..", false },
    { "three dots end in a dot", "...", false },
    { "trailing dot", "abc.", false },
    { "trailing space", "abc ", false },
    { "CON", "CON", false },
    { "con in lower case", "con", false },
    { "PRN with an extension", "PRN.txt", false },
    { "AUX with a space before the extension", "AUX .txt", false },
    { "NUL with two extensions", "Nul.tar.gz", false },
    { "COM1", "COM1", false },
    { "com9 with an extension", "com9.log", false },
    { "LPT5", "lpt5", false },
    { "invalid UTF-8", "a\xFF", false },
    { "overlong slash", "a\xC0\xAF", false },
    { "surrogate", "a\xED\xA0\x80", false },
    { "cut-off sequence", "a\xE9\x9D", false },
};

class AccountNameValidity : public testing::TestWithParam<NameCase> { };

// A name becomes part of a file name, so separators, control characters and malformed UTF-8 must
// all be refused. The overlong slash C0 AF is there because a lax decoder would turn it into "/".
TEST_P(AccountNameValidity, AreValidOrInvalid)
{
    EXPECT_EQ(is_valid_account_name(GetParam().name), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(AccountNames, AccountNameValidity, testing::ValuesIn(name_cases), test::CaseName());

// One kind of account file and the full path expected for the fixed name "青鸢a".
struct PathCase {
    AccountFile file;
    const char* path;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path; }
};

// Each kind has its own folder and its own extension, and the name goes into the path unchanged,
// in UTF-8.
const PathCase path_cases[] = {
    { AccountFile::Account, "/User/Account/青鸢a.zl" },
    { AccountFile::Password, "/User/Password/青鸢a.jvey" },
    { AccountFile::Nickname, "/User/Nickname/青鸢a.jvo" },
    { AccountFile::Avatar, "/User/Head/青鸢a.png" },
    { AccountFile::Echo, "/User/dlz/青鸢a.dll" },
};

class AccountFilePaths : public testing::TestWithParam<PathCase> { };

TEST_P(AccountFilePaths, OfEveryFile)
{
    EXPECT_EQ(account_file_path(GetParam().file, "青鸢a"), GetParam().path);
}

// Named by the file's extension, which tells the kinds apart.
INSTANTIATE_TEST_SUITE_P(AccountNames, AccountFilePaths, testing::ValuesIn(path_cases),
    [](const testing::TestParamInfo<PathCase>& info) {
        // The path itself cannot serve as a test name, since GoogleTest accepts only ASCII
        // letters, digits and underscores there. From "/User/Account/青鸢a.zl" the part after the
        // last dot, "zl", is taken.
        std::string_view path = info.param.path;
        return test::case_name(path.substr(path.rfind('.') + 1), info.index);
    });

// Two names are the same account when they differ only in the case of A to Z. Leading spaces
// count, so " abc" and "abc" are two accounts.
TEST(AccountNames, CaseFoldsLatinLettersOnly)
{
    EXPECT_TRUE(same_account_name("Abc", "aBC"));
    EXPECT_TRUE(same_account_name("青鸢X", "青鸢x"));
    EXPECT_FALSE(same_account_name("abc", "abd"));
    EXPECT_FALSE(same_account_name("Ä", "ä")); // the store folds A to Z only
    EXPECT_FALSE(same_account_name(" abc", "abc"));
}

} // namespace
} // namespace zeph::accounts
