/*
 * Checks which folders the browser picks for its data, settings and cache, and what it then does
 * with them. The table feeds facts about the running copy into choose_program_location and
 * compares the paths that come back. The other tests fill in a ProgramLocation by hand and pass it
 * to the functions that create its folders, tighten their modes, or derive settings files, notices
 * and ids from it. Where modes or files matter, they work on a real disk under a TempDir of their
 * own, so no state passes from one test to the next.
 */
#include "platform/program_location.h"
#include "support/headless_app.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace zeph {
namespace {

// One row of the table: the facts put in, then the outcome expected field by field. read_only_dir
// comes last with a default, so rows whose copy is not read-only can stop at cache_dir.
struct LocationCase {
    const char* name;
    LocationFacts facts;
    const char* data_dir;
    bool beside;
    std::vector<std::string> settings_files;
    std::vector<std::string> default_settings_files;
    // Borrowed, like the other char pointers here. Most rows point to literals, but BuildFolder
    // points into build_cache, which has to outlive the table.
    const char* cache_dir;
    const char* read_only_dir = "";
    // gtest finds this by argument lookup and prints the case name for a failing parameter instead
    // of a dump of its bytes.
    friend void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }
};

// Sets just the two fields that vary between the callers; everything else keeps its default.
ProgramLocation location_at(const std::string& data_dir, bool beside)
{
    ProgramLocation location;
    location.data_dir = data_dir;
    location.beside_executable = beside;
    return location;
}

// The cache of a copy beside its executable: one folder per copy (the element of its id).
std::string copy_cache(const std::string& cache_home, const std::string& dir)
{
    // Takes what follows the last dot, so an id "a.b.c12" would give "c12". The expected folder is
    // computed with application_id itself: the row checks that cache and id agree, not how the
    // element is spelled.
    const std::string id = application_id(location_at(dir, true));
    return cache_home + "/ZephBrowser/" + id.substr(id.rfind('.') + 1);
}

// Must stay above location_cases. Globals of one source file are initialised in the order they are
// defined, so the string is ready when the table takes its c_str(), and it lives until the program
// ends.
const std::string build_cache = copy_cache("/x/cache", "/src/build/program");

// clang-format off
    const LocationCase location_cases[] = {
        { "BuildFolder",
          { "/src/build/program", true, "", "/x/data", "/x/config", "/home/u", "/x/cache" },
          "/src/build/program", true, { "/src/build/program/settings.ini" }, {}, build_cache.c_str() },
        // Its settings, accounts and start page are read where they are; writes go to the user's.
        { "ReadOnlyCopyIsReadBeneathTheUserFolders",
          { "/opt/zeph", false, "", "/x/data", "/x/config", "/home/u", "/x/cache" },
          "/x/data/ZephBrowser", false, { "/opt/zeph/settings.ini", "/x/config/ZephBrowser/settings.ini" }, {},
          "/x/cache/ZephBrowser", "/opt/zeph" },
        // Root may write into /usr/bin; an installed copy must not scatter data there.
        { "InstalledCopyRunByRoot",
          { "/usr/bin", true, "/usr/share/ZephBrowser/settings.ini", "", "", "/root", "" },
          "/root/.local/share/ZephBrowser", false, { "/root/.config/ZephBrowser/settings.ini" },
          { "/etc/ZephBrowser/settings.ini", "/usr/share/ZephBrowser/settings.ini" }, "/root/.cache/ZephBrowser" },
        { "InstalledForAUser",
          { "/usr/bin", false, "/usr/share/ZephBrowser/settings.ini", "/x/data", "/x/config", "/home/u", "/x/cache" },
          "/x/data/ZephBrowser", false, { "/x/config/ZephBrowser/settings.ini" },
          { "/etc/ZephBrowser/settings.ini", "/usr/share/ZephBrowser/settings.ini" }, "/x/cache/ZephBrowser" },
        // A package unpacked below a scratch root reads the /etc beside its usr/.
        { "InstalledBelowAScratchRoot",
          { "/tmp/root/usr/bin", false, "/tmp/root/usr/share/ZephBrowser/settings.ini", "/x/data", "/x/config",
            "/home/u", "/x/cache" },
          "/x/data/ZephBrowser", false, { "/x/config/ZephBrowser/settings.ini" },
          { "/tmp/root/etc/ZephBrowser/settings.ini", "/tmp/root/usr/share/ZephBrowser/settings.ini" },
          "/x/cache/ZephBrowser" },
        { "InstalledInAnotherPrefix",
          { "/usr/local/bin", false, "/usr/local/share/ZephBrowser/settings.ini", "/x/data", "/x/config",
            "/home/u", "/x/cache" },
          "/x/data/ZephBrowser", false, { "/x/config/ZephBrowser/settings.ini" },
          { "/usr/local/etc/ZephBrowser/settings.ini", "/usr/local/share/ZephBrowser/settings.ini" },
          "/x/cache/ZephBrowser" },
        { "UnsetBaseFoldersFallBackToHome",
          { "/opt/zeph", false, "", "", "", "/home/u", "" },
          "/home/u/.local/share/ZephBrowser", false,
          { "/opt/zeph/settings.ini", "/home/u/.config/ZephBrowser/settings.ini" }, {}, "/home/u/.cache/ZephBrowser",
          "/opt/zeph" },
        // The base-directory rules ignore relative values.
        { "RelativeBaseFoldersAreIgnored",
          { "/opt/zeph", false, "", "data", "./config", "/home/u", "cache" },
          "/home/u/.local/share/ZephBrowser", false,
          { "/opt/zeph/settings.ini", "/home/u/.config/ZephBrowser/settings.ini" }, {}, "/home/u/.cache/ZephBrowser",
          "/opt/zeph" },
        { "TrailingSlashes",
          { "/opt/zeph", false, "", "/x/data/", "/x/config/", "/home/u/", "/x/cache/" },
          "/x/data/ZephBrowser", false, { "/opt/zeph/settings.ini", "/x/config/ZephBrowser/settings.ini" }, {},
          "/x/cache/ZephBrowser", "/opt/zeph" },
    };
// clang-format on

class LocationChoice : public testing::TestWithParam<LocationCase> { };

// Uses EXPECT throughout, so a failing row shows every field that differs and not just the first.
TEST_P(LocationChoice, Chooses)
{
    const LocationCase& c = GetParam();
    ProgramLocation location = choose_program_location(c.facts);
    EXPECT_EQ(location.data_dir, c.data_dir);
    EXPECT_EQ(location.beside_executable, c.beside);
    // The order counts as well as the content. settings_file takes the first entry that exists, so
    // for a read-only copy /opt/zeph/settings.ini wins over the one in the user's config folder.
    EXPECT_EQ(location.settings_files, c.settings_files);
    // Listed from the strongest to the weakest, /etc before /usr/share; settings_layers turns this
    // order round.
    EXPECT_EQ(location.default_settings_files, c.default_settings_files);
    EXPECT_EQ(location.cache_dir, c.cache_dir);
    EXPECT_EQ(location.read_only_dir, c.read_only_dir);
}

// The case name becomes part of the test name, where gtest accepts only letters, digits and
// underscores and wants no duplicates. New rows need names of that form.
INSTANTIATE_TEST_SUITE_P(Facts, LocationChoice, testing::ValuesIn(location_cases),
    [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

// Permission bits alone: a folder's 040755 gives 0755. A path that cannot be examined gives 0,
// which fails a comparison with 0700 or 0600 without stopping the test. Links are followed, so a
// link shows the mode of its target.
mode_t mode_of(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// An empty message means success. The parent "share" is checked too, because folders made on the
// way to the data folder have to be as private as the folder itself.
TEST(DataFolder, UserFolderIsMadePrivateWithItsAccountFolders)
{
    test::TempDir root;
    ProgramLocation location;
    location.data_dir = root.path() + "/share/ZephBrowser"; // its parent does not exist yet
    EXPECT_EQ(prepare_data_dir(location), "");
    EXPECT_EQ(mode_of(location.data_dir), 0700u);
    EXPECT_EQ(mode_of(root.path() + "/share"), 0700u);
    for (const char* folder : { "Account", "Password", "Nickname", "Head", "dlz" })
        EXPECT_EQ(mode_of(location.data_dir + "/User/" + folder), 0700u) << folder;
    // Again on the existing folder: nothing to report.
    EXPECT_EQ(prepare_data_dir(location), "");
}

// A data folder as older versions left it: everything readable by others, the engine's cache
// nested, and a link out of it that must not be followed.
class OldDataFolder : public testing::TestWithParam<bool> {
protected:
    void lay_out(const std::string& dir)
    {
        namespace fs = std::filesystem;
        // create_directories makes the missing parents as well, so the first entry already creates
        // dir and dir/User.
        for (const char* folder :
            { "User/Account", "User/Head", "User/dlz", "WebData/cache/WebKitCache/Version 16" })
            fs::create_directories(dir + "/" + folder);
        for (const char* file : { "User/Account/a.zl", "User/Head/a.png", "User/dlz/name.ini", "home.htl",
                 "URL_data.dll", "WebData/cookies.sqlite", "WebData/cache/WebKitCache/Version 16/salt" })
            std::ofstream(dir + "/" + file) << "x";
        // The target gets a known 0644, so a change made through the link shows up later as a
        // different mode.
        std::ofstream(outside.path() + "/theirs") << "not ours";
        chmod((outside.path() + "/theirs").c_str(), 0644);
        fs::create_symlink(outside.path() + "/theirs", dir + "/User/dlz/link");
        // Modes are set explicitly because those given at creation depend on the umask of whoever
        // runs the test. Links are skipped since chmod would act on the target.
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_symlink())
                chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        }
        // The iterator visits what is inside dir but not dir itself.
        chmod(dir.c_str(), 0755);
    }
    test::TempDir root;
    // A separate tree, so the target of the link is not below the folder handed to
    // make_data_private.
    test::TempDir outside;
};

// The parameter says whether the data lies beside the executable. Both layouts must end with files
// at 0600 and folders at 0700 beneath the data folder; they differ in what happens to the data
// folder itself.
TEST_P(OldDataFolder, EveryFileBecomesTheOwnersAlone)
{
    const bool beside = GetParam();
    ProgramLocation location;
    location.beside_executable = beside;
    location.data_dir = root.path() + "/data";
    lay_out(location.data_dir);
    // Not a data file: a portable copy's executable, or whatever the user put there.
    std::ofstream(location.data_dir + "/ZephBrowser") << "the executable";
    chmod((location.data_dir + "/ZephBrowser").c_str(), 0755);

    // Names are joined to the data folder, hence the leading slash. lay_out creates no soy.dll, so
    // a listed file that is absent must do no harm. cookies.sqlite is not listed yet is expected
    // to become private, while the unlisted executable must keep its mode.
    make_data_private(location, { "/home.htl", "/URL_data.dll", "/soy.dll" });

    for (const auto& entry : std::filesystem::recursive_directory_iterator(location.data_dir)) {
        const std::string path = entry.path();
        // mode_of would follow the link and report the 0644 of the file outside, so links are left
        // out here and the target is checked below.
        if (entry.is_symlink() || path == location.data_dir + "/ZephBrowser")
            continue;
        EXPECT_EQ(mode_of(path), entry.is_directory() ? 0700u : 0600u) << path;
    }
    EXPECT_EQ(mode_of(outside.path() + "/theirs"), 0644u);
    // A portable copy's own folder stays as its owner made it.
    EXPECT_EQ(mode_of(location.data_dir), beside ? 0755u : 0700u);
    EXPECT_EQ(mode_of(location.data_dir + "/ZephBrowser"), 0755u);
}

// testing::Bool() runs the test with false and with true; the lambda gives the two runs readable
// names.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OldDataFolder, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "BesideTheExecutable" : "UsersDataFolder";
    });

// The calls build on each other, so their order matters: no read-only folder gives no notice, a
// new one gives a notice, the same one again gives none, and a different one gives a notice again.
TEST(DataFolder, AReadOnlyCopyIsToldOfOncePerFolder)
{
    test::TempDir root;
    LocalFileSystem disk;
    DataFiles files(disk, root.path());
    ProgramLocation location;
    location.data_dir = root.path();
    EXPECT_EQ(read_only_notice(location, files), "") << "a folder that can be written";
    // Just a name for the message; the test never creates this folder.
    location.read_only_dir = "/media/stick/ZephBrowser";
    const std::string first = read_only_notice(location, files);
    EXPECT_NE(first.find(location.read_only_dir), std::string::npos) << first;
    EXPECT_NE(first.find(location.data_dir), std::string::npos) << first;
    EXPECT_EQ(read_only_notice(location, files), "");
    location.read_only_dir = "/media/other/ZephBrowser";
    EXPECT_NE(read_only_notice(location, files), "");
}

TEST(DataFolder, UnusableFolderIsReportedByPath)
{
    test::TempDir root;
    // A file where the folder should be: refused even for root, unlike a mode bit.
    std::ofstream(root.path() + "/share") << "not a folder";
    ProgramLocation location;
    location.data_dir = root.path() + "/share/ZephBrowser";
    std::string message = prepare_data_dir(location);
    // The message has to name the whole data folder, not merely the "share" that blocks it. Only a
    // fragment of the remaining wording is fixed, so the rest can be rephrased.
    EXPECT_NE(message.find(location.data_dir), std::string::npos) << message;
    EXPECT_NE(message.find("not be saved"), std::string::npos) << message;
}

// The executable's own folder exists in real use. Here it is missing, which shows that the call
// reports success without creating it.
TEST(DataFolder, NothingIsMadeBesideTheExecutable)
{
    test::TempDir root;
    ProgramLocation location;
    location.data_dir = root.path() + "/program";
    location.beside_executable = true;
    EXPECT_EQ(prepare_data_dir(location), "");
    EXPECT_FALSE(std::filesystem::exists(location.data_dir));
}

// Goes through the combinations on one folder: no file, only the second, both, and a folder in
// place of the first. Each step relies on the files left by the one before.
TEST(SettingsFile, FirstExistingCandidateElseTheFirst)
{
    test::TempDir root;
    ProgramLocation location;
    location.settings_files = { root.path() + "/user.ini", root.path() + "/defaults.ini" };
    EXPECT_EQ(settings_file(location), root.path() + "/user.ini"); // neither: read as missing
    std::ofstream(root.path() + "/defaults.ini") << "[network]\n";
    EXPECT_EQ(settings_file(location), root.path() + "/defaults.ini");
    std::ofstream(root.path() + "/user.ini") << "[network]\n";
    EXPECT_EQ(settings_file(location), root.path() + "/user.ini");
    // A folder of that name is not a settings file.
    std::filesystem::remove(root.path() + "/user.ini");
    // The file was removed first because a folder cannot be created over it.
    std::filesystem::create_directory(root.path() + "/user.ini");
    EXPECT_EQ(settings_file(location), root.path() + "/defaults.ini");
}

// The defaults { /etc, /usr/share } come out as /usr/share, /etc, followed by the user's file.
// user.ini is never created here and is still listed, so a layer is not dropped for being absent.
TEST(SettingsFile, LayersAreTheDefaultsFromTheLowestThenTheUsersOwn)
{
    test::TempDir root;
    ProgramLocation location;
    location.settings_files = { root.path() + "/user.ini" };
    location.default_settings_files
        = { "/etc/ZephBrowser/settings.ini", "/usr/share/ZephBrowser/settings.ini" };
    const std::vector<std::string> expected = { "/usr/share/ZephBrowser/settings.ini",
        "/etc/ZephBrowser/settings.ini", root.path() + "/user.ini" };
    EXPECT_EQ(settings_layers(location), expected);
}

// The id depends on the folder for copies beside their executable, but not for installed ones:
// /home/u and /home/v give the same id, while two program folders give different ones.
TEST(ApplicationId, OnePerDataFolder)
{
    ProgramLocation installed = location_at("/home/u/.local/share/ZephBrowser", false);
    ProgramLocation other_user = location_at("/home/v/.local/share/ZephBrowser", false);
    ProgramLocation build = location_at("/src/build/program", true);
    ProgramLocation copy = location_at("/tmp/zeph-e2e-1/program", true);
    // Every installed copy of one user shares the user's data, so they share one window.
    EXPECT_EQ(application_id(installed), application_id(other_user));
    EXPECT_NE(application_id(build), application_id(installed));
    EXPECT_NE(application_id(build), application_id(copy));
    EXPECT_EQ(application_id(copy), application_id(copy));
    // An id derived from a folder must still have the form GIO accepts, although a path holds
    // characters, such as slashes, that an id may not contain.
    for (const auto* location : { &installed, &build, &copy })
        EXPECT_TRUE(g_application_id_is_valid(application_id(*location).c_str()))
            << application_id(*location);
}

} // namespace
} // namespace zeph
