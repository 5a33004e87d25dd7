#pragma once

// 注册窗口: registration with a self-chosen account name (the phone mode is an announcement),
// and 协议窗口, the user agreement it links to.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::accounts {

WindowRecipe registration_window_recipe(Context&);
WindowRecipe agreement_window_recipe(Context&);

// The procedure behind 提交注册表单.
void register_account(Window& registration, Context&);

} // namespace zeph::accounts

// The controls of 注册窗口, by name and kind.
namespace zeph::注册窗口 {

ZEPH_CONTROL(SuperButton, 自定义注册按钮);
ZEPH_CONTROL(PictureBox, 指示灯1);
ZEPH_CONTROL(SuperButton, 手机号注册按钮);
ZEPH_CONTROL(PictureBox, 指示灯2);
ZEPH_CONTROL(PlainControl, 分隔条1);
ZEPH_CONTROL(PageControl, 注册方式选择夹);
// The form, a row for each box: its caption, the box, its mark and the line under it.
ZEPH_CONTROL(PictureBox, 图片轮播);
ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(EditBox, 昵称注册框);
ZEPH_CONTROL(Label, 必填标签1);
ZEPH_CONTROL(PlainControl, 分隔条2);
ZEPH_CONTROL(Label, 透明标签2);
ZEPH_CONTROL(EditBox, 帐号注册框);
ZEPH_CONTROL(Label, 必填标签2);
ZEPH_CONTROL(PlainControl, 分隔条3);
ZEPH_CONTROL(Label, 透明标签3);
ZEPH_CONTROL(EditBox, 密码注册框1);
ZEPH_CONTROL(Label, 必填标签3);
ZEPH_CONTROL(PlainControl, 分隔条4);
ZEPH_CONTROL(Label, 透明标签4);
ZEPH_CONTROL(EditBox, 密码注册框2);
ZEPH_CONTROL(Label, 必填标签4);
ZEPH_CONTROL(PlainControl, 分隔条5);
ZEPH_CONTROL(CheckBox, 选择同意);
ZEPH_CONTROL(SuperButton, 用户使用注册协议);
ZEPH_CONTROL(SuperButton, 提交注册表单);
// The phone page's announcement.
ZEPH_CONTROL(Label, 透明标签5);
ZEPH_CONTROL(Label, 透明标签6);

} // namespace zeph::注册窗口

// The controls of 协议窗口, by name and kind.
namespace zeph::协议窗口 {

ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(EditBox, 编辑框1);
ZEPH_CONTROL(EditBox, 编辑框2);
ZEPH_CONTROL(Label, 透明标签2);
ZEPH_CONTROL(SuperButton, 好的OK);

} // namespace zeph::协议窗口
