#pragma once

// 关注窗口: a static window that asks the user to follow the publisher; it has no handlers.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::menu {

WindowRecipe follow_window_recipe(Context&);

} // namespace zeph::menu

// The controls of 关注窗口, by name and kind.
namespace zeph::关注窗口 {

ZEPH_CONTROL(Label, 透明标签3);
ZEPH_CONTROL(Label, 透明标签4);
ZEPH_CONTROL(PictureBox, 图片框1);
ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(Label, 透明标签2);

} // namespace zeph::关注窗口
