/*
 * Tests platform code against the real system: a registry kept in an ini file, a launcher that
 * starts programs, and QR codes made as PNG. The registry tests work on a path in a temporary
 * directory, and some open a second KeyFileRegistry on it so that the values have to come from
 * disk. The launcher tests run a real script and wait for the file it leaves, and the QR tests
 * decode the picture again with zbarimg instead of comparing bytes.
 */
#include "platform/key_file_registry.h"
#include "platform/qr_image.h"
#include "platform/spawn_launcher.h"
#include "platform_test_support.h"
#include "support/headless_app.h"
#include "support/pictures.h"
#include "unit/case_names.h"
#include "unit/odd_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace zeph {
namespace {

const char* const emulation_key
    = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
const char* const gpu_key
    = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_GPU_RENDERING";

class KeyFileRegistryTest : public testing::Test {
protected:
    test::TempDir config; // stands for the user's config directory
    // Built from config, so it must stay declared after it. The ZephBrowser folder does not exist
    // at this point; a test that writes the file by hand creates the folder first.
    std::string path = config.path() + "/ZephBrowser/registry.ini";
};

TEST_F(KeyFileRegistryTest, ValuesSurviveANewInstance)
{
    {
        KeyFileRegistry registry(path);
        EXPECT_FALSE(registry.dword(emulation_key, "ZephBrowser"));
        EXPECT_TRUE(registry.set_dword(emulation_key, "ZephBrowser", 11001)); // its folder is made
        EXPECT_TRUE(registry.set_dword(gpu_key, "ZephBrowser", 1));
        EXPECT_TRUE(registry.set_dword(emulation_key, "ZephBrowser", 11000)); // overwrites
        // The largest value 32 bits hold; a round trip through a signed 32-bit number would not
        // bring it back.
        EXPECT_TRUE(registry.set_dword(emulation_key, "Other", 0xFFFFFFFFu));
    }
    KeyFileRegistry again(path);
    EXPECT_EQ(again.dword(emulation_key, "ZephBrowser"), 11000u);
    EXPECT_EQ(again.dword(gpu_key, "ZephBrowser"), 1u);
    EXPECT_EQ(again.dword(emulation_key, "Other"), 0xFFFFFFFFu);
    // "Other" was stored under emulation_key alone, so a lookup that ignored the key would wrongly
    // find it here.
    EXPECT_FALSE(again.dword(gpu_key, "Other"));
}

TEST_F(KeyFileRegistryTest, WritesOneGroupPerKeyPath)
{
    KeyFileRegistry registry(path);
    ASSERT_TRUE(registry.set_dword(gpu_key, "ZephBrowser", 1));
    LocalFileSystem fs;
    std::string text = fs.read(path);
    // The key's backslashes stand unescaped in the group header and the value is plain decimal. A
    // search is used, not a full comparison, so other text may surround the group.
    EXPECT_NE(text.find(std::string("[") + gpu_key + "]\nZephBrowser=1\n"), std::string::npos) << text;
}

TEST_F(KeyFileRegistryTest, FailuresAreReported)
{
    KeyFileRegistry registry(path);
    ASSERT_TRUE(registry.set_dword(gpu_key, "ZephBrowser", 1));
    // Names the file cannot hold are refused, and the file stays readable.
    EXPECT_FALSE(registry.set_dword("Bad]Key", "ZephBrowser", 2));
    // An "=" inside a name could not be read back: the line "bad=name=2" would give the name "bad"
    // with the value "name=2".
    EXPECT_FALSE(registry.set_dword(gpu_key, "bad=name", 2));
    EXPECT_FALSE(registry.set_dword(gpu_key, "", 2));
    EXPECT_EQ(registry.dword(gpu_key, "ZephBrowser"), 1u);

    // The config "directory" is a file: nothing can be stored below it.
    LocalFileSystem fs;
    ASSERT_TRUE(fs.write(config.path() + "/blocked", "x"));
    KeyFileRegistry blocked(config.path() + "/blocked/ZephBrowser/registry.ini");
    EXPECT_FALSE(blocked.set_dword(gpu_key, "ZephBrowser", 1));
}

TEST_F(KeyFileRegistryTest, HandEditedNonsenseReadsAsMissing)
{
    LocalFileSystem fs;
    std::filesystem::create_directories(config.path() + "/ZephBrowser");
    // 4294967296 is 2^32, one more than a dword holds. Cut down to 32 bits it would read as 0,
    // which could pass for a real value, so it has to count as missing.
    ASSERT_TRUE(fs.write(path, std::string("[") + gpu_key + "]\nZephBrowser=yes\nBig=4294967296\n"));
    KeyFileRegistry registry(path);
    EXPECT_FALSE(registry.dword(gpu_key, "ZephBrowser"));
    EXPECT_FALSE(registry.dword(gpu_key, "Big"));
    EXPECT_TRUE(registry.set_dword(gpu_key, "ZephBrowser", 1));
    EXPECT_EQ(registry.dword(gpu_key, "ZephBrowser"), 1u);
}

TEST_F(KeyFileRegistryTest, BrokenLinesCostOnlyThemselves)
{
    LocalFileSystem fs;
    std::filesystem::create_directories(config.path() + "/ZephBrowser");
    // Three kinds of damage: a line without "=", a header without its closing bracket, and bytes
    // that are not UTF-8. The two Old values lie on either side of "[broken", so a reader that
    // gave up there would lose the second one.
    ASSERT_TRUE(fs.write(path,
        std::string("# kept by hand\n[") + emulation_key + "]\nOld=11000\nno equals sign here\n[broken\n"
            + "Lost=1\n[" + gpu_key + "]\nOld=1\n\xFF\xFE garbage\n"));
    KeyFileRegistry registry(path);
    EXPECT_EQ(registry.dword(emulation_key, "Old"), 11000u);
    EXPECT_EQ(registry.dword(gpu_key, "Old"), 1u);
    // This store writes the file out again. The checks after it show what is carried over, namely
    // the good values and the hand-written comment, and that the garbage line is dropped.
    ASSERT_TRUE(registry.set_dword(emulation_key, "ZephBrowser", 9000));

    KeyFileRegistry again(path);
    EXPECT_EQ(again.dword(emulation_key, "Old"), 11000u);
    EXPECT_EQ(again.dword(gpu_key, "Old"), 1u);
    EXPECT_EQ(again.dword(emulation_key, "ZephBrowser"), 9000u);
    std::string text = fs.read(path);
    EXPECT_NE(text.find("# kept by hand"), std::string::npos) << text;
    EXPECT_EQ(text.find("garbage"), std::string::npos) << text;
}

class SomethingElseInItsPlace : public KeyFileRegistryTest,
                                public testing::WithParamInterface<test::OddFile> { };

TEST_P(SomethingElseInItsPlace, IsLeftAlone)
{
    std::filesystem::create_directories(config.path() + "/ZephBrowser");
    GetParam().make(path);
    // symlink_status() does not follow links, so a link put in the file's place is compared as a
    // link and not as whatever it points to.
    auto type = std::filesystem::symlink_status(path).type();
    KeyFileRegistry registry(path);
    EXPECT_FALSE(registry.dword(gpu_key, "ZephBrowser"));
    EXPECT_FALSE(registry.set_dword(gpu_key, "ZephBrowser", 9000));
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    std::filesystem::remove_all(path);
}

INSTANTIATE_TEST_SUITE_P(
    KeyFileRegistryTest, SomethingElseInItsPlace, testing::ValuesIn(test::odd_files), test::CaseName());

TEST(SpawnLauncher, KnowsTheRunningExecutable)
{
    SpawnLauncher launcher;
    std::string executable = launcher.running_executable();
    // /proc/self/exe is a link to the running binary, and canonical() resolves it, so the launcher
    // has to return an absolute path with its links resolved too.
    EXPECT_EQ(std::filesystem::path(executable), std::filesystem::canonical("/proc/self/exe"));
    EXPECT_EQ(program_directory(), std::filesystem::path(executable).parent_path().string());
}

TEST(SpawnLauncher, StartsThePathAsItIsWithoutAShell)
{
    test::TempDir dir;
    // A name a shell would split and run in two.
    const std::string script = dir.path() + "/second copy; touch hacked";
    LocalFileSystem fs;
    // The script finds its own folder through $0, so "ran" appears beside it whatever the working
    // directory is.
    ASSERT_TRUE(fs.write(script, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n"));
    chmod(script.c_str(), 0755);

    SpawnLauncher launcher;
    ASSERT_TRUE(launcher.start(script));
    // start() may return before the script has run, so the loop is given up to ten seconds for the
    // file to appear.
    EXPECT_TRUE(test::spin_until([&] { return fs.exists(dir.path() + "/ran"); }));
    EXPECT_FALSE(fs.exists(dir.path() + "/hacked"));
    // A shell that split the name would run "touch hacked" in the child's working directory, which
    // need not be the temporary one, so both places are checked.
    EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST(SpawnLauncher, ReportsWhatCannotStart)
{
    test::TempDir dir;
    LocalFileSystem fs;
    // No chmod follows here, unlike in the test above, so the file exists but may not be executed.
    ASSERT_TRUE(fs.write(dir.path() + "/not-executable", "#!/bin/sh\n"));
    SpawnLauncher launcher;
    for (const std::string& path : { dir.path() + "/missing", dir.path() + "/not-executable", std::string() })
        EXPECT_FALSE(launcher.start(path)) << path;
}

// What a phone would read: the image decoded by zbarimg.
std::string scan(const std::string& png)
{
    test::TempDir dir;
    // The fallback text turns a failed scan into an ordinary mismatch that explains itself in the
    // test output.
    return test::read_qr_code(png, dir.path()).value_or("(zbarimg read nothing)");
}

struct QrCase {
    const char* name;
    std::string text;
    int size;
    // GoogleTest finds this function through argument-dependent lookup and prints the case's name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const QrCase& c, std::ostream* os) { *os << c.name; }
};

// 157 is prime, so for codes this small no module size in whole pixels fills the edge exactly; the
// picture still has to be 157 pixels wide and high.
const QrCase qr_cases[] = {
    { "an address", "https://www.example.org/path?page=2", 200 },
    { "characters a query holds", "http://a.test/?q=a&b#frag= x y", 157 },
    { "Chinese", "青鸢安全浏览器 https://例子.中国/搜索?词=点评", 300 },
};

class QrCode : public testing::TestWithParam<QrCase> { };

TEST_P(QrCode, ReadsBackAsTheText)
{
    const QrCase& c = GetParam();
    std::string png = qr_png(c.text, c.size);
    ASSERT_FALSE(png.empty());
    const test::DecodedPicture picture(png);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), c.size);
    EXPECT_EQ(picture.height(), c.size);
    bool corners_white = true;
    // Looks at the four corner pixels. Red alone is enough to tell black from white.
    for (int y : { 0, picture.height() - 1 })
        for (int x : { 0, picture.width() - 1 })
            corners_white = corners_white && picture.at(x, y).r == 0xFF;
    EXPECT_TRUE(corners_white); // the quiet zone
    EXPECT_EQ(scan(png), c.text);
}

INSTANTIATE_TEST_SUITE_P(QrPng, QrCode, testing::ValuesIn(qr_cases), test::CaseName());

TEST(QrPng, TextTooLongOrNoRoomGivesNothing)
{
    // Lower-case letters need the byte mode of QR codes, whose largest symbol holds 2953 bytes, so
    // 5000 cannot fit at any picture size.
    EXPECT_EQ(qr_png(std::string(5000, 'x'), 300), "");
    EXPECT_EQ(qr_png("https://www.example.org/", 0), "");
}

} // namespace
} // namespace zeph
