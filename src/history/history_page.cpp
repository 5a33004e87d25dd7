/*
 * Fills a fixed grid of rows with one page of the history's lines and turns clicks on them into
 * navigation or deletion. Each bound window has one shared Listing: list() rebuilds it from the
 * search text, clamps its start and passes it to show_rows, and the row handlers look their line
 * up in it. The lines point at visits the history owns, so a change to the history must be
 * followed by a relist before a line is used again.
 */
#include "history/history_page.h"

#include "history/history_lines.h"
#include "history/paging.h"
#include "main_window_controls.h"
#include "pages.h"
#include "toolkit/controls.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace zeph::history {

namespace {

// Also the step of the page buttons and the divisor of the page number, so listing.first stays a
// multiple of 16.
constexpr int rows = 16;
constexpr int row_height = 28;
constexpr int first_row_top = 64;

ControlDecl on_page(ControlDecl decl) { return decl.in(主窗口::浏览选择夹.name(), page::History); }

// Which lines the page shows: the filter is the search box's content, the page of lines this.
struct Listing {
    std::vector<HistoryLine> lines;
    int first = 0;
};

void show_rows(Window& main, const Listing& listing)
{
    // Runs over all the rows even when few lines are left, so that rows of a fuller page shown
    // before get hidden.
    for (int row = 0; row < rows; ++row) {
        auto& when = main.get(主窗口::历史时间[row]);
        auto& entry = main.get(主窗口::历史条目[row]);
        auto& action = main.get(主窗口::历史操作[row]);
        const HistoryLine* line = line_at(listing.lines, listing.first, row);
        when.set_visible(line != nullptr);
        // A heading carries no visit, so its row has nothing to open.
        entry.set_visible(line && !line->day);
        action.set_visible(line != nullptr);
        if (!line)
            continue;
        when.set_caption(line->text);
        action.set_caption(line->day ? "清除当天" : "删除");
        if (!line->day) {
            const Visit& visit = *line->visit;
            entry.set_caption(visit.title.empty() ? visit.address : visit.title + "  -  " + visit.address);
            entry.set_tooltip(visit.address);
        }
    }
    const int count = static_cast<int>(listing.lines.size());
    enable_page_buttons(
        main.get(主窗口::历史上一页), main.get(主窗口::历史下一页), listing.first, count, rows);
    // With 40 lines and first at 16 this reads page 2 of 3: 16 / 16 + 1, and (40 + 15) / 16
    // rounded down.
    main.get(主窗口::历史页码)
        .set_caption(count == 0 ? ""
                                : "第 " + std::to_string(listing.first / rows + 1) + " / "
                    + std::to_string((count + rows - 1) / rows) + " 页");
}

// The listing of each main window's page, for openers outside its handlers.
std::map<const Window*, std::function<void(int first)>>& relisters()
{
    static std::map<const Window*, std::function<void(int)>> by_window;
    return by_window;
}

void list(Window& main, History& history, Listing& listing, int first)
{
    listing.lines = history_lines(history, main.get(主窗口::历史搜索框).content());
    const int count = static_cast<int>(listing.lines.size());
    // Brings a start outside the list back in: with 32 lines left, 32 becomes 16; -16 becomes 0,
    // as does any start when there are no lines.
    listing.first = page_start(first, count, rows);
    auto& empty = main.get(主窗口::历史空白提示);
    empty.set_visible(count == 0);
    // Loading is tested first, so that the list is not called empty or unmatched while the store
    // is still being read.
    empty.set_caption(!history.loaded()                      ? "正在读取历史记录…"
            : main.get(主窗口::历史搜索框).content().empty() ? "还没有浏览过的网页"
                                                             : "没有找到相符的网页");
    show_rows(main, listing);
}

} // namespace

void declare_history_page(WindowDecl& decl)
{
    decl.add(on_page(picture_box(主窗口::历史顶部图, 0, 0, 1249, 52).background_colour(0xF5F7FA)));
    decl.add(label(主窗口::历史记录标题, 20, 14, 120, 24)
                 .in(主窗口::历史顶部图.name())
                 .caption("历史记录")
                 .font("微软雅黑")
                 .font_size(12));
    decl.add(edit(主窗口::历史搜索框, 300, 14, 380, 24)
                 .in(主窗口::历史顶部图.name())
                 .tooltip("搜索历史记录：标题或网址"));
    decl.add(
        button(主窗口::清除全部历史, 960, 13, 110, 26).in(主窗口::历史顶部图.name()).caption("清除全部历史"));
    decl.add(button(主窗口::关闭历史记录, 1150, 13, 80, 26).in(主窗口::历史顶部图.name()).caption("关闭"));
    // Rows start hidden and without captions, which show_rows supplies. The last one has its top
    // at 64 + 15 * 28 = 484.
    for (int row = 0; row < rows; ++row) {
        const int top = first_row_top + row * row_height;
        decl.add(on_page(label(主窗口::历史时间[row], 20, top + 5, 300, 18).visible(false)));
        decl.add(on_page(
            button(主窗口::历史条目[row], 330, top, 760, 26).style(ButtonStyle::Link).visible(false)));
        decl.add(on_page(button(主窗口::历史操作[row], 1110, top, 90, 24).visible(false)));
    }
    decl.add(on_page(label(主窗口::历史空白提示, 20, first_row_top + 5, 400, 18)));
    const int bottom = first_row_top + rows * row_height + 8;
    decl.add(on_page(button(主窗口::历史上一页, 20, bottom, 80, 26).caption("上一页")));
    decl.add(on_page(label(主窗口::历史页码, 110, bottom + 5, 120, 18).centred()));
    decl.add(on_page(button(主窗口::历史下一页, 240, bottom, 80, 26).caption("下一页")));
}

void bind_history_page(Window& main, Context& context)
{
    // Shared with handlers that outlive this call; list() changes it in place, so they all see the
    // current page.
    auto listing = std::make_shared<Listing>();
    History& history = context.services.history;
    auto relist = [&main, &history, listing](int first) { list(main, history, *listing, first); };
    relisters()[&main] = relist;

    main.get(主窗口::历史搜索框).on_content_changed = [relist] { relist(0); };
    main.get(主窗口::历史上一页).on_click = [relist, listing] { relist(listing->first - rows); };
    main.get(主窗口::历史下一页).on_click = [relist, listing] { relist(listing->first + rows); };
    // What is cleared from the history is cleared from the view's own steps and caches too.
    auto forget = [&main] { main.get(主窗口::青鸢浏览框).command(BrowserCommand::ForgetHistory); };
    main.get(主窗口::清除全部历史).on_click = [&history, relist, forget] {
        history.remove_between(
            std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        forget();
        relist(0);
    };
    main.get(主窗口::关闭历史记录).on_click = [&main] {
        auto& tabs = main.get(主窗口::浏览选择夹);
        // Browsing becomes current before the history page is hidden, so the page control is not
        // left on a hidden page.
        tabs.set_current_page(page::Browsing);
        tabs.set_page_hidden(page::History, true);
    };
    for (int row = 0; row < rows; ++row) {
        // Looked up at each click, not captured here, since a row holds another line after paging,
        // searching or deleting.
        auto line_of = [listing, row] { return line_at(listing->lines, listing->first, row); };
        main.get(主窗口::历史条目[row]).on_click = [&main, line_of] {
            const HistoryLine* line = line_of();
            if (!line || line->day)
                return;
            // Copied before navigating: a finished navigation can record a visit, and the visit
            // pointer is valid only until the history changes.
            const std::string address = line->visit->address;
            main.get(主窗口::浏览选择夹).set_current_page(page::Browsing);
            main.get(主窗口::青鸢浏览框).set_address(address);
        };
        main.get(主窗口::历史操作[row]).on_click = [&history, line_of, relist, listing, forget] {
            const HistoryLine* line = line_of();
            if (!line)
                return;
            // A heading clears by time, from its local midnight to the next, whatever the search
            // text; a visit's row removes by address.
            if (line->day)
                history.remove_between(line->day_start, next_day_start(line->day_start));
            else
                history.remove(line->visit->address);
            forget();
            // Keeps the user's place; if the last page has lost its only line, page_start falls
            // back to the page before.
            relist(listing->first);
        };
    }
}

void open_history_page(Window& main)
{
    // Opened first, because refresh_history_page does nothing while the page is hidden.
    open_side_page(main, page::History);
    auto& filter = main.get(主窗口::历史搜索框);
    if (!filter.content().empty())
        filter.set_content(""); // lists the page
    else
        refresh_history_page(main);
}

void refresh_history_page(Window& main)
{
    if (main.get(主窗口::浏览选择夹).page_hidden(page::History))
        return;
    if (auto found = relisters().find(&main); found != relisters().end())
        found->second(0);
}

} // namespace zeph::history
