// The account store on a real program directory: the case rule, password records and the
// login-state files.

#include "accounts/account_store.h"
#include "accounts/password_record.h"
#include "platform/codec.h"
#include "support/headless_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zeph::accounts {
namespace {

using namespace std::string_literals;

std::string with_user_folders(const std::string& root)
{
    for (const char* folder : { "Account", "Password", "Nickname", "Head", "dlz" })
        std::filesystem::create_directories(root + "/User/" + folder);
    return root;
}

class AccountStoreTest : public ::testing::Test {
protected:
    AccountStoreTest()
        : files(fs, with_user_folders(dir.path()))
        , store(files)
    {
    }

    std::string full(const std::string& relative) const { return files.path(relative); }
    bool contains(const std::string& relative, const std::string& bytes) const
    {
        return files.read_bytes(relative).find(bytes) != std::string::npos;
    }

    test::TempDir dir;
    test::FaultyFileSystem fs;
    DataFiles files;
    AccountStore store;
};

struct SpellingCase {
    const char* registered;
    const char* typed;
    friend void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.registered << " as " << c.typed; }
};

const SpellingCase spelling_cases[] = { { "Abc", "abc" }, { "xyz", "XYZ" }, { "青鸢Q", "青鸢q" } };

class NameSpellings : public AccountStoreTest, public testing::WithParamInterface<SpellingCase> { };

TEST_P(NameSpellings, MatchWithoutLatinCaseBothWays)
{
    const SpellingCase& c = GetParam();
    ASSERT_TRUE(store.create_account(c.registered, "昵称"s + c.registered, "pw"));
    EXPECT_TRUE(store.account_exists(c.typed));
    EXPECT_TRUE(store.verify_password(c.typed, "pw"));
    EXPECT_EQ(store.read_nickname(c.typed), "昵称"s + c.registered);
    // Files first written under another spelling go beside the registered one.
    ASSERT_TRUE(store.write_avatar(c.typed, "png"));
    EXPECT_TRUE(files.exists("/User/Head/"s + c.registered + ".png"));
    EXPECT_FALSE(files.exists("/User/Head/"s + c.typed + ".png"));
    EXPECT_FALSE(store.account_exists("abd"));
}

INSTANTIATE_TEST_SUITE_P(AccountStoreTest, NameSpellings, testing::ValuesIn(spelling_cases),
    [](const testing::TestParamInfo<SpellingCase>& info) {
        return test::case_name(info.param.registered + " as "s + info.param.typed, info.index);
    });

TEST_F(AccountStoreTest, HandCopiedFileInAnotherCaseIsFound)
{
    files.write_text("/User/Account/MiXed.zl", "MiXed");
    files.write_text("/User/Nickname/MIXED.jvo", "老用户");
    EXPECT_TRUE(store.account_exists("mixed"));
    EXPECT_EQ(store.read_nickname("mixed"), "老用户");
    EXPECT_EQ(store.path_of(AccountFile::Password, "mixed"), "/User/Password/MiXed.jvey");
}

TEST_F(AccountStoreTest, HashedRecordNeverHoldsThePassword)
{
    // Long enough that the record's own characters cannot hold one by chance.
    const std::string passwords[] = { "secret", "青鸢密码123", "hunter2!", "a b c " };
    for (const std::string& password : passwords) {
        std::string name = "u" + std::to_string(password.size());
        ASSERT_TRUE(store.create_account(name, "n", password));
        std::string path = "/User/Password/" + name + ".jvey";
        std::string record = files.read_bytes(path);
        EXPECT_TRUE(record.starts_with("$argon2id$")) << record;
        EXPECT_FALSE(contains(path, password)) << password;
        EXPECT_FALSE(contains(path, utf8_to_gb18030(password))) << password;
        EXPECT_TRUE(store.verify_password(name, password)) << password;
        EXPECT_FALSE(store.verify_password(name, password + "!")) << password;
    }
}

TEST_F(AccountStoreTest, SamePasswordGetsItsOwnSaltPerAccount)
{
    ASSERT_TRUE(store.create_account("one", "n", "same"));
    ASSERT_TRUE(store.create_account("two", "n", "same"));
    EXPECT_NE(files.read_bytes("/User/Password/one.jvey"), files.read_bytes("/User/Password/two.jvey"));
}

struct LegacyCase {
    const char* why;
    std::string stored; // file bytes, GBK
    std::string typed; // UTF-8
    bool matches;
    friend void PrintTo(const LegacyCase& c, std::ostream* os) { *os << c.why; }
};

const LegacyCase legacy_cases[] = {
    { "exact text", "pass123", "pass123", true },
    { "one trailing space", "pass123", "pass123 ", false },
    { "one character short", "pass123", "pass12", false },
    { "other case", "pass123", "Pass123", false },
    { "GBK chinese", "\xC7\xE0\xF0\xB0", "青鸢", true },
    { "text ends at the zero byte", "pass\0junk"s, "pass", true },
    { "bytes after the zero byte are not part of it", "pass\0junk"s, "pass\0junk"s, false },
    { "empty file", "", "x", false },
    { "only a zero byte", "\0"s, "x", false },
};

class PlainLegacyRecord : public AccountStoreTest, public testing::WithParamInterface<LegacyCase> { };

TEST_P(PlainLegacyRecord, AcceptsExactlyItsText)
{
    files.write_bytes("/User/Password/old.jvey", GetParam().stored);
    EXPECT_EQ(store.verify_password("old", GetParam().typed), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    AccountStoreTest, PlainLegacyRecord, testing::ValuesIn(legacy_cases), test::CaseName());

TEST_F(AccountStoreTest, LegacyRecordIsHashedAfterASuccessfulCheck)
{
    files.write_bytes("/User/Password/old.jvey", "pass123");
    ASSERT_FALSE(store.verify_password("old", "wrong"));
    EXPECT_EQ(files.read_bytes("/User/Password/old.jvey"), "pass123");

    ASSERT_TRUE(store.verify_password("old", "pass123"));
    std::string record = files.read_bytes("/User/Password/old.jvey");
    EXPECT_TRUE(is_hashed_record(record));
    EXPECT_EQ(record.find("pass123"), std::string::npos);
    EXPECT_TRUE(store.verify_password("old", "pass123"));
    EXPECT_FALSE(store.verify_password("old", "pass123 "));
}

TEST_F(AccountStoreTest, LegacyRecordKeepsWorkingWhenTheRewriteFails)
{
    files.write_bytes("/User/Password/old.jvey", "pass123");
    fs.fail_writes_to(full("/User/Password/old.jvey"));
    EXPECT_TRUE(store.verify_password("old", "pass123"));
    EXPECT_TRUE(store.verify_password("old", "pass123"));
    EXPECT_EQ(files.read_bytes("/User/Password/old.jvey"), "pass123");
}

TEST_F(AccountStoreTest, MissingOrEmptyPasswordFileNeverMatches)
{
    EXPECT_FALSE(store.verify_password("nobody", "x"));
    EXPECT_FALSE(store.verify_password("nobody", ""));
    files.write_bytes("/User/Password/empty.jvey", "");
    EXPECT_FALSE(store.verify_password("empty", "x"));
    EXPECT_FALSE(store.verify_password("empty", ""));
    // A damaged record with the tag is a hashed record that matches nothing.
    files.write_bytes("/User/Password/broken.jvey", "$argon2id$v=19$garbage");
    EXPECT_FALSE(store.verify_password("broken", "$argon2id$v=19$garbage"));
}

TEST_F(AccountStoreTest, CreateWritesTheThreeFiles)
{
    ASSERT_TRUE(store.create_account("12345", "小青", "pw"));
    EXPECT_EQ(files.read_bytes("/User/Account/12345.zl"), "12345");
    EXPECT_EQ(files.read_bytes("/User/Nickname/12345.jvo"), utf8_to_gb18030("小青"));
    EXPECT_TRUE(files.exists("/User/Password/12345.jvey"));
}

TEST_F(AccountStoreTest, FailedCreateLeavesNoHalfMadeAccount)
{
    for (const char* failing : { "/User/Nickname/a1.jvo", "/User/Account/a1.zl", "/User/Password/a1.jvey" }) {
        test::FaultyFileSystem faulty;
        DataFiles faulty_files(faulty, dir.path());
        AccountStore faulty_store(faulty_files);
        faulty.fail_writes_to(full(failing));
        EXPECT_FALSE(faulty_store.create_account("a1", "n", "pw")) << failing;
        EXPECT_FALSE(store.account_exists("a1")) << failing;
        EXPECT_FALSE(files.exists("/User/Nickname/a1.jvo")) << failing;
        EXPECT_FALSE(files.exists("/User/Password/a1.jvey")) << failing;
    }
    // The name is still free.
    EXPECT_TRUE(store.create_account("a1", "n", "pw"));
}

// Real files until the process "dies" at a chosen write: that write and everything after it
// (the clean-up too) never happen.
class CrashingFileSystem final : public FileSystem {
public:
    explicit CrashingFileSystem(std::string crash_at)
        : m_crash_at(std::move(crash_at))
    {
    }
    std::string read(const std::string& path) const override { return m_real.read(path); }
    bool write(const std::string& path, std::string_view bytes) override
    {
        m_dead = m_dead || path == m_crash_at;
        return !m_dead && m_real.write(path, bytes);
    }
    bool write_private(const std::string& path, std::string_view bytes) override
    {
        m_dead = m_dead || path == m_crash_at;
        return !m_dead && m_real.write_private(path, bytes);
    }
    bool exists(const std::string& path) const override { return m_real.exists(path); }
    bool remove(const std::string& path) override { return !m_dead && m_real.remove(path); }

private:
    LocalFileSystem m_real;
    std::string m_crash_at;
    bool m_dead = false;
};

TEST_F(AccountStoreTest, RegistrationCutShortAnywhereLeavesTheNameFree)
{
    for (const char* crash_at :
        { "/User/Nickname/Cut.jvo", "/User/Password/Cut.jvey", "/User/Account/Cut.zl" }) {
        CrashingFileSystem crashing(full(crash_at));
        DataFiles crashing_files(crashing, dir.path());
        EXPECT_FALSE(AccountStore(crashing_files).create_account("Cut", "旧", "old")) << crash_at;

        // The next run: not registered, so it can be registered again, in any spelling.
        EXPECT_FALSE(store.account_exists("cut")) << crash_at;
        ASSERT_TRUE(store.create_account("cut", "新", "new")) << crash_at;
        EXPECT_TRUE(store.account_exists("Cut")) << crash_at;
        EXPECT_TRUE(store.verify_password("cut", "new")) << crash_at;
        EXPECT_FALSE(store.verify_password("cut", "old")) << crash_at;
        EXPECT_EQ(store.read_nickname("cut"), "新") << crash_at;
        std::filesystem::remove_all(full("/User"));
        with_user_folders(dir.path());
    }
}

TEST_F(AccountStoreTest, AccountFilesAreTheUsersOnly)
{
    auto mode = [this](const std::string& relative) {
        return std::filesystem::status(full(relative)).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    ASSERT_TRUE(store.create_account("abc", "n", "pw"));
    ASSERT_TRUE(store.write_avatar("abc", "png"));
    for (const char* file : { "/User/Account/abc.zl", "/User/Password/abc.jvey", "/User/Nickname/abc.jvo" })
        EXPECT_EQ(mode(file), perms::owner_read | perms::owner_write) << file;
    for (const char* folder : { "/User/Account", "/User/Password", "/User/Nickname" })
        EXPECT_EQ(mode(folder), perms::owner_all) << folder;
    // An old plain record rewritten in hashed form is the user's only too.
    files.write_bytes("/User/Password/old.jvey", "pass123");
    ASSERT_TRUE(store.verify_password("old", "pass123"));
    EXPECT_EQ(mode("/User/Password/old.jvey"), perms::owner_read | perms::owner_write);
}

// Which names are registered must not show in how long a wrong password takes.
TEST_F(AccountStoreTest, UnknownNameCostsAsMuchAsAKnownOne)
{
    ASSERT_TRUE(store.create_account("known", "n", "pw"));
    files.write_bytes("/User/Password/plain.jvey", "pass123");
    auto median_ms = [this](const char* name) {
        std::vector<double> times;
        for (int i = 0; i < 3; ++i) {
            auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(store.verify_password(name, "wrong"));
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        return times[1];
    };
    double known = median_ms("known");
    // Without the hash an unknown name answers in microseconds, a thousandth of a known one; the
    // margin leaves room for a loaded machine's noise without letting that gap through.
    EXPECT_GT(median_ms("nobody"), known / 20) << known;
    EXPECT_GT(median_ms("plain"), known / 20) << known;
}

TEST_F(AccountStoreTest, MissingNicknameFileReadsEmpty)
{
    ASSERT_TRUE(store.create_account("abc", "n", "pw"));
    files.remove("/User/Nickname/abc.jvo");
    EXPECT_EQ(store.read_nickname("abc"), "");
    // A damaged account file still counts: only its existence is tested.
    files.write_bytes("/User/Account/abc.zl", "\xFF\x00garbage"s);
    EXPECT_TRUE(store.account_exists("abc"));
}

TEST_F(AccountStoreTest, LoginStateFiles)
{
    EXPECT_FALSE(store.login_marker_exists());
    ASSERT_TRUE(store.set_login_marker("小青"));
    EXPECT_EQ(files.read_bytes("/User/dlz/name.ini"), utf8_to_gb18030("小青"));
    EXPECT_EQ(store.read_login_marker(), "小青");
    ASSERT_TRUE(store.set_login_marker(""));
    EXPECT_TRUE(store.login_marker_exists());
    EXPECT_TRUE(store.delete_login_marker());
    EXPECT_FALSE(store.login_marker_exists());
    EXPECT_TRUE(store.delete_login_marker()); // missing: nothing to report

    ASSERT_TRUE(store.set_keep_login_flag());
    EXPECT_EQ(files.read_bytes("/User/dlz/mls.dll"), "No");
    EXPECT_TRUE(store.delete_keep_login_flag());
    EXPECT_FALSE(store.keep_login_flag_exists());
    EXPECT_TRUE(store.delete_keep_login_flag());
}

TEST_F(AccountStoreTest, EchoOfAnAccountNamedMlsLeavesTheLoginHabitAlone)
{
    for (const char* name : { "mls", "MLS" }) {
        ASSERT_TRUE(store.write_account_echo(name));
        EXPECT_FALSE(store.keep_login_flag_exists()) << name;
        EXPECT_EQ(store.read_account_echo(name), name);
    }
    ASSERT_TRUE(store.set_keep_login_flag());
    ASSERT_TRUE(store.write_account_echo("Mls"));
    EXPECT_EQ(files.read_bytes("/User/dlz/mls.dll"), "No");
    EXPECT_EQ(store.read_account_echo("Mls"), "Mls");

    ASSERT_TRUE(store.write_account_echo("青鸢"));
    EXPECT_EQ(files.read_bytes("/User/dlz/青鸢.dll"), utf8_to_gb18030("青鸢"));
    EXPECT_EQ(store.read_account_echo("青鸢"), "青鸢");
}

// Copies of the program on one data folder, each with its own file system and store, as two
// processes have.
class TwoCopies : public AccountStoreTest {
protected:
    LocalFileSystem other_fs;
    DataFiles other_files { other_fs, dir.path() };
    AccountStore other_store { other_files };
};

TEST_F(TwoCopies, ARegistrationWaitsForTheOtherCopysTurnAndSeesItsAccount)
{
    std::promise<void> holding;
    std::promise<void> release;
    std::thread other([&] {
        auto turn = other_files.hold();
        ASSERT_TRUE(turn.held());
        holding.set_value();
        // Between the other copy's check and its writes.
        release.get_future().wait();
        ASSERT_TRUE(other_store.create_account("Racer", "first", "pw1"));
    });
    holding.get_future().wait();
    auto registration
        = std::async(std::launch::async, [&] { return store.register_account("racer", "second", "pw2"); });
    EXPECT_EQ(registration.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    release.set_value();
    other.join();
    EXPECT_EQ(registration.get(), Registration::Taken);
    EXPECT_EQ(store.read_nickname("racer"), "first");
    EXPECT_TRUE(store.verify_password("racer", "pw1"));
}

// Real processes, started together: exactly one registers the name, and its files are whole.
TEST_F(AccountStoreTest, OfManyProcessesRegisteringOneNameExactlyOneSucceeds)
{
    constexpr int copies = 6;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(start[1]);
            char go;
            (void)!read(start[0], &go, 1);
            LocalFileSystem own_fs;
            DataFiles own_files(own_fs, dir.path());
            AccountStore own(own_files);
            // Each its own spelling of the name: the letter case must not make two accounts.
            std::string name = copy % 2 ? "Same" : "sAME";
            _exit(static_cast<int>(
                own.register_account(name, "n" + std::to_string(copy), "pw" + std::to_string(copy))));
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]); // every child reads end-of-file at once
    std::vector<int> created;
    int taken = 0;
    for (size_t copy = 0; copy < children.size(); ++copy) {
        int status = 0;
        ASSERT_EQ(waitpid(children[copy], &status, 0), children[copy]);
        ASSERT_TRUE(WIFEXITED(status));
        auto result = static_cast<Registration>(WEXITSTATUS(status));
        if (result == Registration::Created)
            created.push_back(static_cast<int>(copy));
        taken += result == Registration::Taken;
    }
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(taken, copies - 1);
    const std::string winner = std::to_string(created.front());
    EXPECT_EQ(store.read_nickname("same"), "n" + winner);
    EXPECT_TRUE(store.verify_password("same", "pw" + winner));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(full("/User/Account")),
                  std::filesystem::directory_iterator()),
        1);
}

// A portable copy whose folder may not be written: what it holds is read in place, and every
// change lands in the user's data folder on top of it.
TEST(ReadOnlyCopy, ItsAccountsAndStartPageAreReadWhereTheyAreAndChangesGoToTheUsersFolder)
{
    test::TempDir portable;
    test::TempDir user;
    with_user_folders(portable.path());
    with_user_folders(user.path());
    LocalFileSystem disk;
    const auto put = [&](const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(disk.write(portable.path() + relative, bytes));
    };
    put("/User/Account/Old.zl", "Old");
    put("/User/Password/Old.jvey", "oldpass");
    put("/User/Nickname/Old.jvo", utf8_to_gb18030("老用户"));
    put("/home.htl", "http://portable.example/");
    put("/User/dlz/name.ini", "someone else");
    DataFiles files(disk, user.path(), { portable.path(), { login_state_folder } });
    AccountStore store(files);

    EXPECT_TRUE(store.account_exists("old"));
    EXPECT_EQ(store.read_nickname("OLD"), "老用户");
    EXPECT_EQ(files.read_text("/home.htl"), "http://portable.example/");
    // The login state is the user's own: nobody is logged in from the copy's files.
    EXPECT_FALSE(store.login_marker_exists());

    ASSERT_TRUE(store.verify_password("old", "oldpass"));
    EXPECT_TRUE(is_hashed_record(disk.read(user.path() + "/User/Password/Old.jvey")));
    EXPECT_TRUE(store.verify_password("old", "oldpass")) << "the hashed record shadows the plain one";
    EXPECT_EQ(store.register_account("OLD", "n", "pw"), Registration::Taken);
    EXPECT_EQ(store.register_account("new", "新", "pw"), Registration::Created);
    EXPECT_TRUE(disk.exists(user.path() + "/User/Account/new.zl"));
    ASSERT_TRUE(files.write_text("/home.htl", "http://mine.example/"));
    EXPECT_EQ(files.read_text("/home.htl"), "http://mine.example/");
    ASSERT_TRUE(store.set_login_marker("新"));
    ASSERT_TRUE(store.delete_login_marker());
    EXPECT_FALSE(store.login_marker_exists()) << "logged out, yet the copy's marker shows through";

    // Nothing was written beside the copy.
    EXPECT_EQ(disk.read(portable.path() + "/User/Password/Old.jvey"), "oldpass");
    EXPECT_EQ(disk.read(portable.path() + "/home.htl"), "http://portable.example/");
    EXPECT_FALSE(disk.exists(portable.path() + "/User/Account/new.zl"));
    EXPECT_FALSE(std::filesystem::exists(portable.path() + "/" + folder_lock_name));
}

} // namespace
} // namespace zeph::accounts
