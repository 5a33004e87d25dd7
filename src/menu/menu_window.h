#pragma once

// 菜单窗口: the drop-down main menu under 选项中心. It places itself when it gets the focus
// and destroys itself as soon as it loses activation.

#include "context.h"

namespace zeph::menu {

WindowRecipe menu_window_recipe(Context&);

// Under 选项中心 of 主窗口: its left 214 pixels left of the button's, its top 62 below it.
void place_under_menu_button(Window& menu, const Window& main);

} // namespace zeph::menu
