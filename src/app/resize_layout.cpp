#include "app/resize_layout.h"

#include "toolkit/controls.h"

namespace zeph::app {

namespace {

constexpr int min_width = 760;
constexpr int min_height = 680;

} // namespace

void lay_out_main_window(Window& main)
{
    // W and H are read afresh at each step: the last two steps change them.
    auto W = [&main] { return main.width(); };
    auto H = [&main] { return main.height(); };
    auto control = [&main](const char* name) -> Control& { return main.get<Control>(name); };

    // W and H are the client size. The page control fills the client area from its top and
    // left to the right and bottom edges, and the view fills its page below the tabs. (The
    // designed W − 11 and H − 50 were for a framed window's outer size; on a client size they
    // left a strip beside and a band under the page.) Every other step keeps its designed
    // distance from W, so the controls keep their order and spacing.
    control("顶部框").set_width(W());
    Control& tabs = control("浏览选择夹");
    tabs.set_top(72);
    tabs.set_width(W() - tabs.left());
    tabs.set_height(H() - tabs.top());
    Control& view = control("青鸢浏览框");
    view.set_height(tabs.height() - PageControl::tab_strip_height - view.top());
    view.set_width(tabs.width());
    control("分隔条").set_width(tabs.width()); // on the page, like 设置顶部图 below

    control("选项中心").set_left(W() - 53);
    control("搜索按钮").set_left(W() - 90);
    control("地址栏").set_width(W() - 630);
    control("分隔条2").set_left(W() - 285);
    control("搜索栏").set_left(W() - 250);
    control("我的搜索引擎").set_left(W() - 275);

    control("保存设置按钮").set_left(W() - 180);
    control("退出设置按钮").set_left(W() - 90);
    control("关闭页面按钮").set_left(W() - 160);
    control("刷新监测").set_left(W() - 200);
    control("顶部图片").set_width(W() - 60);
    control("关闭").set_left(W() - 55);
    // On the page, which starts a pixel left of the client area: its width reaches the edge.
    control("设置顶部图").set_width(tabs.width());
    // So do the top bands of the history and favourites pages; their buttons keep to the right.
    control("历史顶部图").set_width(tabs.width());
    control("收藏顶部图").set_width(tabs.width());
    control("清除全部历史").set_left(W() - 290);
    control("关闭历史记录").set_left(W() - 100);
    control("导入收藏夹").set_left(W() - 400);
    control("导出收藏夹").set_left(W() - 290);
    control("关闭收藏夹").set_left(W() - 100);
    // The left picture follows the width, not the height; the page clips what lies below it.
    control("设置左侧图").set_height(W());

    Control& search_frame = control("导航搜索底图");
    search_frame.set_width(W() - 150);
    Control& search = control("导航搜索");
    search.set_width(search_frame.width() - 60);
    search.set_left(search_frame.left() + 40);
    control("快速搜索").set_left(W() - 150);

    // Too small: spring back. The backend reports the new size and this runs again.
    if (W() <= min_width)
        main.set_width(min_width);
    if (H() <= min_height)
        main.set_height(min_height);
}

} // namespace zeph::app
