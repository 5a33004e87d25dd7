#pragma once

// Account names are file names: each account is a handful of files under User/ named after it.
// A name is checked here before any of its files is touched, and every path of an account is
// formed here, so that no name can reach outside its folder.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zeph::accounts {

// What 帐号注册框 takes: eight Chinese characters, or sixteen Latin ones.
constexpr std::size_t max_account_name_bytes = 16;

// A single file-name component that is also portable to the platform the data files came from:
// no separators or wildcard characters, no control characters, not "." or "..", no trailing dot
// or space, no reserved device name (with or without an extension), valid UTF-8 of at most
// max_account_name_bytes in GB18030.
bool is_valid_account_name(std::string_view utf8);

enum class AccountFile {
    Account, // existence means registered
    Password, // the password record
    Nickname,
    Avatar,
    Echo, // the account name, written back at login
};

struct AccountFileKind {
    AccountFile kind;
    std::string_view folder; // without a trailing slash
    std::string_view extension;
};

// clang-format off
inline constexpr std::array<AccountFileKind, 5> account_files = { {
    // kind                   folder            extension
    { AccountFile::Account,  "/User/Account",  ".zl" },
    { AccountFile::Password, "/User/Password", ".jvey" },
    { AccountFile::Nickname, "/User/Nickname", ".jvo" },
    { AccountFile::Avatar,   "/User/Head",     ".png" },
    { AccountFile::Echo,     "/User/dlz",      ".dll" },
} };
// clang-format on
// Rows stand in the order of the kinds, so that a kind is its row's index.
static_assert([] {
    for (std::size_t i = 0; i < account_files.size(); ++i) {
        if (static_cast<std::size_t>(account_files[i].kind) != i)
            return false;
    }
    return true;
}());

// "/User/Account", without a trailing slash.
std::string_view account_folder(AccountFile);
// ".zl", ".jvey", ...
std::string_view account_extension(AccountFile);
// "/User/Account/" + name + ".zl". Only for names that passed is_valid_account_name.
std::string account_file_path(AccountFile, std::string_view name);

// Names match without regard to the case of the Latin letters A to Z, as the file names of the
// platform the data came from do; other characters match exactly.
bool same_account_name(std::string_view a, std::string_view b);

} // namespace zeph::accounts
