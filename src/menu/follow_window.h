#pragma once

// 关注窗口: a static window that asks the user to follow the publisher; it has no handlers.

#include "context.h"

namespace zeph::menu {

WindowRecipe follow_window_recipe(Context&);

} // namespace zeph::menu
