#pragma once

// 菜单窗口: the drop-down main menu under 选项中心. It places itself when it gets the focus
// and destroys itself as soon as it loses activation.

#include "context.h"

namespace zeph::menu {

WindowRecipe menu_window_recipe(Context&);

} // namespace zeph::menu
