#include "siteinfo/top_bar.h"

#include "siteinfo/nameplate.h"
#include "siteinfo/security_centre.h"
#include "toolkit/controls.h"

namespace zeph::siteinfo {

namespace {

void show_transient(Window& main, Context& context, PageState state)
{
    main.get<PictureBox>("网站图标").set_picture({});
    show_transient_nameplate(main, context, state);
    write_verdict(main, context, state_look(state).verdict);
}

} // namespace

void show_page(Window& main, Context& context, SiteIcons& icons)
{
    const PageFacts facts = page_facts(main.get<HtmlView>("青鸢浏览框"));
    // A page at risk shows no icon: it would be the impostor's or the real site's, both wrong.
    if (facts.row && facts.state != PageState::AtRisk)
        icons.show(main, context, *facts.row, facts.scheme);
    else
        main.get<PictureBox>("网站图标").set_picture({});
    show_nameplate(main, context, facts);
    apply_verdict(main, context);
}

void show_loading(Window& main, Context& context) { show_transient(main, context, PageState::Loading); }

void show_offline(Window& main, Context& context) { show_transient(main, context, PageState::Offline); }

std::string without_user_info(std::string_view address)
{
    const size_t scheme_end = address.find("://");
    if (scheme_end == std::string_view::npos)
        return std::string(address);
    const size_t authority = scheme_end + 3;
    // The authority ends at the first "/", "?" or "#"; "\" too, as the engine reads web addresses.
    const size_t end = address.find_first_of("/?#\\", authority);
    const std::string_view host_part
        = address.substr(authority, end == std::string_view::npos ? end : end - authority);
    const size_t at = host_part.rfind('@');
    if (at == std::string_view::npos)
        return std::string(address);
    return std::string(address.substr(0, authority)) + std::string(address.substr(authority + at + 1));
}

} // namespace zeph::siteinfo
