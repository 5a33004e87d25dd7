#include "siteinfo/title_handler.h"

#include "browse/shown_address.h"
#include "settings/browsing_options.h"
#include "siteinfo/host_match.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/security_centre.h"
#include "siteinfo/site_card_window.h"
#include "toolkit/controls.h"

#include <memory>
#include <string>

namespace zeph::siteinfo {

namespace {

// Counts the fetches started; only the answer to the latest one may set the icon.
using FetchCounter = std::shared_ptr<unsigned>;

void fetch_site_icon(Window& main, Context& context, const NameplateRow& row, const FetchCounter& counter)
{
    unsigned fetch = ++*counter;
    // The counter lives as long as the view's handler, so a live counter means a live window.
    std::weak_ptr<unsigned> latest = counter;
    Window* window = &main;
    context.services.http.get(std::string(row.favicon), [window, latest, fetch](HttpResponse response) {
        FetchCounter counter = latest.lock();
        if (!counter || *counter != fetch || window->destroyed())
            return;
        // The body counts whatever the status; no answer at all leaves the icon empty.
        window->get<PictureBox>("网站图标").set_picture(response.ok ? response.body : std::string());
    });
}

} // namespace

std::function<void()> title_changed_handler(Window& main, Context& context)
{
    auto counter = std::make_shared<unsigned>(0);
    auto last_address = std::make_shared<std::string>();
    return [&main, &context, counter, last_address] {
        auto& view = main.get<HtmlView>("青鸢浏览框");
        main.get<Label>("网页标题").set_caption(view.title());

        std::string address = view.address();
        auto& address_bar = main.get<EditBox>("地址栏");
        address_bar.set_content(browse::address_as_shown(address));
        // Recognition goes on whether or not the record could be written, or is wanted at all. The
        // record keeps the address as loaded, escapes and all.
        if (settings::keeps_history(context))
            context.services.files.write_text(address_record_file, address);

        const NameplateLook before = nameplate_look(main);
        // A certificate the engine found fault with vouches for nobody, whatever the address.
        const bool trusted = view.connection().problems == 0;
        if (const NameplateRow* row = trusted ? find_nameplate_row(address) : nullptr) {
            fetch_site_icon(main, context, *row, counter);
            apply_nameplate_row(main, context, *row);
        } else {
            ++*counter; // a listed site's icon still on its way belongs to no page now
            set_uncertified_look(main, context);
        }
        // A title can come after the load has finished (a script, an error page); neither the
        // report nor an open card may go on vouching for the page before.
        apply_verdict(main, context);
        if (address != *last_address || nameplate_look(main) != before)
            close_site_card(context);
        *last_address = std::move(address);
    };
}

} // namespace zeph::siteinfo
