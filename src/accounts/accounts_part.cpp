#include "accounts/accounts_part.h"

// Local accounts. The store (account_store.h) owns every file under User/; the windows
// (login_window.h, registration_window.h) and the login state on 主窗口 (user_centre.h) and in
// the menu (account_strip.h) go through it.

#include "accounts/login_window.h"
#include "accounts/registration_window.h"
#include "accounts/user_centre.h"

namespace zeph::accounts {

void declare_main_window_controls(WindowDecl& decl) { declare_user_centre(decl); }

void bind_main_window_controls(Window& main, Context& context) { bind_user_centre(main, context); }

void register_windows(Desktop& desktop, Context& context)
{
    desktop.register_window("登录窗口", login_window_recipe(context));
    desktop.register_window("注册窗口", registration_window_recipe(context));
    desktop.register_window("协议窗口", agreement_window_recipe(context));
}

} // namespace zeph::accounts
