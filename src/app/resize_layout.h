#pragma once

#include "toolkit/window.h"

namespace zeph::app {

// The size-changed handler of 主窗口: controls that follow the right or bottom edge.
void lay_out_main_window(Window& main);

} // namespace zeph::app
