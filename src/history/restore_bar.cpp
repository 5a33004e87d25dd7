/*
 * Shows a bar offering the last page of a run that ended abnormally, and makes room for it by
 * shrinking the browser view. load_history decides, once the store is read, whether the bar
 * appears; either button hides it again. The bar's visibility doubles as the record of whether the
 * view is shifted, so show_bar and hide_bar must be the ones to change it.
 */
#include "history/restore_bar.h"

#include "history/favourites_page.h"
#include "history/history_page.h"
#include "main_window_controls.h"
#include "pages.h"
#include "toolkit/controls.h"
#include "toolkit/latest_request.h"

namespace zeph::history {

namespace {

constexpr int bar_height = 32;

ControlDecl on_bar(ControlDecl decl) { return decl.in(主窗口::恢复浏览条.name()); }

void show_bar(Window& main, const std::string& address)
{
    auto& bar = main.get(主窗口::恢复浏览条);
    // Without this check a second call would push the view down another 32.
    if (bar.visible())
        return;
    main.get(主窗口::恢复浏览地址).set_caption(address);
    bar.set_visible(true);
    // The page moves down rather than hide under the bar.
    auto& view = main.get(主窗口::青鸢浏览框);
    // Top and height change by the same amount, so the bottom edge stays put: top 10 and height
    // 600 become 42 and 568, both ending at 610.
    view.set_top(view.top() + bar_height);
    view.set_height(view.height() - bar_height);
}

void hide_bar(Window& main)
{
    auto& bar = main.get(主窗口::恢复浏览条);
    if (!bar.visible())
        return;
    bar.set_visible(false);
    auto& view = main.get(主窗口::青鸢浏览框);
    view.set_top(view.top() - bar_height);
    view.set_height(view.height() + bar_height);
}

} // namespace

void declare_restore_bar(WindowDecl& decl)
{
    decl.add(picture_box(主窗口::恢复浏览条, 0, 1, 1249, bar_height)
                 .in(主窗口::浏览选择夹.name(), page::Browsing)
                 .background_colour(0xFFF4D6)
                 .visible(false));
    decl.add(on_bar(label(主窗口::恢复浏览提示, 12, 8, 260, 18).caption("上次浏览器没有正常关闭。")));
    decl.add(on_bar(label(主窗口::恢复浏览地址, 272, 8, 560, 18).text_colour(0x6B7480)));
    decl.add(on_bar(button(主窗口::恢复上次浏览的页面, 900, 4, 150, 24).caption("恢复上次浏览的页面")));
    decl.add(on_bar(
        button(主窗口::关闭恢复条, 1210, 4, 28, 24).caption("×").tooltip("关闭").style(ButtonStyle::Flat)));
}

void bind_restore_bar(Window& main, Context&)
{
    main.get(主窗口::恢复上次浏览的页面).on_click = [&main] {
        // The label's caption is where the address is kept between show_bar and this click, so it
        // must stay the bare address.
        std::string address = main.get(主窗口::恢复浏览地址).caption();
        hide_bar(main);
        main.get(主窗口::浏览选择夹).set_current_page(page::Browsing);
        main.get(主窗口::青鸢浏览框).set_address(address);
    };
    main.get(主窗口::关闭恢复条).on_click = [&main] { hide_bar(main); };
}

void load_history(Window& main, Context& context)
{
    context.services.history.load(
        [ticket = RequestTicket::while_open(main), &context](const HistoryLoad& load) {
            // The window may have closed while the store was being read; then nothing is shown or
            // refreshed.
            Window* window = ticket.window();
            if (!window)
                return;
            EventScope scope(*window);
            if (load.opening.outcome == StoreOpening::ReplacedDamaged)
                context.desktop.message_box("历史记录和收藏夹的文件已损坏，已另存为\n"
                        + load.opening.moved_aside + "\n并新建了一个空白的文件。",
                    MessageInformation, "青鸢安全浏览器");
            if (!load.ended_normally && !load.last_page.empty())
                show_bar(*window, load.last_page);
            // Both pages may have been opened before the store was read, so they are listed again
            // now.
            refresh_history_page(*window);
            refresh_favourites_page(*window);
            update_star(*window, context);
        });
}

} // namespace zeph::history
