#include "pages.h"

#include "main_window_controls.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"

namespace zeph {

void open_side_page(Window& main, int page)
{
    auto& tabs = main.get(主窗口::浏览选择夹);
    tabs.set_page_hidden(page, false);
    tabs.set_current_page(page);
}

} // namespace zeph
