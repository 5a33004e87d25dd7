#include "siteinfo/title_handler.h"

#include "browse/shown_address.h"
#include "main_window_controls.h"
#include "pages.h"
#include "settings/browsing_options.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/top_bar.h"
#include "toolkit/controls.h"

#include <string>

namespace zeph::siteinfo {

std::function<void()> title_changed_handler(Window& main, Context& context, std::shared_ptr<SiteIcons> icons)
{
    return [&main, &context, icons] {
        auto& view = main.get(主窗口::青鸢浏览框);
        main.get(主窗口::网页标题).set_caption(view.title());

        std::string address = view.address();
        auto& address_bar = main.get(主窗口::地址栏);
        address_bar.set_content(browse::address_as_shown(address));
        // Recognition goes on whether or not the record could be written, or is wanted at all. The
        // record keeps the address as loaded, escapes and all.
        if (settings::keeps_history(context))
            context.services.files.write_text(address_record_file, address);

        // A title can come after the load has finished (a script, an error page); neither the
        // report nor an open card may go on vouching for the page before.
        show_page(main, context, *icons);
    };
}

std::function<void()> page_committed_handler(Window& main, Context& context, std::shared_ptr<SiteIcons> icons)
{
    return [&main, &context, icons] {
        const std::string address = browse::address_as_shown(main.get(主窗口::青鸢浏览框).address());
        main.get(主窗口::网页标题).set_caption(address);
        main.get(主窗口::地址栏).set_content(address);
        main.get(主窗口::浏览选择夹).set_page_caption(page::Browsing, "当前浏览页：" + address);
        show_page(main, context, *icons);
    };
}

} // namespace zeph::siteinfo
