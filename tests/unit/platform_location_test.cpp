#include "platform/program_location.h"
#include "support/headless_app.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace zeph {
namespace {

struct LocationCase {
    const char* name;
    LocationFacts facts;
    const char* data_dir;
    bool beside;
    std::vector<std::string> settings_files;
    friend void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }
};

// clang-format off
    const LocationCase location_cases[] = {
        { "BuildFolder",
          { "/src/build/program", true, "", "/x/data", "/x/config", "/home/u" },
          "/src/build/program", true, { "/src/build/program/settings.ini" } },
        { "ReadOnlyCopyUsesTheUserFolders",
          { "/opt/zeph", false, "", "/x/data", "/x/config", "/home/u" },
          "/x/data/ZephBrowser", false, { "/x/config/ZephBrowser/settings.ini" } },
        // Root may write into /usr/bin; an installed copy must not scatter data there.
        { "InstalledCopyRunByRoot",
          { "/usr/bin", true, "/usr/share/ZephBrowser/settings.ini", "", "", "/root" },
          "/root/.local/share/ZephBrowser", false,
          { "/root/.config/ZephBrowser/settings.ini", "/usr/share/ZephBrowser/settings.ini" } },
        { "InstalledForAUser",
          { "/usr/bin", false, "/usr/share/ZephBrowser/settings.ini", "/x/data", "/x/config", "/home/u" },
          "/x/data/ZephBrowser", false,
          { "/x/config/ZephBrowser/settings.ini", "/usr/share/ZephBrowser/settings.ini" } },
        { "UnsetBaseFoldersFallBackToHome",
          { "/opt/zeph", false, "", "", "", "/home/u" },
          "/home/u/.local/share/ZephBrowser", false, { "/home/u/.config/ZephBrowser/settings.ini" } },
        // The base-directory rules ignore relative values.
        { "RelativeBaseFoldersAreIgnored",
          { "/opt/zeph", false, "", "data", "./config", "/home/u" },
          "/home/u/.local/share/ZephBrowser", false, { "/home/u/.config/ZephBrowser/settings.ini" } },
        { "TrailingSlashes",
          { "/opt/zeph", false, "", "/x/data/", "/x/config/", "/home/u/" },
          "/x/data/ZephBrowser", false, { "/x/config/ZephBrowser/settings.ini" } },
    };
// clang-format on

class LocationChoice : public testing::TestWithParam<LocationCase> { };

TEST_P(LocationChoice, Chooses)
{
    const LocationCase& c = GetParam();
    ProgramLocation location = choose_program_location(c.facts);
    EXPECT_EQ(location.data_dir, c.data_dir);
    EXPECT_EQ(location.beside_executable, c.beside);
    EXPECT_EQ(location.settings_files, c.settings_files);
}

INSTANTIATE_TEST_SUITE_P(Facts, LocationChoice, testing::ValuesIn(location_cases),
    [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

mode_t mode_of(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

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

TEST(DataFolder, UnusableFolderIsReportedByPath)
{
    test::TempDir root;
    // A file where the folder should be: refused even for root, unlike a mode bit.
    std::ofstream(root.path() + "/share") << "not a folder";
    ProgramLocation location;
    location.data_dir = root.path() + "/share/ZephBrowser";
    std::string message = prepare_data_dir(location);
    EXPECT_NE(message.find(location.data_dir), std::string::npos) << message;
    EXPECT_NE(message.find("not be saved"), std::string::npos) << message;
}

TEST(DataFolder, NothingIsMadeBesideTheExecutable)
{
    test::TempDir root;
    ProgramLocation location;
    location.data_dir = root.path() + "/program";
    location.beside_executable = true;
    EXPECT_EQ(prepare_data_dir(location), "");
    EXPECT_FALSE(std::filesystem::exists(location.data_dir));
}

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
    std::filesystem::create_directory(root.path() + "/user.ini");
    EXPECT_EQ(settings_file(location), root.path() + "/defaults.ini");
}

TEST(ApplicationId, OnePerDataFolder)
{
    ProgramLocation installed { "/home/u/.local/share/ZephBrowser", false, {} };
    ProgramLocation other_user { "/home/v/.local/share/ZephBrowser", false, {} };
    ProgramLocation build { "/src/build/program", true, {} };
    ProgramLocation copy { "/tmp/zeph-e2e-1/program", true, {} };
    // Every installed copy of one user shares the user's data, so they share one window.
    EXPECT_EQ(application_id(installed), application_id(other_user));
    EXPECT_NE(application_id(build), application_id(installed));
    EXPECT_NE(application_id(build), application_id(copy));
    EXPECT_EQ(application_id(copy), application_id(copy));
    for (const auto* location : { &installed, &build, &copy })
        EXPECT_TRUE(g_application_id_is_valid(application_id(*location).c_str()))
            << application_id(*location);
}

} // namespace
} // namespace zeph
