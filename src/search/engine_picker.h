#pragma once

// 引擎选择窗口: the popup under 我的搜索引擎 that switches the current engine until the program
// ends. soy.dll and the option-centre buttons are left alone, so the next start brings the
// default back.

#include "context.h"

namespace zeph::search {

WindowRecipe engine_picker_recipe(Context&);

// Click on 我的搜索引擎.
void open_engine_picker(Context&);

} // namespace zeph::search
