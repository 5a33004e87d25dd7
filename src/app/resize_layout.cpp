#include "app/resize_layout.h"

#include "main_window_controls.h"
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

    // W and H are the client size. The page control fills the client area from its top and
    // left to the right and bottom edges, and the view fills its page below the tabs. (The
    // designed W − 11 and H − 50 were for a framed window's outer size; on a client size they
    // left a strip beside and a band under the page.) Every other step keeps its designed
    // distance from W, so the controls keep their order and spacing.
    main.get(主窗口::顶部框).set_width(W());
    Control& tabs = main.get(主窗口::浏览选择夹);
    tabs.set_top(72);
    tabs.set_width(W() - tabs.left());
    tabs.set_height(H() - tabs.top());
    Control& view = main.get(主窗口::青鸢浏览框);
    view.set_height(tabs.height() - PageControl::tab_strip_height - view.top());
    view.set_width(tabs.width());
    main.get(主窗口::分隔条).set_width(tabs.width()); // on the page, like 设置顶部图 below

    main.get(主窗口::选项中心).set_left(W() - 53);
    main.get(主窗口::搜索按钮).set_left(W() - 90);
    main.get(主窗口::地址栏).set_width(W() - 630);
    main.get(主窗口::分隔条2).set_left(W() - 285);
    main.get(主窗口::搜索栏).set_left(W() - 250);
    main.get(主窗口::我的搜索引擎).set_left(W() - 275);

    main.get(主窗口::保存设置按钮).set_left(W() - 180);
    main.get(主窗口::退出设置按钮).set_left(W() - 90);
    main.get(主窗口::关闭页面按钮).set_left(W() - 160);
    main.get(主窗口::刷新监测).set_left(W() - 200);
    main.get(主窗口::顶部图片).set_width(W() - 60);
    main.get(主窗口::关闭).set_left(W() - 55);
    // On the page, which starts a pixel left of the client area: its width reaches the edge.
    main.get(主窗口::设置顶部图).set_width(tabs.width());
    // So do the top bands of the history and favourites pages; their buttons keep to the right.
    main.get(主窗口::历史顶部图).set_width(tabs.width());
    main.get(主窗口::收藏顶部图).set_width(tabs.width());
    main.get(主窗口::清除全部历史).set_left(W() - 290);
    main.get(主窗口::关闭历史记录).set_left(W() - 100);
    main.get(主窗口::导入收藏夹).set_left(W() - 400);
    main.get(主窗口::导出收藏夹).set_left(W() - 290);
    main.get(主窗口::关闭收藏夹).set_left(W() - 100);
    // The left picture follows the width, not the height; the page clips what lies below it.
    main.get(主窗口::设置左侧图).set_height(W());

    Control& search_frame = main.get(主窗口::导航搜索底图);
    search_frame.set_width(W() - 150);
    Control& search = main.get(主窗口::导航搜索);
    search.set_width(search_frame.width() - 60);
    search.set_left(search_frame.left() + 40);
    main.get(主窗口::快速搜索).set_left(W() - 150);

    // Too small: spring back. The backend reports the new size and this runs again.
    if (W() <= min_width)
        main.set_width(min_width);
    if (H() <= min_height)
        main.set_height(min_height);
}

} // namespace zeph::app
