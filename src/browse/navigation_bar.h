#pragma once

// The navigation bar's handlers that do more than one browser command.

#include "context.h"

namespace zeph::browse {

// Opens the start address of home.htl in 青鸢浏览框 and brings the browsing page to the front.
void go_home(Window& main, Context&);
// Every key of 地址栏 that does more than edit: Enter visits, Escape gives back the page's address.
void bind_address_bar(Window& main);
// Enter in 地址栏: an address loads, trimmed; other words are searched with the current engine.
void visit_typed_address(Window& main);
// After Enter in a top-bar field: the navigation page gives way to the browsing page.
void show_what_loads(Window& main);
// Loads 菜单窗口 beside its button.
void open_main_menu(Context&);
// The window's title follows the page's, with the program's name after it, so that the task bar
// tells windows apart. Bound after every other title handler, which it runs first.
void bind_window_title(Window& main);
// What the window is called while showing a page titled `page_title`.
std::string window_title(const std::string& page_title);

} // namespace zeph::browse
