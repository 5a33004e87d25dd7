#pragma once

// What this subsystem adds to the program: its controls and handlers on 主窗口, and the windows
// of its own that other handlers load by name.

#include "context.h"

namespace zeph::menu {

void declare_main_window_controls(WindowDecl&);
void bind_main_window_controls(Window& main, Context&);
void register_windows(Desktop&, Context&);

} // namespace zeph::menu
