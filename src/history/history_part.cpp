#include "history/history_part.h"

// Start reading at bind_main_window_controls: the recorder, the history page and the restore
// bar, and the keys that open the page.

#include "browse/shortcuts.h"
#include "history/favourites_page.h"
#include "history/history_page.h"
#include "history/recorder.h"
#include "history/restore_bar.h"
#include "main_window_controls.h"
#include "pages.h"
#include "settings/browsing_options.h"
#include "toolkit/controls.h"

namespace zeph::history {

void declare_main_window_controls(WindowDecl& decl)
{
    declare_restore_bar(decl);
    declare_history_page(decl);
    declare_favourites_page(decl);
}

void bind_main_window_controls(Window& main, Context& context)
{
    bind_recorder(main, context, [&context] { return settings::keeps_history(context); });
    // Like the other side pages, it shows only when opened.
    auto& tabs = main.get(主窗口::浏览选择夹);
    tabs.set_page_hidden(page::History, true);
    tabs.set_page_hidden(page::Favourites, true);
    bind_history_page(main, context);
    bind_favourites_page(main, context);
    bind_restore_bar(main, context);
    browse::add_shortcut(main, { .key = "h", .ctrl = true }, [&main] { open_history_page(main); });
    browse::add_shortcut(
        main, { .key = "d", .ctrl = true }, [&main, &context] { favour_current_page(main, context); });
    // The star follows 地址栏, which the nameplate moves while a page loads.
    auto& view = main.get(主窗口::青鸢浏览框);
    view.on_download_progress
        = [&main, &context, earlier = std::move(view.on_download_progress)](int percent) {
              if (earlier)
                  earlier(percent);
              update_star(main, context);
          };
}

void follow_resize(Window& main, Context& context) { update_star(main, context); }

} // namespace zeph::history
