#pragma once

// The option centre, page 3 of 浏览选择夹: the frame with its four section buttons and the four
// pages of 设置选择夹. The start page (start_page.h), the default engine
// (search/engine_file.h), the login habit (accounts) and the kept options (browsing_options.h) act.

#include "context.h"

namespace zeph::settings {

void declare_option_centre(WindowDecl&);
void bind_option_centre(Window& main, Context&);

// Click on the section button of row `section` (0 to 3).
void select_section(Window& main, int section);
void save_and_apply(Window& main, Context&);
void leave_option_centre(Window& main);

} // namespace zeph::settings
