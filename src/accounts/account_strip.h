#pragma once

// The account strip at the top of 菜单窗口: the logged-in nickname, or the login and register
// buttons. The menu declares the strip; its behaviour is the login state's.

#include "context.h"

namespace zeph::accounts {

void declare_account_strip(WindowDecl& menu);
// Binds the strip's buttons. The login marker is read here, once, when the menu is created: a
// login or logout shows at the next opening.
void bind_account_strip(Window& menu, Context&);
void show_login_state(Window& menu, Context&);

} // namespace zeph::accounts
