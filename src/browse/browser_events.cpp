#include "browse/browser_events.h"

#include "main_window_controls.h"
#include "pages.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/top_bar.h"
#include "toolkit/controls.h"
#include "toolkit/latest_request.h"

#include <chrono>
#include <memory>

namespace zeph::browse {

namespace {

// A probe still on its way is waited for this long; no answer by then counts as no connection.
constexpr std::chrono::seconds online_wait { 3 };

} // namespace

std::function<void()> download_started_handler(Window& main, Context& context)
{
    // Each download start asks the online check; a late answer is about the newest one only. It
    // goes with the view, and with it every answer still to come.
    auto starts = std::make_shared<LatestRequest>(main);
    return [&main, &context, starts] {
        main.get(主窗口::刷新).set_visible(false);
        // The page before is still on screen, but its badge must not stand beside the new address.
        siteinfo::show_loading(main, context);
        const siteinfo::NameplateLook before = siteinfo::nameplate_look(main);
        context.services.online.when_known(
            [ticket = starts->next(), &context, before](bool online) {
                Window* window = ticket.window();
                if (online || !window)
                    return;
                // A late answer is for this load only: the page is still loading (download
                // finished and document ready show 刷新), and the nameplate still looks as it did
                // then, not as the title-changed handler has set it for the page: that look would
                // have come after an answer given at once.
                if (window->get(主窗口::刷新).visible() || siteinfo::nameplate_look(*window) != before)
                    return;
                EventScope scope(*window);
                siteinfo::show_offline(*window, context);
            },
            online_wait);
    };
}

void on_document_ready(Window& main)
{
    const std::string& title = main.get(主窗口::网页标题).caption();
    main.get(主窗口::浏览选择夹).set_page_caption(page::Browsing, "当前浏览页：" + title);
    main.get(主窗口::刷新).set_visible(true);
    main.get(主窗口::地址栏).set_progress(0);
}

Answer on_new_window(HtmlView& view)
{
    // The status text holds only the last hovered link, which a scripted window.open() or a
    // keyboard-followed link never sets; the engine's own target is right whenever it has one.
    std::string target = view.new_window_target();
    // A blank window is for the page's script to write into: loading it here would put a blank
    // page over the user's. The engine keeps it out of sight and follows it should it go on.
    if (target == "about:blank")
        return Answer::None;
    if (target.empty())
        target = view.status_text();
    view.set_address(target);
    return Answer::No;
}

} // namespace zeph::browse
