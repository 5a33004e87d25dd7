#include "siteinfo/site_icons.h"

#include "main_window_controls.h"
#include "platform/address_parts.h"
#include "siteinfo/page_state.h"
#include "toolkit/controls.h"
#include "toolkit/latest_request.h"

namespace zeph::siteinfo {

namespace {

constexpr std::string_view http_prefix = "http://";

std::string over(std::string_view scheme, std::string_view favicon)
{
    if (favicon.starts_with(http_prefix))
        favicon.remove_prefix(http_prefix.size());
    return std::string(scheme) + "://" + std::string(favicon);
}

} // namespace

void SiteIcons::show(Window& main, Context& context, const NameplateRow& row, std::string_view page_scheme)
{
    auto& box = main.get(主窗口::网站图标);
    const std::optional<AddressParts> parts = parse_address(row.favicon);
    const std::string host = parts ? parts->host : std::string(row.favicon);
    Icon& icon = m_icons[host];
    if (icon.asking) {
        box.set_picture({});
        return;
    }
    if (!icon.answered) {
        box.set_picture({});
        ask(main, context, row, host, over("https", row.favicon));
        return;
    }
    // Only a page that came in clear may have its icon fetched in clear, and only once.
    if (icon.bytes.empty() && page_scheme == "http" && !icon.cleartext_tried) {
        icon.cleartext_tried = true;
        box.set_picture({});
        ask(main, context, row, host, over("http", row.favicon));
        return;
    }
    box.set_picture(icon.bytes);
}

void SiteIcons::ask(
    Window& main, Context& context, const NameplateRow& row, const std::string& host, const std::string& url)
{
    m_icons[host].asking = true;
    // The icons go with the view's handlers, and so with the window; answers come per host.
    std::weak_ptr<SiteIcons> alive = weak_from_this();
    Context* in = &context;
    const NameplateRow* wanted = &row;
    context.services.http.get(
        url, [alive, ticket = RequestTicket::while_open(main), in, wanted, host](HttpResponse response) {
            Window* window = ticket.window();
            auto self = alive.lock();
            if (!window || !self)
                return;
            Icon& icon = self->m_icons[host];
            icon.asking = false;
            icon.answered = true;
            // The body counts whatever the status; no answer at all leaves the icon empty.
            if (response.ok)
                icon.bytes = response.body;
            const PageFacts facts = page_facts(window->get(主窗口::青鸢浏览框));
            // Not while the nameplate shows another state (a load under way, say).
            if (facts.row != wanted || facts.state == PageState::AtRisk
                || window->get(主窗口::铭牌标识).caption() != nameplate_face(facts).caption)
                return;
            EventScope scope(*window);
            self->show(*window, *in, *wanted, facts.scheme);
        });
}

} // namespace zeph::siteinfo
