#pragma once

// The account strip at the top of 菜单窗口: the logged-in nickname, or the login and register
// buttons. The menu declares the strip; its behaviour is the login state's.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::accounts {

void declare_account_strip(WindowDecl& menu);
// Binds the strip's buttons. The login marker is read here, once, when the menu is created: a
// login or logout shows at the next opening.
void bind_account_strip(Window& menu, Context&);
void show_login_state(Window& menu, Context&);

} // namespace zeph::accounts

// The account strip's controls on 菜单窗口, by name and kind.
namespace zeph::菜单窗口 {

ZEPH_CONTROL(PictureBox, 图片框1);
ZEPH_CONTROL(SuperButton, 登录按钮);
ZEPH_CONTROL(Label, 分割标签);
ZEPH_CONTROL(SuperButton, 注册按钮);
ZEPH_CONTROL(SuperButton, 用户名称);

} // namespace zeph::菜单窗口
