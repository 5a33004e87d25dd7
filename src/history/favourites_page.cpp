/*
 * Shows the favourites as a paged list of rows with an editor above it, and keeps the star at the
 * address bar in step. Each bound window has one Listing, shared by its button handlers and,
 * through pages_by_window, by callers that only hold the window. Handlers change History first and
 * then relist, which rebuilds the lines, fills the fixed row controls and refreshes the editor and
 * the star. Binding fills no rows: they stay hidden until the page is opened or refreshed.
 */
#include "history/favourites_page.h"

#include "history/bookmark_file.h"
#include "history/paging.h"
#include "main_window_controls.h"
#include "pages.h"
#include "toolkit/controls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace zeph::history {

namespace {

constexpr int rows = 14;
constexpr int row_height = 28;
constexpr int first_row_top = 100;

ControlDecl on_page(ControlDecl decl) { return decl.in(主窗口::浏览选择夹.name(), page::Favourites); }

// Lines keep ids rather than pointers, so a click looks the favourite up afresh. A heading's 0
// must find nothing in History, since list() tells headings from entries by that lookup.
struct FavouriteLine {
    std::string folder; // a folder's heading when favourite is 0
    std::int64_t favourite = 0;
};

struct Listing {
    std::vector<FavouriteLine> lines;
    // Index into lines of the page's top row, counting headings as well as entries.
    int first = 0;
    std::int64_t editing = 0; // the favourite in the editor, 0 for none
};

// Each main window's listing and how to list it again, for openers outside its handlers.
struct Page {
    std::shared_ptr<Listing> listing;
    std::function<void(int first)> relist;
};

// Reached through a function so that the map exists from the first call on. A window has no entry
// until bind_favourites_page has run for it.
std::map<const Window*, Page>& pages_by_window()
{
    static std::map<const Window*, Page> by_window;
    return by_window;
}

// The top level first, then folders by name; entries in the order added.
std::vector<FavouriteLine> favourite_lines(const History& history)
{
    std::vector<const Favourite*> sorted;
    for (const Favourite& f : history.favourites())
        sorted.push_back(&f);
    // The empty folder compares less than any name, which puts the top level first. The sort has
    // to be stable, or entries of one folder would lose the order History gives them.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const Favourite* a, const Favourite* b) { return a->folder < b->folder; });
    std::vector<FavouriteLine> lines;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // A heading goes in wherever the folder differs from the entry before. Folders "", "b",
        // "a", "b" sort to "", "a", "b", "b" and give six lines: entry, heading a, entry, heading
        // b, entry, entry. Testing i == 0 first keeps sorted[i - 1] in range.
        if (!sorted[i]->folder.empty() && (i == 0 || sorted[i - 1]->folder != sorted[i]->folder))
            lines.push_back({ sorted[i]->folder, 0 });
        lines.push_back({ sorted[i]->folder, sorted[i]->id });
    }
    return lines;
}

// An id of 0, or one whose favourite is gone, empties the fields and disables them. Since list()
// ends here too, turning a page puts the stored values back over text typed but not saved.
void show_editor(Window& main, const History& history, const Listing& listing)
{
    const Favourite* editing = history.favourite(listing.editing);
    main.get(主窗口::收藏名称).set_content(editing ? editing->name : "");
    main.get(主窗口::收藏文件夹).set_content(editing ? editing->folder : "");
    main.get(主窗口::收藏地址).set_caption(editing ? editing->address : "选择一项收藏来改名、移动或删除");
    const ControlName<Control> editor[]
        = { 主窗口::收藏名称, 主窗口::收藏文件夹, 主窗口::保存收藏, 主窗口::删除收藏 };
    for (ControlName<Control> name : editor)
        main.get(name).set_disabled(!editing);
}

// `first` is only a wish: callers pass it less or plus a page, or unchanged after a deletion, and
// leave it to page_start to settle the line really used. The settled value is stored, because the
// row handlers and the next page turn count from it.
void list(Window& main, Context& context, Listing& listing, int first)
{
    History& history = context.services.history;
    listing.lines = favourite_lines(history);
    const int count = static_cast<int>(listing.lines.size());
    listing.first = page_start(first, count, rows);
    for (int row = 0; row < rows; ++row) {
        // Null when the page has fewer lines than rows; such a row has all three of its controls
        // hidden below. The controls are reused from page to page, so visibility is set both ways
        // each time.
        const FavouriteLine* line = line_at(listing.lines, listing.first, row);
        const Favourite* favourite = line ? history.favourite(line->favourite) : nullptr;
        auto& heading = main.get(主窗口::收藏夹名[row]);
        auto& entry = main.get(主窗口::收藏条目[row]);
        auto& edit = main.get(主窗口::收藏编辑[row]);
        heading.set_visible(line && !favourite);
        entry.set_visible(favourite != nullptr);
        edit.set_visible(favourite != nullptr);
        if (line && !favourite)
            heading.set_caption("📁 " + line->folder);
        if (favourite) {
            entry.set_caption(favourite->name);
            entry.set_tooltip(favourite->address);
            // Entries of the top level align with the headings at 20; those in a folder are
            // indented under theirs.
            entry.set_left(favourite->folder.empty() ? 20 : 44);
        }
    }
    auto& empty = main.get(主窗口::收藏空白提示);
    // The count is also 0 while History is still loading, so the caption tells that apart from
    // having no favourites.
    empty.set_visible(count == 0);
    empty.set_caption(
        history.loaded() ? "还没有收藏的网页：按 Ctrl+D 或点地址栏旁的星收藏当前网页" : "正在读取收藏夹…");
    enable_page_buttons(
        main.get(主窗口::收藏上一页), main.get(主窗口::收藏下一页), listing.first, count, rows);
    show_editor(main, history, listing);
    update_star(main, context);
}

void import_favourites(Window& main, Context& context, Listing& listing)
{
    std::string path
        = context.desktop.choose_file({ FileChoice::Purpose::Open, "导入收藏夹", {}, "网页文件", "*.htm*" });
    if (path.empty())
        return;
    ReadBookmarks read = read_bookmark_file(context.services.files.fs().read(path));
    History& history = context.services.history;
    int added = 0;
    for (const Favourite& f : read.favourites) {
        // Importing the same file twice adds nothing the second time.
        const Favourite* known = history.favourite_for(f.address);
        // An address already known under another folder is not skipped here.
        if (known && known->folder == f.folder)
            continue;
        std::int64_t id = history.add_favourite(f.name, f.address, f.folder);
        // add_favourite takes no date, so the one from the file is set in a second step, on a copy
        // that change_favourite stores. This relies on the id just returned being found. Without a
        // positive date in the file, the entry keeps what add_favourite gave it.
        if (f.added > 0) {
            Favourite kept = *history.favourite(id);
            kept.added = f.added;
            history.change_favourite(kept);
        }
        // Counts only entries handed to History. Of 12 links with 2 scripts and 3 already known in
        // their folders, the message reports 7 added and 2 left out.
        ++added;
    }
    list(main, context, listing, 0);
    std::string text = "导入了 " + std::to_string(added) + " 项收藏。";
    if (read.skipped > 0)
        text += "\n" + std::to_string(read.skipped) + " 项没有导入：没有网址，或是脚本。";
    context.desktop.message_box(text, MessageInformation, "导入收藏夹");
}

void export_favourites(Context& context)
{
    std::string path = context.desktop.choose_file(
        { FileChoice::Purpose::Save, "导出收藏夹", "收藏夹.html", "网页文件", "*.htm*" });
    if (path.empty())
        return;
    // Only a failed write is reported; a successful export ends without a message.
    if (!context.services.files.fs().write(path, write_bookmark_file(context.services.history.favourites())))
        context.desktop.message_box("无法写入 " + path + "，收藏夹没有导出。", MessageError, "导出收藏夹");
}

} // namespace

void declare_favourites_page(WindowDecl& decl)
{
    decl.add(on_page(picture_box(主窗口::收藏顶部图, 0, 0, 1249, 52).background_colour(0xF5F7FA)));
    decl.add(label(主窗口::收藏夹标题, 20, 14, 120, 24)
                 .in(主窗口::收藏顶部图.name())
                 .caption("收藏夹")
                 .font("微软雅黑")
                 .font_size(12));
    decl.add(
        button(主窗口::导入收藏夹, 850, 13, 100, 26).in(主窗口::收藏顶部图.name()).caption("导入收藏夹"));
    decl.add(
        button(主窗口::导出收藏夹, 960, 13, 100, 26).in(主窗口::收藏顶部图.name()).caption("导出收藏夹"));
    decl.add(button(主窗口::关闭收藏夹, 1150, 13, 80, 26).in(主窗口::收藏顶部图.name()).caption("关闭"));

    decl.add(on_page(label(主窗口::收藏名称标签, 20, 66, 48, 18).caption("名称：")));
    decl.add(on_page(edit(主窗口::收藏名称, 70, 62, 330, 24).disabled()));
    decl.add(on_page(label(主窗口::收藏文件夹标签, 416, 66, 60, 18).caption("文件夹：")));
    decl.add(
        on_page(edit(主窗口::收藏文件夹, 478, 62, 200, 24).disabled().tooltip("留空则放在收藏夹的最上层")));
    decl.add(on_page(button(主窗口::保存收藏, 690, 61, 70, 26).caption("保存").disabled()));
    decl.add(on_page(button(主窗口::删除收藏, 770, 61, 70, 26).caption("删除").disabled()));
    decl.add(on_page(label(主窗口::收藏地址, 856, 66, 380, 18).text_colour(0x6B7480)));
    // A heading and an entry share each row's place; list() shows at most one of them.
    for (int row = 0; row < rows; ++row) {
        const int top = first_row_top + row * row_height;
        decl.add(on_page(label(主窗口::收藏夹名[row], 20, top + 5, 600, 18).bold().visible(false)));
        decl.add(on_page(
            button(主窗口::收藏条目[row], 44, top, 1000, 26).style(ButtonStyle::Link).visible(false)));
        decl.add(on_page(button(主窗口::收藏编辑[row], 1110, top, 90, 24).caption("编辑").visible(false)));
    }
    decl.add(on_page(label(主窗口::收藏空白提示, 20, first_row_top + 5, 600, 18)));
    // Just below the last row: 100 + 14 * 28 + 8 = 500.
    const int bottom = first_row_top + rows * row_height + 8;
    decl.add(on_page(button(主窗口::收藏上一页, 20, bottom, 80, 26).caption("上一页")));
    decl.add(on_page(button(主窗口::收藏下一页, 110, bottom, 80, 26).caption("下一页")));
    // Not placed with on_page, since the star belongs beside the address bar and not to this page.
    // The position is only a start; update_star moves it.
    decl.add(button(主窗口::收藏本页, 910, 35, 24, 24)
                 .caption("☆")
                 .tooltip("收藏本页 (Ctrl+D)")
                 .style(ButtonStyle::Flat));
}

// The handlers hold `main`, `context` and History by reference, so these must outlive them. The
// listing is held by shared pointer, and the handlers and the map see the same one.
void bind_favourites_page(Window& main, Context& context)
{
    auto listing = std::make_shared<Listing>();
    History& history = context.services.history;
    auto relist = [&main, &context, listing](int first) { list(main, context, *listing, first); };
    pages_by_window()[&main] = { listing, relist };

    main.get(主窗口::收藏上一页).on_click = [relist, listing] { relist(listing->first - rows); };
    main.get(主窗口::收藏下一页).on_click = [relist, listing] { relist(listing->first + rows); };
    main.get(主窗口::导入收藏夹).on_click
        = [&main, &context, listing] { import_favourites(main, context, *listing); };
    main.get(主窗口::导出收藏夹).on_click = [&context] { export_favourites(context); };
    main.get(主窗口::关闭收藏夹).on_click = [&main] {
        auto& tabs = main.get(主窗口::浏览选择夹);
        // Switches away first, so that the page being hidden is no longer the current one.
        tabs.set_current_page(page::Browsing);
        tabs.set_page_hidden(page::Favourites, true);
    };
    main.get(主窗口::保存收藏).on_click = [&main, &history, relist, listing] {
        const Favourite* editing = history.favourite(listing->editing);
        if (!editing)
            return;
        Favourite changed = *editing;
        const std::string& name = main.get(主窗口::收藏名称).content();
        // A favourite is never saved from here without a name: an empty field stores the address
        // instead.
        changed.name = name.empty() ? changed.address : name;
        changed.folder = main.get(主窗口::收藏文件夹).content();
        history.change_favourite(changed);
        // Keeps the page's place in the list; an entry moved to another folder may now sort onto a
        // different page.
        relist(listing->first);
    };
    main.get(主窗口::删除收藏).on_click = [&history, relist, listing] {
        history.remove_favourite(listing->editing);
        // Cleared before relisting, whose show_editor then empties the fields.
        listing->editing = 0;
        relist(listing->first);
    };
    main.get(主窗口::收藏本页).on_click = [&main, &context] { favour_current_page(main, context); };
    for (int row = 0; row < rows; ++row) {
        auto id_of = [listing, row]() -> std::int64_t {
            const FavouriteLine* line = line_at(listing->lines, listing->first, row);
            return line ? line->favourite : 0;
        };
        main.get(主窗口::收藏条目[row]).on_click = [&main, &history, id_of] {
            const Favourite* favourite = history.favourite(id_of());
            if (!favourite)
                return;
            // Copied so that the calls below do not depend on the pointer into History.
            const std::string address = favourite->address;
            main.get(主窗口::浏览选择夹).set_current_page(page::Browsing);
            main.get(主窗口::青鸢浏览框).set_address(address);
        };
        main.get(主窗口::收藏编辑[row]).on_click = [&main, &history, id_of, listing] {
            listing->editing = id_of();
            show_editor(main, history, *listing);
        };
    }
}

// A hidden page is not relisted, as opening it does that anyway. A visible one keeps its place in
// the list.
void refresh_favourites_page(Window& main)
{
    if (main.get(主窗口::浏览选择夹).page_hidden(page::Favourites))
        return;
    if (auto found = pages_by_window().find(&main); found != pages_by_window().end())
        found->second.relist(found->second.listing->first);
}

void open_favourites_page(Window& main)
{
    // Has to come before the refresh, which returns early while the page is hidden.
    open_side_page(main, page::Favourites);
    refresh_favourites_page(main);
}

void favour_current_page(Window& main, Context& context)
{
    auto& view = main.get(主窗口::青鸢浏览框);
    const std::string address = view.address();
    if (address.empty() || view.showing_own_page())
        return;
    History& history = context.services.history;
    const Favourite* known = history.favourite_for(address);
    // A known address keeps its entry and folder and is only opened for editing. A new one goes to
    // the top level, named by its address when the page has no title.
    std::int64_t id = known
        ? known->id
        : history.add_favourite(view.title().empty() ? address : view.title(), address, "");
    // Set before the page opens, so that the refresh in open_favourites_page fills the editor with
    // it.
    if (auto found = pages_by_window().find(&main); found != pages_by_window().end())
        found->second.listing->editing = id;
    open_favourites_page(main);
}

void update_star(Window& main, Context& context)
{
    auto& star = main.get(主窗口::收藏本页);
    auto& bar = main.get(主窗口::地址栏);
    // Taken from the bar's present place and width: a bar at 100, 800 wide, puts a star 24 wide at
    // 874, two short of the bar's end.
    star.set_left(bar.left() + bar.width() - star.width() - 2);
    const bool favoured
        = context.services.history.favourite_for(main.get(主窗口::青鸢浏览框).address()) != nullptr;
    star.set_caption(favoured ? "★" : "☆");
    star.set_tooltip(favoured ? "已收藏：点击编辑 (Ctrl+D)" : "收藏本页 (Ctrl+D)");
}

} // namespace zeph::history
