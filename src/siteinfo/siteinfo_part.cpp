#include "siteinfo/siteinfo_part.h"

// Start reading here: the nameplate, the site icon and the title label on 主窗口, the security
// centre page, and the three view events this subsystem answers.

#include "main_window_controls.h"
#include "siteinfo/certification_list_window.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/page_state.h"
#include "siteinfo/placement.h"
#include "siteinfo/security_centre.h"
#include "siteinfo/site_card_window.h"
#include "siteinfo/title_handler.h"
#include "siteinfo/top_bar.h"
#include "toolkit/controls.h"

namespace zeph::siteinfo {

namespace {

// Also after a load that was stopped before anything of it was shown: the page on screen is
// still the one before, and the top bar goes back to it.
void on_download_finished(Window& main, Context& context, SiteIcons& icons)
{
    show_page(main, context, icons);
    main.get(主窗口::刷新).set_visible(true);
    main.get(主窗口::地址栏).set_progress(0);
}

} // namespace

void declare_main_window_controls(WindowDecl& decl)
{
    decl.add({
        picture_box(主窗口::网站图标, 88, 9, 16, 16),
        label(主窗口::网页标题, 111, 9, 560, 16),
        button(主窗口::铭牌标识, 233, 34, built_width, 26)
            .caption(built_caption)
            .picture(light_globe_path)
            .tooltip("点击查看网站名片"),
    });
    declare_security_centre(decl);
}

void bind_main_window_controls(Window& main, Context& context)
{
    auto& view = main.get(主窗口::青鸢浏览框);
    view.https_first = [](const std::string& host) { return listed_host(host); };
    auto icons = std::make_shared<SiteIcons>();
    view.on_navigation_finished = page_committed_handler(main, context, icons);
    view.on_title_changed = title_changed_handler(main, context, icons);
    view.on_download_progress = [&main](int percent) { on_download_progress(main, percent); };
    view.on_download_finished = [&main, &context, icons] { on_download_finished(main, context, *icons); };

    main.get(主窗口::铭牌标识).on_click = [&context] { context.desktop.load_window(site_card_window); };
    bind_security_centre(main, context);
}

void register_windows(Desktop& desktop, Context& context)
{
    register_site_card_window(desktop, context);
    register_certification_list_window(desktop, context);
}

} // namespace zeph::siteinfo
