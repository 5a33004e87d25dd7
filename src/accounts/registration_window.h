#pragma once

// 注册窗口: registration with a self-chosen account name (the phone mode is an announcement),
// and 协议窗口, the user agreement it links to.

#include "context.h"

namespace zeph::accounts {

WindowRecipe registration_window_recipe(Context&);
WindowRecipe agreement_window_recipe(Context&);

// The procedure behind 提交注册表单.
void register_account(Window& registration, Context&);

} // namespace zeph::accounts
