#pragma once

// The command line: an optional address or local file to open instead of the saved start page,
// and the flag the menu's new window starts a separate copy with.

#include <optional>
#include <string>
#include <vector>

namespace zeph {

inline constexpr const char* new_window_flag = "--new-window";

struct StartRequest {
    // Started by the menu's new window: a window of its own, never handed to the running copy.
    bool new_window = false;
    // What the view opens first; none: the saved start page, as without arguments.
    std::optional<std::string> address;
    // One line for the user per argument not used as given.
    std::vector<std::string> messages;
};

// `arguments` without the program name; relative file paths are taken from `working_dir`, by
// default the current one.
StartRequest read_start_arguments(const std::vector<std::string>& arguments, std::string working_dir = {});

// Only whether the new-window flag is there: known before the toolkit has taken its own options.
bool wants_new_window(int argc, char** argv);

} // namespace zeph
