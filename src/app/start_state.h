#pragma once

#include "context.h"

namespace zeph::app {

// The created handler of 主窗口: brings the freshly built window into its start state.
void enter_start_state(Window& main, Context&);

} // namespace zeph::app
