#include "siteinfo/top_bar.h"

#include "main_window_controls.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/security_centre.h"
#include "siteinfo/site_card_window.h"
#include "toolkit/controls.h"

namespace zeph::siteinfo {

namespace {

void show_transient(Window& main, Context& context, PageState state)
{
    main.get(主窗口::网站图标).set_picture({});
    show_transient_nameplate(main, context, state);
    write_verdict(main, context.desktop, state_look(state).verdict);
}

} // namespace

void show_page(Window& main, Context& context, SiteIcons& icons)
{
    const PageFacts facts = page_facts(main.get(主窗口::青鸢浏览框));
    // A page at risk shows no icon: it would be the impostor's or the real site's, both wrong.
    if (facts.row && facts.state != PageState::AtRisk)
        icons.show(main, context, *facts.row, facts.scheme);
    else
        main.get(主窗口::网站图标).set_picture({});
    show_nameplate(main, context.desktop, facts);
    apply_verdict(main, context);
    refill_site_card(context);
}

void show_loading(Window& main, Context& context) { show_transient(main, context, PageState::Loading); }

void show_offline(Window& main, Context& context) { show_transient(main, context, PageState::Offline); }

} // namespace zeph::siteinfo
