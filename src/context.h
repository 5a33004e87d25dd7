#pragma once

// What every handler is given: the window set and the platform services.

#include "platform/services.h"
#include "toolkit/desktop.h"

namespace zeph {

struct Context {
    Desktop& desktop;
    Services& services;

    // The main window; handlers of other windows reach it through here.
    Window* main_window() const { return desktop.find_window("主窗口"); }
};

} // namespace zeph
