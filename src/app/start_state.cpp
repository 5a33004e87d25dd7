#include "app/start_state.h"

#include "pages.h"

namespace zeph::app {

void enter_start_state(Window& main, Context& context)
{
    auto& tabs = main.get<PageControl>("浏览选择夹");
    tabs.set_page_hidden(page::UserCentre, true);
    tabs.set_page_hidden(page::OptionCentre, true);
    tabs.set_page_hidden(page::SecurityCentre, true);

    auto& view = main.get<HtmlView>("青鸢浏览框");
    view.set_address(context.services.files.read_text("/home.htl"));
}

} // namespace zeph::app
