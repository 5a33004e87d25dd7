#include "browse/browser_events.h"

#include "pages.h"
#include "siteinfo/nameplate.h"
#include "toolkit/controls.h"

namespace zeph::browse {

void on_download_started(Window& main, Context& context)
{
    main.get<SuperButton>("刷新").set_visible(false);
    if (!context.services.online.is_online())
        siteinfo::set_offline_look(main, context);
}

void on_document_ready(Window& main)
{
    const std::string& title = main.get<Control>("网页标题").caption();
    main.get<PageControl>("浏览选择夹").set_page_caption(page::Browsing, "当前浏览页：" + title);
    main.get<SuperButton>("刷新").set_visible(true);
    main.get<EditBox>("地址栏").set_progress(0);
}

Answer on_new_window(HtmlView& view)
{
    // The status text holds only the last hovered link, which a scripted window.open() or a
    // keyboard-followed link never sets; the engine's own target is right whenever it has one.
    std::string target = view.new_window_target();
    if (target.empty())
        target = view.status_text();
    view.set_address(target);
    return Answer::No;
}

} // namespace zeph::browse
