#include "browse/browse_part.h"

// Start reading at bind_main_window_controls: it wires every handler of the navigation bar and
// of the browser view's events that this subsystem owns.

#include "browse/browser_events.h"
#include "browse/lookalike_guard.h"
#include "browse/navigation_bar.h"
#include "browse/shortcuts.h"
#include "browse/suggestion_list.h"
#include "main_window_controls.h"
#include "toolkit/controls.h"

namespace zeph::browse {

void declare_main_window_controls(WindowDecl& decl)
{
    decl.add({
        button(主窗口::后退, 82, 30, 32, 32)
            .picture("browse/back.png")
            .tooltip("后退 (Alt+←)")
            .style(ButtonStyle::Flat),
        // Declared before 刷新, which lies on top of it and uncovers it while hidden.
        button(主窗口::停止网页访问进程, 117, 30, 32, 32)
            .picture("browse/stop.png")
            .tooltip("停止加载 (Esc)")
            .style(ButtonStyle::Flat),
        button(主窗口::刷新, 117, 30, 32, 32)
            .picture("browse/refresh.png")
            .tooltip("刷新 (F5)")
            .style(ButtonStyle::Flat),
        button(主窗口::前进, 152, 30, 32, 32)
            .picture("browse/forward.png")
            .tooltip("前进 (Alt+→)")
            .style(ButtonStyle::Flat),
        button(主窗口::主页, 189, 30, 32, 32)
            .picture("browse/home.png")
            .tooltip("主页 (Alt+Home)")
            .style(ButtonStyle::Flat),
        edit(主窗口::地址栏, 314, 35, 622, 24).selects_all_on_click(),
        button(主窗口::选项中心, 1196, 30, 32, 32)
            .picture("browse/menu.png")
            .tooltip("菜单")
            .style(ButtonStyle::Flat),
    });
    declare_suggestion_list(decl);
}

void bind_main_window_controls(Window& main, Context& context)
{
    auto& view = main.get(主窗口::青鸢浏览框);
    auto command = [&view](BrowserCommand c) { return [&view, c] { view.command(c); }; };
    main.get(主窗口::后退).on_click = command(BrowserCommand::Back);
    main.get(主窗口::前进).on_click = command(BrowserCommand::Forward);
    main.get(主窗口::刷新).on_click = command(BrowserCommand::Refresh);
    main.get(主窗口::停止网页访问进程).on_click = command(BrowserCommand::Stop);
    main.get(主窗口::主页).on_click = [&main, &context] { go_home(main, context); };
    bind_address_bar(main);
    main.get(主窗口::选项中心).on_click = [&context] { open_main_menu(context); };

    // Navigation finished, status text and command state stay unbound: 前进 and 后退 stay
    // enabled. Progress, download finished and title changed belong to siteinfo.
    view.on_download_started = download_started_handler(main, context);
    view.on_document_ready = [&main] { on_document_ready(main); };
    view.on_new_window = [&view] { return on_new_window(view); };
    view.on_about_to_navigate = about_to_navigate_handler(main, context);
    // A redirect reaches a new host as surely as a link does.
    view.on_redirect = view.on_about_to_navigate;

    bind_navigation_shortcuts(main, context);
    bind_suggestion_list(main, context);
}

void register_windows(Desktop&, Context&) { }

} // namespace zeph::browse
