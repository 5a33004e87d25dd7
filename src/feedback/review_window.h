#pragma once

// 点评窗口: one to five stars and a comment about the current site, mailed to the publisher. It
// opens from the site card and stays until the user closes it; sending does not close it.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::feedback {

inline constexpr const char* review_window = "点评窗口";

WindowRecipe review_window_recipe(Context&);

} // namespace zeph::feedback

// The controls of 点评窗口, by name and kind.
namespace zeph::点评窗口 {

ZEPH_CONTROL(PictureBox, 图片框1);
ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(SuperButton, 星1);
ZEPH_CONTROL(SuperButton, 星2);
ZEPH_CONTROL(SuperButton, 星3);
ZEPH_CONTROL(SuperButton, 星4);
ZEPH_CONTROL(SuperButton, 星5);
ZEPH_CONTROL(Label, 星星显示);
ZEPH_CONTROL(Label, 透明标签2);
ZEPH_CONTROL(SuperButton, 点评提交);
ZEPH_CONTROL(EditBox, 编辑框1);
ZEPH_CONTROL(EditBox, 点评内容);
ZEPH_CONTROL(SuperButton, 点评有啥用);

} // namespace zeph::点评窗口
