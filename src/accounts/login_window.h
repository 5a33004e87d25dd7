#pragma once

// 登录窗口: the login form, and the local login procedure that checks the account store and
// writes the login state.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::accounts {

class LoginThrottle;

WindowRecipe login_window_recipe(Context&);

// The procedure behind 登录按钮 and Enter in 密码输入框.
void log_in(Window& login, Context&, LoginThrottle&);

} // namespace zeph::accounts

// The controls of 登录窗口, by name and kind.
namespace zeph::登录窗口 {

ZEPH_CONTROL(PictureBox, 推广图片);
ZEPH_CONTROL(PageControl, 登录夹);
ZEPH_CONTROL(PictureBox, 用户登录头像);
ZEPH_CONTROL(EditBox, 编辑框1);
ZEPH_CONTROL(EditBox, 编辑框2);
ZEPH_CONTROL(PictureBox, 用户);
ZEPH_CONTROL(EditBox, 帐号输入框);
ZEPH_CONTROL(PictureBox, 密码);
ZEPH_CONTROL(EditBox, 密码输入框);
ZEPH_CONTROL(SuperButton, 登录按钮);
ZEPH_CONTROL(SuperButton, 注册帐号按钮);
ZEPH_CONTROL(SuperButton, 忘记密码按钮);
ZEPH_CONTROL(Label, 透明标签3);
ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(Label, 透明标签2);
ZEPH_CONTROL(SuperButton, 返回登录按钮);
ZEPH_CONTROL(EditBox, 帐号验证);
ZEPH_CONTROL(EditBox, 密码验证);
ZEPH_CONTROL(EditBox, 昵称验证);

} // namespace zeph::登录窗口
