#pragma once

// The login state on 主窗口: the top-bar avatar, the user-centre page (page 2 of 浏览选择夹)
// with its close button, and the two login-habit buttons of the option centre.

#include "context.h"

namespace zeph::accounts {

void declare_user_centre(WindowDecl&);
void bind_user_centre(Window& main, Context&);

// 关闭页面按钮: logs out unless the keep-login flag exists, then leaves the page.
void close_user_centre(Window& main, Context&);
// The two login-habit buttons; `keep` is 关闭但不注销.
void choose_login_habit(Window& main, Context&, bool keep);

} // namespace zeph::accounts
