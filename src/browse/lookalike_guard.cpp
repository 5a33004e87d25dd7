#include "browse/lookalike_guard.h"

#include "main_window_controls.h"
#include "settings/start_page.h"
#include "siteinfo/host_match.h"
#include "siteinfo/lookalike_warning.h"
#include "toolkit/controls.h"
#include "toolkit/latest_request.h"

#include <map>
#include <memory>

namespace zeph::browse {

namespace {

using siteinfo::LookalikeWarning;

// Each main window's warning state, for what the top bar asks of it.
std::map<const Window*, std::weak_ptr<LookalikeWarning>>& warnings_by_window()
{
    static std::map<const Window*, std::weak_ptr<LookalikeWarning>> warnings;
    return warnings;
}

// Back where the user came from, or to the start page when the warning is all there is.
void go_back_to_safety(HtmlView& view, Context& context, const std::string& held)
{
    if (view.can_go_back()) {
        view.command(BrowserCommand::Back);
        return;
    }
    std::string home = context.services.files.read_text(settings::start_address_file);
    auto home_host = siteinfo::address_host(home);
    auto held_host = siteinfo::address_host(held);
    // A start page that is itself the look-alike would only warn again.
    if (home.empty() || (home_host && held_host && home_host->host == held_host->host))
        home = "about:blank";
    view.set_address(home);
}

} // namespace

std::function<Answer()> about_to_navigate_handler(Window& main, Context& context)
{
    auto warning = std::make_shared<LookalikeWarning>();
    // A window's warning goes with its handler; the entries of windows gone are dropped here.
    std::erase_if(warnings_by_window(), [](const auto& entry) { return entry.second.expired(); });
    warnings_by_window()[&main] = warning;
    return [&main, &context, warning]() -> Answer {
        auto& view = main.get(主窗口::青鸢浏览框);
        if (view.navigation_frame() == NavigationFrame::Sub)
            return Answer::None;
        const std::string address = view.address();
        const LookalikeWarning::Action action = warning->action_of(address);
        if (action != LookalikeWarning::Action::None) {
            const std::string held = warning->held_address();
            if (action == LookalikeWarning::Action::Continue)
                warning->allow_held_host();
            warning->forget();
            // The engine is still deciding on the link; the next step starts once it has.
            context.desktop.post([ticket = RequestTicket::while_open(main), &context, action, held] {
                Window* window = ticket.window();
                if (!window)
                    return;
                EventScope scope(*window);
                auto& view = window->get(主窗口::青鸢浏览框);
                if (action == LookalikeWarning::Action::Continue)
                    view.set_address(held);
                else
                    go_back_to_safety(view, context, held);
            });
            return Answer::No;
        }
        // A stale or guessed warning link does nothing, and is not loaded either.
        if (address.starts_with(siteinfo::warning_link_scheme))
            return Answer::No;
        if (auto page = warning->page_for(address, view.navigation_sends_form()))
            view.hold_navigation(std::move(*page), warning->frame_notice());
        return Answer::None;
    };
}

bool continued_past_warning(const Window& main, std::string_view address)
{
    auto found = warnings_by_window().find(&main);
    if (found == warnings_by_window().end())
        return false;
    std::shared_ptr<LookalikeWarning> warning = found->second.lock();
    return warning && warning->allowed(address);
}

} // namespace zeph::browse
