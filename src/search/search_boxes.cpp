#include "search/search_boxes.h"

#include "browse/navigation_bar.h"
#include "main_window_controls.h"
#include "pages.h"
#include "search/search_address.h"
#include "toolkit/controls.h"

namespace zeph::search {

namespace {

void open_search(Window& main, ControlName<EditBox> field)
{
    main.get(主窗口::青鸢浏览框)
        .set_address(search_address(main.get(主窗口::搜索引擎核心).content(), main.get(field).content()));
}

} // namespace

void search_from_top_bar(Window& main, int key_code)
{
    if (key_code != static_cast<int>(KeyCode::Enter))
        return;
    search_what_top_bar_holds(main);
}

void search_what_top_bar_holds(Window& main)
{
    open_search(main, 主窗口::搜索栏);
    browse::show_what_loads(main);
}

void search_from_navigation_page(Window& main)
{
    open_search(main, 主窗口::导航搜索);
    main.get(主窗口::浏览选择夹).set_current_page(page::Browsing);
}

} // namespace zeph::search
