#pragma once

// The two search fields: the top bar's 搜索栏 and the navigation page's 导航搜索 with 快速搜索.
// A search address is the current prefix followed by the typed words, percent-encoded
// (search_address.h).

#include "context.h"

namespace zeph::search {

void search_from_top_bar(Window& main, int key_code);
// 搜索按钮, and Enter in 搜索栏.
void search_what_top_bar_holds(Window& main);
void search_from_navigation_page(Window& main);

} // namespace zeph::search
