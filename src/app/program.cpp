#include "app/program.h"

#include "accounts/accounts_part.h"
#include "app/main_window.h"
#include "browse/browse_part.h"
#include "feedback/feedback_part.h"
#include "menu/menu_part.h"
#include "search/search_part.h"
#include "settings/settings_part.h"
#include "siteinfo/siteinfo_part.h"

namespace zeph::app {

void register_program_windows(Desktop& desktop, Context& context)
{
    desktop.register_window("主窗口", main_window_recipe(context));
    browse::register_windows(desktop, context);
    siteinfo::register_windows(desktop, context);
    search::register_windows(desktop, context);
    settings::register_windows(desktop, context);
    accounts::register_windows(desktop, context);
    feedback::register_windows(desktop, context);
    menu::register_windows(desktop, context);
}

} // namespace zeph::app
