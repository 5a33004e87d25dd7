/*
 * Gives each control of the main window one name bound to one kind, so that declaring code and
 * handlers agree on both. Declarations take the name through name(), while main.get() with the
 * same constant yields the control with its kind's methods. The rows form names a series of
 * controls picked by index, as in 历史条目[row]. A kind changed here therefore affects each place that
 * uses the control.
 */
#pragma once

// The controls of 主窗口 by name and kind, for every subsystem that declares or reaches them.

#include "toolkit/named_declaration.h"

namespace zeph::主窗口 {

// The window itself: its page control and the browser view.
ZEPH_CONTROL(PlainControl, 分隔条);
// Holds the browsing page and the side pages. The history and favourites pages are hidden at
// binding and show only once opened.
ZEPH_CONTROL(PageControl, 浏览选择夹);
// Several subsystems listen to its events. A new handler must keep and call the one already in the
// slot, as the recorder's chain does, or the earlier listener falls silent.
ZEPH_CONTROL(HtmlView, 青鸢浏览框);
ZEPH_CONTROL(PictureBox, 顶部框);

// The top bar's navigation and the address bar (browse/).
ZEPH_CONTROL(SuperButton, 主页);
ZEPH_CONTROL(SuperButton, 停止网页访问进程);
ZEPH_CONTROL(SuperButton, 刷新);
ZEPH_CONTROL(SuperButton, 前进);
ZEPH_CONTROL(SuperButton, 后退);
ZEPH_CONTROL_ROWS(SuperButton, 地址建议);
ZEPH_CONTROL(PictureBox, 地址建议框);
ZEPH_CONTROL(EditBox, 地址栏);
ZEPH_CONTROL(SuperButton, 选项中心);

// The search boxes and engines (search/).
ZEPH_CONTROL(PlainControl, 分隔条2);
ZEPH_CONTROL(EditBox, 导航搜索);
ZEPH_CONTROL(EditBox, 导航搜索底图);
ZEPH_CONTROL(PlainControl, 引擎图标);
ZEPH_CONTROL(SuperButton, 快速搜索);
ZEPH_CONTROL(SuperButton, 我的搜索引擎);
ZEPH_CONTROL(EditBox, 搜索引擎核心);
ZEPH_CONTROL(SuperButton, 搜索按钮);
ZEPH_CONTROL(EditBox, 搜索栏);
ZEPH_CONTROL(SuperButton, 选择360搜索);
ZEPH_CONTROL(SuperButton, 选择必应);
ZEPH_CONTROL(SuperButton, 选择搜狗);
ZEPH_CONTROL(SuperButton, 选择百度);

// The nameplate, the site card's button and the security centre (siteinfo/).
ZEPH_CONTROL(SuperButton, 关闭);
ZEPH_CONTROL(Label, 具体行为);
ZEPH_CONTROL(SuperButton, 刷新监测);
ZEPH_CONTROL(Label, 匹配行);
ZEPH_CONTROL(PictureBox, 图片框5);
ZEPH_CONTROL(PictureBox, 图片框6);
ZEPH_CONTROL(Label, 攻击来源);
ZEPH_CONTROL(Label, 状态说明);
ZEPH_CONTROL(Label, 监测状态);
ZEPH_CONTROL(Label, 监视信息1);
ZEPH_CONTROL(Label, 监视信息2);
ZEPH_CONTROL(Label, 监视信息3);
ZEPH_CONTROL(Label, 窗口名称);
ZEPH_CONTROL(PictureBox, 网站图标);
ZEPH_CONTROL(Label, 网页标题);
ZEPH_CONTROL(Label, 自我防护);
ZEPH_CONTROL(Label, 自我防护1);
ZEPH_CONTROL(Label, 自我防护2);
ZEPH_CONTROL(SuperButton, 认证网站列表);
ZEPH_CONTROL(Label, 透明标签15);
ZEPH_CONTROL(Label, 透明标签16);
ZEPH_CONTROL(Label, 透明标签18);
ZEPH_CONTROL(Label, 透明标签19);
ZEPH_CONTROL(SuperButton, 铭牌标识);
ZEPH_CONTROL(PictureBox, 顶部图片);

// The option centre and the start page (settings/).
ZEPH_CONTROL(SuperButton, GPS);
ZEPH_CONTROL(SuperButton, GPS1);
ZEPH_CONTROL(ComboBox, 主页设置);
ZEPH_CONTROL(SuperButton, 保存修改1);
ZEPH_CONTROL(SuperButton, 保存设置按钮);
ZEPH_CONTROL(SuperButton, 关于浏览器);
ZEPH_CONTROL(PlainControl, 分组框10);
ZEPH_CONTROL(PlainControl, 分组框11);
ZEPH_CONTROL(PlainControl, 分组框2);
ZEPH_CONTROL(PlainControl, 分组框4);
ZEPH_CONTROL(PlainControl, 分组框5);
ZEPH_CONTROL(PlainControl, 分组框6);
ZEPH_CONTROL(PlainControl, 分组框7);
ZEPH_CONTROL(PlainControl, 分组框8);
ZEPH_CONTROL(PlainControl, 分组框9);
ZEPH_CONTROL(PlainControl, 分隔条3);
ZEPH_CONTROL(PlainControl, 分隔条4);
ZEPH_CONTROL(PictureBox, 图片框1);
ZEPH_CONTROL(PictureBox, 图片框2);
ZEPH_CONTROL(PictureBox, 图片框3);
ZEPH_CONTROL(PictureBox, 图片框4);
ZEPH_CONTROL(EditBox, 地址采集栏);
ZEPH_CONTROL(SuperButton, 官方网站);
ZEPH_CONTROL(SuperButton, 实验室);
ZEPH_CONTROL(CheckBox, 实验室功能选择框2);
ZEPH_CONTROL(CheckBox, 实验室功能选择框3);
ZEPH_CONTROL(CheckBox, 实验室功能选择框4);
ZEPH_CONTROL(CheckBox, 实验室功能选择框5);
ZEPH_CONTROL(CheckBox, 实验室功能选择框8);
ZEPH_CONTROL(SuperButton, 打开Internet选项);
ZEPH_CONTROL(CheckBox, 插件4);
ZEPH_CONTROL(CheckBox, 插件5);
ZEPH_CONTROL(CheckBox, 插件6);
ZEPH_CONTROL(CheckBox, 插件7);
ZEPH_CONTROL(CheckBox, 插件8);
ZEPH_CONTROL(Label, 更新日期标签);
ZEPH_CONTROL(Label, 查询更新信息);
ZEPH_CONTROL(SuperButton, 检查更新按钮);
ZEPH_CONTROL(Label, 版本标签1);
ZEPH_CONTROL(Label, 版本标签2);
ZEPH_CONTROL(PlainControl, 设置主页);
ZEPH_CONTROL(PictureBox, 设置左侧图);
ZEPH_CONTROL(PageControl, 设置选择夹);
ZEPH_CONTROL(PictureBox, 设置顶部图);
ZEPH_CONTROL(SuperButton, 超级按钮5);
ZEPH_CONTROL(SuperButton, 载入协议);
ZEPH_CONTROL(SuperButton, 退出设置按钮);
ZEPH_CONTROL(Label, 选项设置当前停留);
ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(Label, 透明标签10);
ZEPH_CONTROL(Label, 透明标签11);
ZEPH_CONTROL(Label, 透明标签12);
ZEPH_CONTROL(Label, 透明标签6);
ZEPH_CONTROL(Label, 透明标签7);
ZEPH_CONTROL(Label, 透明标签8);
ZEPH_CONTROL(Label, 透明标签9);
ZEPH_CONTROL(SuperButton, 通用设置按钮);
ZEPH_CONTROL(SuperButton, 高级设置按钮);

// The user centre (accounts/).
ZEPH_CONTROL(PlainControl, VIP按钮);
ZEPH_CONTROL(SuperButton, 保存修改);
ZEPH_CONTROL(SuperButton, 关闭但不注销);
ZEPH_CONTROL(SuperButton, 关闭并注销);
ZEPH_CONTROL(SuperButton, 关闭页面按钮);
ZEPH_CONTROL(Label, 帐号显示标签);
ZEPH_CONTROL(SuperButton, 恢复默认);
ZEPH_CONTROL(EditBox, 浏览器名称编辑框);
ZEPH_CONTROL(SuperButton, 用户头像);
ZEPH_CONTROL(PictureBox, 用户头像框);
ZEPH_CONTROL(SuperButton, 用户昵称按钮);
ZEPH_CONTROL(Label, 透明标签2);
ZEPH_CONTROL(Label, 透明标签3);
ZEPH_CONTROL(Label, 透明标签4);
ZEPH_CONTROL(Label, 透明标签5);
ZEPH_CONTROL(Label, 错误标签);

// History, favourites and the restore bar (history/).
ZEPH_CONTROL(SuperButton, 保存收藏);
ZEPH_CONTROL(SuperButton, 关闭历史记录);
ZEPH_CONTROL(SuperButton, 关闭恢复条);
ZEPH_CONTROL(SuperButton, 关闭收藏夹);
ZEPH_CONTROL(SuperButton, 删除收藏);
// This and 历史下一页 are passed to enable_page_buttons as SuperButton&. They are disabled at the two
// ends of the list, and both are when everything fits on one page.
ZEPH_CONTROL(SuperButton, 历史上一页);
ZEPH_CONTROL(SuperButton, 历史下一页);
// Its content is the filter itself, with no copy kept elsewhere. Opening the history page empties
// it, and that change alone relists the page.
ZEPH_CONTROL(EditBox, 历史搜索框);
// One button with two meanings: on a heading's row it clears the day, on a visit's row it deletes
// that address. The caption is set to match each time the rows are shown.
ZEPH_CONTROL_ROWS(SuperButton, 历史操作);
// Shares its row index with 历史操作 and 历史条目: the same index in all three stands for one line of the
// listing. It shows a day's name or a visit's time.
ZEPH_CONTROL_ROWS(Label, 历史时间);
ZEPH_CONTROL_ROWS(SuperButton, 历史条目);
// Visible only while the list has no lines; its text tells loading, no history and no match apart.
ZEPH_CONTROL(Label, 历史空白提示);
ZEPH_CONTROL(Label, 历史记录标题);
ZEPH_CONTROL(Label, 历史页码);
// Parent of the title, the search box and the two buttons at the top of the history page, which
// are declared in it and not in the page.
ZEPH_CONTROL(PictureBox, 历史顶部图);
ZEPH_CONTROL(SuperButton, 导入收藏夹);
ZEPH_CONTROL(SuperButton, 导出收藏夹);
ZEPH_CONTROL(SuperButton, 恢复上次浏览的页面);
// Holds the address that the restore button opens, so its caption is data as well as display.
ZEPH_CONTROL(Label, 恢复浏览地址);
ZEPH_CONTROL(Label, 恢复浏览提示);
// Starts hidden, and must: hide_bar takes a visible bar to mean that the view has been moved down.
ZEPH_CONTROL(PictureBox, 恢复浏览条);
ZEPH_CONTROL(SuperButton, 收藏上一页);
ZEPH_CONTROL(SuperButton, 收藏下一页);
ZEPH_CONTROL(EditBox, 收藏名称);
ZEPH_CONTROL(Label, 收藏名称标签);
ZEPH_CONTROL(Label, 收藏地址);
ZEPH_CONTROL_ROWS(Label, 收藏夹名);
ZEPH_CONTROL(Label, 收藏夹标题);
ZEPH_CONTROL(EditBox, 收藏文件夹);
ZEPH_CONTROL(Label, 收藏文件夹标签);
ZEPH_CONTROL(SuperButton, 收藏本页);
ZEPH_CONTROL_ROWS(SuperButton, 收藏条目);
ZEPH_CONTROL(Label, 收藏空白提示);
ZEPH_CONTROL_ROWS(SuperButton, 收藏编辑);
ZEPH_CONTROL(PictureBox, 收藏顶部图);
// Also tells the browser view to forget its own history, then lists the page from the start.
ZEPH_CONTROL(SuperButton, 清除全部历史);

} // namespace zeph::主窗口
