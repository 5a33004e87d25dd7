#pragma once

// History: the pages the user saw, kept in the history service (platform/history.h), the
// history side page, and the bar that offers the page of a run that ended abnormally.

#include "context.h"

namespace zeph::history {

void declare_main_window_controls(WindowDecl&);
void bind_main_window_controls(Window& main, Context&);
// After the window's layout has followed a new size.
void follow_resize(Window& main, Context&);

} // namespace zeph::history
