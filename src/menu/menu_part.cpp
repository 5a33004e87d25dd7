#include "menu/menu_part.h"

// The main menu (menu_window.h) and the follow-us window it opens (follow_window.h). The menu's
// account strip belongs to the login state (accounts/account_strip.h).

#include "menu/follow_window.h"
#include "menu/menu_window.h"

namespace zeph::menu {

void declare_main_window_controls(WindowDecl&) { }

void bind_main_window_controls(Window&, Context&) { }

void register_windows(Desktop& desktop, Context& context)
{
    desktop.register_window("菜单窗口", menu_window_recipe(context));
    desktop.register_window("关注窗口", follow_window_recipe(context));
}

} // namespace zeph::menu
