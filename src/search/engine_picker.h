#pragma once

// 引擎选择窗口: the popup under 我的搜索引擎 that switches the current engine until the program
// ends. soy.dll and the option-centre buttons are left alone, so the next start brings the
// default back.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::search {

WindowRecipe engine_picker_recipe(Context&);

// Click on 我的搜索引擎.
void open_engine_picker(Context&);

} // namespace zeph::search

// The controls of 引擎选择窗口, by name and kind.
namespace zeph::引擎选择窗口 {

ZEPH_CONTROL(PlainControl, 分隔条1);
ZEPH_CONTROL(PlainControl, 分隔条2);
ZEPH_CONTROL(PlainControl, 分隔条3);
ZEPH_CONTROL(PlainControl, 分隔条4);
ZEPH_CONTROL(SuperButton, 百度引擎);
ZEPH_CONTROL(SuperButton, 好搜引擎);
ZEPH_CONTROL(SuperButton, 搜狗引擎);
ZEPH_CONTROL(SuperButton, 必应引擎);

} // namespace zeph::引擎选择窗口
