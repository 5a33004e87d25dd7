#pragma once

// Where the program keeps its data files: beside the executable when it may write there (the
// build folder, a portable copy), otherwise in the user's own data folder.

#include "platform/data_files.h"

#include <string>
#include <vector>

namespace zeph {

// The name the desktop knows the program by: its entry, icon and metainfo files, its windows'
// class and Wayland app id, and an installed copy's single-instance id.
inline constexpr const char* desktop_id = "org.example.ZephBrowser";

// The engine's own data (cookies, local storage), below the data folder. Its cache is kept
// apart, in the user's cache folder, where backups and cleaners expect to find such files.
inline constexpr const char* engine_data_folder = "WebData";

// What the choice is made from, gathered once at start (gather_location_facts) or given by a test.
struct LocationFacts {
    std::string executable_dir;
    bool executable_dir_writable = false;
    // <prefix>/share/ZephBrowser/settings.ini when the executable sits in <prefix>/bin beside it.
    std::string installed_defaults;
    std::string xdg_data_home; // as the environment gives them: maybe empty or relative
    std::string xdg_config_home;
    std::string home;
    std::string xdg_cache_home;
};

struct ProgramLocation {
    // The program directory that data file paths are relative to.
    std::string data_dir;
    bool beside_executable = false;
    // The user's settings.ini is the first of these that exists.
    std::vector<std::string> settings_files;
    // Read beneath the user's, key by key, the first here winning: an administrator's file in
    // <sysconfdir>/ZephBrowser/, then the installed template. Empty for a copy not installed.
    std::vector<std::string> default_settings_files;
    // The engine's disk cache.
    std::string cache_dir;
    // A portable copy's folder that may not be written: its files are read where they are,
    // beneath those of data_dir, where everything is written.
    std::string read_only_dir;
};

ProgramLocation choose_program_location(const LocationFacts&);
LocationFacts gather_location_facts();

// Creates the user's data folder (0700) with its account folders; beside the executable nothing
// is created. Returns what went wrong, for the user, or empty.
std::string prepare_data_dir(const ProgramLocation&);

// Brings what older versions (or a copy of the build) left readable by others to the owner's
// alone: the account folders, the engine's data and the named files of the data folder. The
// engine's folder is walked only while it is not yet private, since its cache may be large.
void make_data_private(const ProgramLocation&, const std::vector<std::string>& data_files);

// Once for each read-only folder: what the user is told about where the data now lives, in the
// program's language; empty when there is nothing (more) to tell. Remembered in the data folder.
std::string read_only_notice(const ProgramLocation&, DataFiles&);

// The first settings file that exists, or the first candidate (read as missing).
std::string settings_file(const ProgramLocation&);

// Every settings file to read, the lowest first: the defaults, then the user's.
std::vector<std::string> settings_layers(const ProgramLocation&);

// The single-instance id: one per data folder, so that two copies with different data never hand
// their starts to each other.
std::string application_id(const ProgramLocation&);

} // namespace zeph
