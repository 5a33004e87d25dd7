#pragma once

// 菜单窗口: the drop-down main menu under 选项中心. It places itself when it gets the focus
// and destroys itself as soon as it loses activation.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::menu {

WindowRecipe menu_window_recipe(Context&);

} // namespace zeph::menu

// The controls of 菜单窗口, by name and kind.
namespace zeph::菜单窗口 {

ZEPH_CONTROL(PlainControl, 左边框);
ZEPH_CONTROL(PlainControl, 顶部边框);
ZEPH_CONTROL(PlainControl, 右边框);
ZEPH_CONTROL(PlainControl, 底部边框);
ZEPH_CONTROL(PlainControl, 分隔线1);
ZEPH_CONTROL(PlainControl, 分隔线2);
ZEPH_CONTROL(PlainControl, 分隔线3);
ZEPH_CONTROL(PlainControl, 分隔线4);
ZEPH_CONTROL(PlainControl, 分隔线5);
ZEPH_CONTROL(SuperButton, 新建窗口);
ZEPH_CONTROL(SuperButton, 保存网页);
ZEPH_CONTROL(SuperButton, 打印网页);
ZEPH_CONTROL(SuperButton, 安全中心);
ZEPH_CONTROL(SuperButton, 选项设置);
ZEPH_CONTROL(SuperButton, 分享按钮);
ZEPH_CONTROL(SuperButton, 帮助中心);
ZEPH_CONTROL(SuperButton, 官方网站);
ZEPH_CONTROL(SuperButton, 关于我们);
ZEPH_CONTROL(SuperButton, 历史记录);
ZEPH_CONTROL(SuperButton, 收藏夹);
ZEPH_CONTROL(SuperButton, 超级按钮11);
ZEPH_CONTROL(Label, 版本);
ZEPH_CONTROL(Label, 版本号);

} // namespace zeph::菜单窗口
