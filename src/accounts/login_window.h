#pragma once

// 登录窗口: the login form, and the local login procedure that checks the account store and
// writes the login state.

#include "context.h"

namespace zeph::accounts {

class LoginThrottle;

WindowRecipe login_window_recipe(Context&);

// The procedure behind 登录按钮 and Enter in 密码输入框.
void log_in(Window& login, Context&, LoginThrottle&);

} // namespace zeph::accounts
