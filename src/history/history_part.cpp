#include "history/history_part.h"

// Start reading at bind_main_window_controls: the recorder, the history page and the restore
// bar, and the keys that open the page.

#include "browse/shortcuts.h"
#include "history/history_page.h"
#include "history/recorder.h"
#include "history/restore_bar.h"
#include "pages.h"
#include "settings/browsing_options.h"
#include "toolkit/controls.h"

namespace zeph::history {

void declare_main_window_controls(WindowDecl& decl)
{
    declare_restore_bar(decl);
    declare_history_page(decl);
}

void bind_main_window_controls(Window& main, Context& context)
{
    bind_recorder(main, context, [&context] { return settings::keeps_history(context); });
    // Like the other side pages, it shows only when opened.
    main.get<PageControl>("浏览选择夹").set_page_hidden(page::History, true);
    bind_history_page(main, context);
    bind_restore_bar(main, context);
    browse::add_shortcut(main, { .key = "h", .ctrl = true }, [&main] { open_history_page(main); });
}

} // namespace zeph::history
