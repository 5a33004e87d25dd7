#include "app/main_window.h"

#include "accounts/accounts_part.h"
#include "app/resize_layout.h"
#include "app/start_state.h"
#include "browse/browse_part.h"
#include "browse/navigation_bar.h"
#include "history/history_part.h"
#include "main_window_controls.h"
#include "search/search_part.h"
#include "settings/settings_part.h"
#include "siteinfo/siteinfo_part.h"

namespace zeph::app {

namespace {

WindowDecl declare_frame()
{
    WindowDecl decl = window("主窗口", 1250, 740)
                          .caption("青鸢安全浏览器 7.0")
                          .frame(Frame::Resizable)
                          .icon("icons/app48.png")
                          .min_size(760, 680);
    // The top frame goes first so that the top-bar controls lie above it.
    decl.add(picture_box(主窗口::顶部框, 0, 0, 1250, 67).background_colour(0xF5F7FA));
    decl.add(pages(主窗口::浏览选择夹, -1, 67, 1249, 620)
                 .page_captions({ "Vellun导航页", "当前浏览页", "用户中心", "选项设置", "安全中心",
                     "历史记录", "收藏夹" })
                 .current_page(1));
    decl.add(
        splitter(主窗口::分隔条, 0, 0, 1250, 1).in(主窗口::浏览选择夹.name(), 1).background_colour(0xD6DBE1));
    decl.add(html_view(主窗口::青鸢浏览框, 0, 1, 1249, 531).in(主窗口::浏览选择夹.name(), 1));
    return decl;
}

} // namespace

WindowRecipe main_window_recipe(Context& context)
{
    return {
        [] {
            WindowDecl decl = declare_frame();
            browse::declare_main_window_controls(decl);
            siteinfo::declare_main_window_controls(decl);
            search::declare_main_window_controls(decl);
            settings::declare_main_window_controls(decl);
            accounts::declare_main_window_controls(decl);
            history::declare_main_window_controls(decl);
            return decl;
        },
        [&context](Window& main) {
            browse::bind_main_window_controls(main, context);
            siteinfo::bind_main_window_controls(main, context);
            search::bind_main_window_controls(main, context);
            settings::bind_main_window_controls(main, context);
            accounts::bind_main_window_controls(main, context);
            // After siteinfo and browse: it chains to their handlers of the view's events.
            history::bind_main_window_controls(main, context);
            browse::bind_window_title(main);
            main.on_created = [&main, &context] { enter_start_state(main, context); };
            main.on_size_changed = [&main, &context] {
                lay_out_main_window(main);
                history::follow_resize(main, context);
            };
        },
    };
}

} // namespace zeph::app
