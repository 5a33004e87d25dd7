#pragma once

// What every handler is given: the window set and the platform services.

#include "platform/services.h"
#include "toolkit/desktop.h"

#include <optional>
#include <string>

namespace zeph {

struct Context {
    Desktop& desktop;
    Services& services;
    // An address given on the command line: the start page instead of the saved one, for the
    // main window about to be opened.
    std::optional<std::string> start_address {};
    // Whether this run has asked to become the default browser (once a run, not once a window).
    bool default_browser_asked = false;

    // The main window; handlers of other windows reach it through here.
    Window* main_window() const { return desktop.find_window("主窗口"); }
};

} // namespace zeph
