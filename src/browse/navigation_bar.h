#pragma once

// The navigation bar's handlers that do more than one browser command.

#include "context.h"

namespace zeph::browse {

// Opens the start address of home.htl in 青鸢浏览框 and brings the browsing page to the front.
void go_home(Window& main, Context&);
// Enter in 地址栏: an address loads, trimmed; other words are searched with the current engine.
void visit_typed_address(Window& main);
// After Enter in a top-bar field: the navigation page gives way to the browsing page.
void show_what_loads(Window& main);
// Loads 菜单窗口 beside its button.
void open_main_menu(Context&);

} // namespace zeph::browse
