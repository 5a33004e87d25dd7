/*
 * Checks the program's data files and settings on a real file system, each test in a temporary
 * folder of its own. The first part goes through DataFiles: what reads give for missing, odd or
 * oversized files, how text is encoded, what a failed write leaves behind, and which modes and
 * leftover files result. The second part writes ini files, loads them with load_settings and
 * compares both the values and the collected warnings. Some tests change the process's umask,
 * signal handling or file-size limit, which all tests share, and put them back before they check
 * anything.
 */
#include "platform/codec.h"
#include "platform/data_files.h"
#include "platform/settings.h"
#include "support/headless_app.h"
#include "unit/case_names.h"
#include "unit/odd_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph {
namespace {

// DataFiles is built from fs and the folder's path, so it is declared after both. Relative paths
// begin with a slash throughout.
class DataFilesTest : public testing::Test {
protected:
    // Goes around DataFiles, so that a test sees the bytes as stored, before any decoding.
    std::string raw(const std::string& relative) const { return fs.read(dir.path() + relative); }
    void put_raw(const std::string& relative, const std::string& bytes)
    {
        // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
        // goes on.
        ASSERT_TRUE(fs.write(dir.path() + relative, bytes));
    }
    // The folder's lock file stays once made; it is no leftover.
    size_t files_in(const std::string& folder) const
    {
        // A default-constructed directory iterator serves as the end of the range.
        return std::count_if(std::filesystem::directory_iterator(folder),
            std::filesystem::directory_iterator(),
            [](const auto& entry) { return entry.path().filename() != folder_lock_name; });
    }

    test::TempDir dir;
    LocalFileSystem fs;
    DataFiles files { fs, dir.path() + "/" };
};

TEST_F(DataFilesTest, PathsAreBelowTheProgramDirectory)
{
    // The folder was passed with a slash at its end, which must be dropped: the relative paths
    // bring their own.
    EXPECT_EQ(files.program_dir(), dir.path());
    EXPECT_EQ(files.path("/User/dlz/name.ini"), dir.path() + "/User/dlz/name.ini");
}

// A missing file is no error: it reads as empty, and removing it counts as success.
TEST_F(DataFilesTest, MissingFileReadsEmpty)
{
    EXPECT_EQ(files.read_bytes("/home.htl"), "");
    EXPECT_EQ(files.read_text("/home.htl"), "");
    EXPECT_FALSE(files.exists("/home.htl"));
    EXPECT_TRUE(files.remove("/home.htl"));
}

TEST_F(DataFilesTest, TextEndsAtTheFirstZeroByte)
{
    // The length is given because a string built from the literal alone would stop at the zero
    // byte. The address takes 27 bytes, the zero 1 and the rest 7, which makes 35.
    put_raw("/soy.dll", std::string("https://www.baidu.com/s?wd=\0garbage", 35));
    EXPECT_EQ(files.read_text("/soy.dll"), "https://www.baidu.com/s?wd=");
    EXPECT_EQ(files.read_bytes("/soy.dll").size(), 35u); // bytes are read whole
}

TEST_F(DataFilesTest, TextIsStoredAsGb18030)
{
    // "青鸢" as GBK bytes, then U+20000, which GBK cannot hold.
    const std::string text = "青鸢\xF0\xA0\x80\x80";
    ASSERT_TRUE(files.write_text("/home.inf", text));
    // The two Chinese characters take two bytes each and U+20000 takes four, which is the form
    // GB18030 adds to GBK.
    EXPECT_EQ(raw("/home.inf"), "\xC7\xE0\xF0\xB0\x95\x32\x82\x36");
    EXPECT_EQ(files.read_text("/home.inf"), text);
}

// A write with the usual access does not create folders; one with FileAccess::Owner does, as a
// later test shows.
TEST_F(DataFilesTest, WriteIntoAMissingFolderFails)
{
    EXPECT_FALSE(files.write_text("/User/dlz/name.ini", "someone"));
    EXPECT_FALSE(files.exists("/User/dlz/name.ini"));
}

TEST_F(DataFilesTest, FailedWriteKeepsTheOldFile)
{
    put_raw("/home.htl", "http://old.example/");
    // A file-size limit fails the write part way, even for root (a full disk does the same).
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    // The write of 65536 bytes goes far past this limit of 4096. Only the soft limit is lowered,
    // so the process may raise it again without special rights.
    small.rlim_cur = 4096;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead, so this must come before the limit is set.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = files.write_bytes("/home.htl", std::string(64 * 1024, 'x'));
    // Restored before the checks, so that the limit cannot touch what the test program itself
    // writes.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(files.read_text("/home.htl"), "http://old.example/");
    EXPECT_EQ(files_in(dir.path()), 1u); // no temporary file left beside it
}

TEST_F(DataFilesTest, WriteIntoAReadOnlyFolderFails)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    put_raw("/home.htl", "http://old.example/");
    // The file itself stays writable; it is the folder that refuses new names, and a write needs
    // one for its temporary file. The mode is put back at once so that the folder can be cleaned
    // up.
    chmod(dir.path().c_str(), 0555);
    bool written = files.write_text("/home.htl", "http://new.example/");
    chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(files.read_text("/home.htl"), "http://old.example/");
}

// Whatever sits at a data-file path, reading it neither hangs nor eats the memory.
class DataFilesOfEveryKind : public DataFilesTest {
protected:
    void SetUp() override
    {
        put_raw("/real.txt", "content");
        // Opening a fifo for reading normally waits until a writer appears, so a careless read
        // would hang here.
        ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
        std::filesystem::create_directory(dir.path() + "/folder");
        // /dev/zero never ends, so reading to the end would fill the memory.
        std::filesystem::create_symlink("/dev/zero", dir.path() + "/zero");
        std::filesystem::create_symlink(dir.path() + "/fifo", dir.path() + "/to-fifo");
        std::filesystem::create_symlink(dir.path() + "/real.txt", dir.path() + "/to-real");
        // Sparse: a gigabyte to read, no gigabyte on the disk.
        put_raw("/huge", "");
        std::filesystem::resize_file(dir.path() + "/huge", 1ull << 30);
        put_raw("/just-too-big", "");
        // One byte over the limit is refused, while the file of exactly the limit below is read
        // whole.
        std::filesystem::resize_file(dir.path() + "/just-too-big", max_data_file_bytes + 1);
        put_raw("/largest", "");
        std::filesystem::resize_file(dir.path() + "/largest", max_data_file_bytes);
    }
};

struct ReadCase {
    const char* path;
    size_t size; // 0: reads as a missing file
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.path; }
};

const ReadCase read_cases[] = {
    { "/fifo", 0 }, { "/to-fifo", 0 }, { "/folder", 0 }, { "/zero", 0 }, { "/huge", 0 },
    { "/just-too-big", 0 }, { "/largest", max_data_file_bytes },
    { "/to-real", 7 }, // a link to a real data file is still that file
};

class OnlyRegularFilesOfSaneSize : public DataFilesOfEveryKind,
                                   public testing::WithParamInterface<ReadCase> { };

TEST_P(OnlyRegularFilesOfSaneSize, AreRead)
{
    // Comparing sizes is enough to tell the cases apart: a refused file gives 0, and the link
    // gives the 7 bytes of "content".
    EXPECT_EQ(files.read_bytes(GetParam().path).size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(DataFilesTest, OnlyRegularFilesOfSaneSize, testing::ValuesIn(read_cases),
    [](const testing::TestParamInfo<ReadCase>& info) {
        // The paths contain slashes, which gtest does not accept in test names, so a name is made
        // from the path and the index.
        return test::case_name(info.param.path, info.index);
    });

TEST_F(DataFilesOfEveryKind, ALinkToADataFileReadsAsThatFile)
{
    EXPECT_EQ(files.read_text("/to-real"), "content");
}

TEST_F(DataFilesTest, PrivateFilesAndTheirFoldersAreTheOwnersOnly)
{
    auto mode = [](const std::string& path) {
        struct stat status;
        // If stat fails the result is 512, one more than any mode masked with 0777 can be, so a
        // missing file never passes for a match.
        return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0777u + 1;
    };
    std::filesystem::create_directories(dir.path() + "/User/Password");
    // Made wider than wanted on purpose: the write must narrow a folder that already exists, not
    // only create new ones correctly.
    chmod((dir.path() + "/User/Password").c_str(), 0755);
    // Under this mask a plain new file would get 0644 and a folder 0755, so the tighter modes must
    // come from the write itself.
    mode_t old_mask = umask(022);
    ASSERT_TRUE(files.write_bytes("/User/Password/a.jvey", "record", FileAccess::Owner));
    ASSERT_TRUE(files.write_bytes("/User/Nickname/a.jvo", "nick", FileAccess::Owner)); // folder missing
    ASSERT_TRUE(files.write_bytes("/home.htl", "http://a.test/"));
    umask(old_mask);

    EXPECT_EQ(mode(dir.path() + "/User/Password/a.jvey"), 0600u);
    EXPECT_EQ(mode(dir.path() + "/User/Password"), 0700u);
    EXPECT_EQ(mode(dir.path() + "/User/Nickname/a.jvo"), 0600u);
    EXPECT_EQ(mode(dir.path() + "/User/Nickname"), 0700u);
    EXPECT_EQ(mode(dir.path() + "/home.htl"), 0600u); // and every other data file
    EXPECT_EQ(files.read_bytes("/User/Nickname/a.jvo"), "nick");
}

// The engine's files are made by its own processes: only the process's mask keeps them private.
// What the user keeps (a download) gets the mode the user's mask gives.
TEST(NewFiles, AreTheOwnersOnlyExceptWhatTheUserKeeps)
{
    test::TempDir dir;
    // The user's mask has to be in force before keep_new_files_private() replaces it, since the
    // usual mode is worked out from it: 0666 without 022 is 0644. Both files are opened alike, so
    // only give_usual_mode() makes the difference.
    mode_t before = umask(022);
    keep_new_files_private();
    const std::string made = dir.path() + "/made-by-the-engine";
    const std::string kept = dir.path() + "/downloaded.zip";
    ::close(::open(made.c_str(), O_WRONLY | O_CREAT, 0666));
    ::close(::open(kept.c_str(), O_WRONLY | O_CREAT, 0666));
    give_usual_mode(kept);
    // The mask belongs to the whole process and would otherwise carry over into later tests.
    umask(before);
    struct stat status;
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(DataFilesTest, OnlyTemporariesOfDeadWritersAreRemoved)
{
    put_raw("/home.htl", "http://a.test/");
    // A temporary name is a dot, the file's name, ".writing-" and six characters. Each name in the
    // list below breaks one part: five characters at the end, no dot in front, or no file name.
    const std::string stale = "/.home.htl.writing-AbC123";
    const std::string busy = "/.soy.dll.writing-x9Y8z7";
    // Names a write never makes.
    const std::string others[] = { "/.home.htl.writing-short", "/home.htl.writing-AbC123",
        "/notes.writing-ABCDEF", "/.writing-ABCDEF" };
    put_raw(stale, "half a file");
    put_raw(busy, "being written");
    for (const std::string& other : others)
        put_raw(other, "someone's");
    // A writer in another instance holds its temporary file's lock until the rename.
    int writer = open((dir.path() + busy).c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);

    // The empty path stands for the program folder itself.
    files.remove_interrupted_writes("");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + stale));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + busy));
    for (const std::string& other : others)
        EXPECT_TRUE(std::filesystem::exists(dir.path() + other)) << other;
    EXPECT_EQ(files.read_bytes("/home.htl"), "http://a.test/");

    // Closing the descriptor releases the lock, just as the death of a writer does, so the second
    // pass may remove the file.
    close(writer);
    files.remove_interrupted_writes("");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + busy));
}

class SettingsTest : public testing::Test {
protected:
    // Replaces the settings file and empties the collected warnings, so that after each call they
    // hold only what this load reported.
    Settings load(const std::string& contents)
    {
        std::string path = dir.path() + "/settings.ini";
        fs.write(path, contents);
        warnings.str("");
        return load_settings(path, warnings);
    }

    test::TempDir dir;
    LocalFileSystem fs;
    std::ostringstream warnings;
};

// No file at all is a normal start and gives no warning, unlike something unreadable in its place,
// which gives one line.
TEST_F(SettingsTest, MissingFileGivesTheDefaultsSilently)
{
    Settings settings = load_settings(dir.path() + "/settings.ini", warnings);
    Settings defaults;
    EXPECT_EQ(settings.probe, defaults.probe);
    EXPECT_EQ(settings.proxy, "");
    EXPECT_EQ(settings.search_bing, "https://cn.bing.com");
    EXPECT_EQ(settings.mail_port, 25);
    EXPECT_EQ(settings.mail_server, "");
    EXPECT_EQ(settings.qr_endpoint, "");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsTest, EveryKeyIsRead)
{
    Settings s
        = load("[network]\nproxy=http://127.0.0.1:3128\nprobe=http://probe.test/\n"
               "[search]\nbaidu=http://b.test\n360=http://s.test\nsogou=http://g.test\nbing=http://n.test\n"
               "[start]\nuc=u.test\n360=h.test\nqq=q.test\nhao123=o.test\n2345=t.test\naffiliate=1234567890\n"
               "[publisher]\nwebsite=http://w.test\n"
               "[mail]\nserver=smtp.test\nport=587\naccount=a@m.test\npassword=abc123def4567\n"
               "recipient=r@m.test\n"
               "[qr]\nendpoint=qr.test\ntoken=T0k3n\n");
    // Every value is different, so a key stored in the wrong field shows up. The port is a number
    // and is checked on its own.
    const std::pair<std::string, std::string> expected[] = {
        { s.proxy, "http://127.0.0.1:3128" },
        { s.probe, "http://probe.test/" },
        { s.search_baidu, "http://b.test" },
        { s.search_360, "http://s.test" },
        { s.search_sogou, "http://g.test" },
        { s.search_bing, "http://n.test" },
        { s.start_uc, "u.test" },
        { s.start_360, "h.test" },
        { s.start_qq, "q.test" },
        { s.start_hao123, "o.test" },
        { s.start_2345, "t.test" },
        { s.affiliate, "1234567890" },
        { s.website, "http://w.test" },
        { s.mail_server, "smtp.test" },
        { s.mail_account, "a@m.test" },
        { s.mail_password, "abc123def4567" },
        { s.mail_recipient, "r@m.test" },
        { s.qr_endpoint, "qr.test" },
        { s.qr_token, "T0k3n" },
    };
    for (const auto& [read, value] : expected)
        EXPECT_EQ(read, value);
    EXPECT_EQ(s.mail_port, 587);
    EXPECT_EQ(warnings.str(), "");
}

// A key with nothing after the equals sign counts as not set, even for the port, where an
// unreadable value would be warned about.
TEST_F(SettingsTest, EmptyValuesKeepTheDefaults)
{
    Settings s = load("[network]\nproxy=\nprobe=\n[mail]\nport=\n");
    EXPECT_EQ(s.probe, Settings().probe);
    EXPECT_EQ(s.mail_port, 25);
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsTest, BadPortIsWarnedByKeyNeverByValue)
{
    // No number, both neighbours of the range 1 to 65535, a number with something after it, a
    // negative one, and one too large for 64 bits.
    for (const char* port : { "abc", "0", "65536", "25x", "-25", "99999999999999999999" }) {
        Settings s = load(std::string("[mail]\nport=") + port + "\nserver=smtp.test\n");
        EXPECT_EQ(s.mail_port, 25) << port;
        EXPECT_EQ(s.mail_server, "smtp.test") << port; // the other keys still count
        EXPECT_NE(warnings.str().find("[mail] port"), std::string::npos) << port;
        // The warning may name the key but not repeat the value, since a value can be a secret
        // typed into the wrong key.
        EXPECT_EQ(warnings.str().find(port), std::string::npos) << warnings.str();
    }
}

TEST_F(SettingsTest, PasswordNeverAppearsInWarnings)
{
    const std::string password = "abc123def4567";
    const std::string files[] = {
        // the password typed into the wrong key
        "[mail]\nport=" + password + "\n",
        // a line that is neither key, group nor comment
        "[mail]\npassword=" + password + "\nnot a setting " + password + "\n",
        // text that is not UTF-8
        "[mail]\npassword=" + password + "\xFF\xFE\n",
    };
    for (const auto& contents : files) {
        load(contents);
        // Without this check the next one would prove nothing, as an empty text contains no
        // password.
        EXPECT_FALSE(warnings.str().empty()) << contents;
        EXPECT_EQ(warnings.str().find(password), std::string::npos) << warnings.str();
    }
}

TEST_F(SettingsTest, MalformedLineCostsOnlyThatLine)
{
    Settings s = load("[network]\nprobe=http://probe.test/\nthis line is broken\n[mail]\nport=587\n");
    EXPECT_EQ(s.probe, "http://probe.test/");
    EXPECT_EQ(s.mail_port, 587);
    // The broken line is the third of the file. The warning gives its number and none of its
    // words.
    EXPECT_NE(warnings.str().find("line 3"), std::string::npos) << warnings.str();
    EXPECT_EQ(warnings.str().find("broken"), std::string::npos) << warnings.str();
}

TEST_F(SettingsTest, FileOfGarbageIsReportedInAFewLines)
{
    std::string contents = "[network]\nprobe=http://probe.test/\n";
    for (int i = 0; i < 5000; ++i)
        contents += "garbage line " + std::to_string(i) + " \x01\xFF\n";
    contents += "[mail]\nport=587\n";
    Settings s = load(contents);
    EXPECT_EQ(s.probe, "http://probe.test/");
    EXPECT_EQ(s.mail_port, 587);
    const std::string report = warnings.str();
    EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 5) << report;
    EXPECT_NE(report.find("line 3 "), std::string::npos) << report;
    EXPECT_NE(report.find("4997 more lines"), std::string::npos) << report;
}

// An administrator's defaults beneath the user's own file, key by key.
TEST_F(SettingsTest, LaterFilesWinKeyByKey)
{
    const std::string admin = dir.path() + "/admin.ini", user = dir.path() + "/user.ini";
    fs.write(admin,
        "[network]\nproxy=http://admin.test:3128\nprobe=http://probe.admin.test/\n"
        "[mail]\nserver=smtp.admin.test\nport=587\n");
    fs.write(user, "[network]\nproxy=http://user.test:8080\nprobe=\n[mail]\nport=abc\n");
    // The list runs from the weakest file to the strongest, and a missing file is passed over
    // silently wherever it stands. The user's proxy wins, while the mail server, which only the
    // administrator sets, remains.
    Settings s = load_settings({ dir.path() + "/missing.ini", admin, user }, warnings);
    EXPECT_EQ(s.proxy, "http://user.test:8080");
    // Empty and unreadable values in the user's file leave what the administrator set.
    EXPECT_EQ(s.probe, "http://probe.admin.test/");
    EXPECT_EQ(s.mail_port, 587);
    EXPECT_EQ(s.mail_server, "smtp.admin.test");
    EXPECT_EQ(s.search_bing, Settings().search_bing);
    EXPECT_EQ(warnings.str(), "settings.ini: [mail] port cannot be read; using its default\n");

    warnings.str("");
    // Without a user file the administrator's values stand, and the warnings were emptied first to
    // show that its absence adds none.
    Settings without_user = load_settings({ admin, dir.path() + "/none.ini" }, warnings);
    EXPECT_EQ(without_user.proxy, "http://admin.test:3128");
    EXPECT_EQ(warnings.str(), "");
}

// Repeats one test for a link to an endless device, a fifo and a folder, each put where
// settings.ini is expected.
class SettingsInPlaceOfTheFile : public SettingsTest, public testing::WithParamInterface<test::OddFile> { };

TEST_P(SettingsInPlaceOfTheFile, GivesTheDefaultsAndOneLine)
{
    const std::string path = dir.path() + "/settings.ini";
    GetParam().make(path);
    Settings s = load_settings(path, warnings);
    EXPECT_EQ(s.probe, Settings().probe);
    // The whole text is compared, so a second line or a different message fails as well. That the
    // load returns at all shows that it neither waits on the fifo nor reads the device to its end.
    EXPECT_EQ(warnings.str(), "settings.ini cannot be read; using the defaults\n");
}

INSTANTIATE_TEST_SUITE_P(
    SettingsTest, SettingsInPlaceOfTheFile, testing::ValuesIn(test::odd_files), test::CaseName());

} // namespace
} // namespace zeph
