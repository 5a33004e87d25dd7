#include "platform/program_location.h"

#include "platform/file_system.h"
#include "platform/spawn_launcher.h"

#include <glib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph {

namespace {

constexpr const char* folder_name = "ZephBrowser";
constexpr const char* account_folders[]
    = { "User/Account", "User/Password", "User/Nickname", "User/Head", "User/dlz" };

std::string join(const std::string& dir, const std::string& name)
{
    if (!dir.empty() && dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// The XDG base-directory rule: a relative or empty value is ignored.
std::string base_dir(const std::string& configured, const std::string& home, const char* fallback)
{
    if (!configured.empty() && configured[0] == '/')
        return configured;
    return join(home, fallback);
}

std::string parent_of(const std::string& dir)
{
    gchar* parent = g_path_get_dirname(dir.c_str());
    std::string result = parent;
    g_free(parent);
    return result;
}

bool is_file(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR); }

// <prefix>/share/ZephBrowser/settings.ini gives <sysconfdir>/ZephBrowser/settings.ini, where
// /usr's is /etc (also below a scratch root a package was unpacked into) and any other prefix's
// is <prefix>/etc.
std::string admin_defaults_for(const std::string& installed_defaults)
{
    const std::string prefix = parent_of(parent_of(parent_of(installed_defaults)));
    gchar* last = g_path_get_basename(prefix.c_str());
    const bool usr = std::strcmp(last, "usr") == 0;
    g_free(last);
    return join(join(usr ? parent_of(prefix) : prefix, "etc"), std::string(folder_name) + "/settings.ini");
}

// FNV-1a of the folder: stable across runs, and a valid id element once it starts with a letter.
std::string copy_element(const std::string& data_dir)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : data_dir) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char element[24];
    g_snprintf(element, sizeof element, "p%016llx", static_cast<unsigned long long>(hash));
    return element;
}

} // namespace

ProgramLocation choose_program_location(const LocationFacts& facts)
{
    ProgramLocation location;
    const std::string cache_home = join(base_dir(facts.xdg_cache_home, facts.home, ".cache"), folder_name);
    // An installed copy never writes beside itself, even for root, who may write into /usr/bin.
    if (facts.executable_dir_writable && facts.installed_defaults.empty()) {
        location.data_dir = facts.executable_dir;
        location.beside_executable = true;
        location.settings_files = { join(facts.executable_dir, "settings.ini") };
        // Each such copy has data of its own, so a cache of its own.
        location.cache_dir = join(cache_home, copy_element(location.data_dir));
        return location;
    }
    location.cache_dir = cache_home;
    location.data_dir = join(base_dir(facts.xdg_data_home, facts.home, ".local/share"), folder_name);
    // A portable copy that may not be written keeps its own settings, accounts and start page.
    if (facts.installed_defaults.empty() && !facts.executable_dir.empty()) {
        location.read_only_dir = facts.executable_dir;
        location.settings_files.push_back(join(facts.executable_dir, "settings.ini"));
    }
    std::string config_dir = join(base_dir(facts.xdg_config_home, facts.home, ".config"), folder_name);
    location.settings_files.push_back(join(config_dir, "settings.ini"));
    if (!facts.installed_defaults.empty())
        location.default_settings_files
            = { admin_defaults_for(facts.installed_defaults), facts.installed_defaults };
    return location;
}

LocationFacts gather_location_facts()
{
    LocationFacts facts;
    facts.executable_dir = program_directory();
    facts.executable_dir_writable = access(facts.executable_dir.c_str(), W_OK) == 0;
    gchar* bin = g_path_get_basename(facts.executable_dir.c_str());
    if (std::strcmp(bin, "bin") == 0) {
        std::string defaults = join(parent_of(facts.executable_dir), "share/ZephBrowser/settings.ini");
        if (is_file(defaults))
            facts.installed_defaults = defaults;
    }
    g_free(bin);
    const char* data = g_getenv("XDG_DATA_HOME");
    const char* config = g_getenv("XDG_CONFIG_HOME");
    facts.xdg_data_home = data ? data : "";
    const char* cache = g_getenv("XDG_CACHE_HOME");
    facts.xdg_config_home = config ? config : "";
    facts.xdg_cache_home = cache ? cache : "";
    facts.home = g_get_home_dir();
    return facts;
}

std::string prepare_data_dir(const ProgramLocation& location)
{
    if (location.beside_executable)
        return {};
    for (const char* folder : account_folders) {
        std::string path = join(location.data_dir, folder);
        // Created parents get 0700 too, as the base-directory rules ask of the data home.
        if (g_mkdir_with_parents(path.c_str(), 0700) != 0) {
            int error = errno;
            return "ZephBrowser: cannot create the data folder " + path + ": " + g_strerror(error)
                + "; accounts and settings made now will not be saved\n";
        }
    }
    if (access(location.data_dir.c_str(), W_OK) != 0)
        return "ZephBrowser: the data folder " + location.data_dir
            + " is not writable; accounts and settings made now will not be saved\n";
    return {};
}

void make_data_private(const ProgramLocation& location, const std::vector<std::string>& data_files)
{
    // The user's own data folder holds nothing else; a portable folder holds the executable too,
    // and stays as its owner made it.
    if (!location.beside_executable)
        make_folder_private(location.data_dir);
    make_tree_private(join(location.data_dir, "User"));
    const std::string engine = join(location.data_dir, engine_data_folder);
    struct stat status;
    if (::lstat(engine.c_str(), &status) != 0)
        make_folder_private(engine);
    else if (S_ISDIR(status.st_mode) && (status.st_mode & 0777) != 0700)
        make_tree_private(engine);
    for (std::string name : data_files) {
        while (!name.empty() && name.front() == '/')
            name.erase(0, 1);
        make_file_private(join(location.data_dir, name));
    }
    make_file_private(join(location.data_dir, folder_lock_name));
}

std::string read_only_notice(const ProgramLocation& location, DataFiles& files)
{
    constexpr const char* told = "/.read-only-notice";
    if (location.read_only_dir.empty() || files.read_bytes(told) == location.read_only_dir)
        return {};
    files.write_bytes(told, location.read_only_dir);
    return "浏览器所在的文件夹“" + location.read_only_dir + "”不能写入：那里的设置、帐号和起始页照常读取，"
        + "今后的改动都保存在“" + location.data_dir + "”。";
}

std::string settings_file(const ProgramLocation& location)
{
    for (const std::string& path : location.settings_files) {
        if (is_file(path))
            return path;
    }
    return location.settings_files.empty() ? std::string() : location.settings_files.front();
}

std::vector<std::string> settings_layers(const ProgramLocation& location)
{
    std::vector<std::string> layers(
        location.default_settings_files.rbegin(), location.default_settings_files.rend());
    layers.push_back(settings_file(location));
    return layers;
}

std::string application_id(const ProgramLocation& location)
{
    if (!location.beside_executable)
        return desktop_id;
    return std::string(desktop_id) + "." + copy_element(location.data_dir);
}

} // namespace zeph
