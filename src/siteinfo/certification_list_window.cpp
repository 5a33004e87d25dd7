/*
 * Builds the window that lists nameplate entries twelve to a page, with a filter box and paging
 * buttons. The controls are declared once as fixed row slots, and paging or filtering only changes
 * what those slots show. The handlers share one ListState: typing replaces its entries and returns
 * to the first page, the paging buttons move its page number, and both then redraw through
 * show_page. Registration ties the declaration and the handlers to the window's name, by which the
 * window is later found or loaded.
 */
#include "siteinfo/certification_list_window.h"

#include "main_window_controls.h"
#include "pages.h"
#include "siteinfo/certification_list.h"
#include "toolkit/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace zeph::siteinfo {

namespace {

constexpr int row_top = 80;
// A row's label is two less than this, which leaves a gap before the next row.
constexpr int row_pitch = 40;

WindowDecl declare_list()
{
    WindowDecl decl = window(certification_list_window, 820, 610)
                          .caption("认证网站列表")
                          .icon("sitecard/card64.png")
                          .background_colour(0xFFFFFF);
    decl.add({
        label(认证网站列表窗口::筛选说明, 20, 18, 50, 22).caption("筛选：").font("微软雅黑"),
        edit(认证网站列表窗口::筛选框, 70, 14, 360, 28).font("微软雅黑"),
        label(认证网站列表窗口::表格版本, 450, 18, 350, 22).font("微软雅黑").text_colour(0x666666),
        label(认证网站列表窗口::列表条数, 20, 50, 500, 22).font("微软雅黑").text_colour(0x666666),
    });
    for (int slot = 0; slot < certification_rows_per_page; ++slot) {
        const int top = row_top + slot * row_pitch;
        decl.add(label(认证网站列表窗口::列表行[slot], 20, top, 660, row_pitch - 2)
                     .multiline()
                     .font("微软雅黑")
                     .text_colour(0x333333));
        // Starts hidden; show_page reveals it for entries that have a filing number.
        decl.add(button(认证网站列表窗口::备案查询[slot], 690, top + 8, 110, 22)
                     .caption("备案查询")
                     .tooltip("到工业和信息化部的备案系统核对备案号")
                     .style(ButtonStyle::Link)
                     .visible(false));
    }
    // With 12 rows this is 80 + 12 * 40 + 12 = 572, so the 30-high paging buttons end at 602,
    // inside the window's 610. Changing the page size or the pitch means checking the window
    // height too.
    const int bottom = row_top + certification_rows_per_page * row_pitch + 12;
    decl.add({
        label(认证网站列表窗口::页码, 20, bottom + 4, 300, 22).font("微软雅黑").text_colour(0x666666),
        button(认证网站列表窗口::上一页, 580, bottom, 100, 30).caption("上一页"),
        button(认证网站列表窗口::下一页, 700, bottom, 100, 30).caption("下一页"),
    });
    return decl;
}

std::string entry_text(const CertificationEntry& entry)
{
    std::string text = "第 " + std::to_string(entry.number) + " 行　" + entry.name + "　【" + entry.badge
        + "】　" + entry.hosts;
    // The filing number appears only along with an organiser; an entry without one stays on a
    // single line.
    if (!entry.organiser.empty()) {
        text += "\n主办单位：" + entry.organiser + "　备案号："
            + (entry.filing.empty() ? std::string("未查询到备案信息") : entry.filing);
    }
    return text;
}

// What the window shows now; lives as long as the window's handlers.
struct ListState {
    // Points into the list behind certification_entries(), which is made once, so the pointers
    // stay good between filterings.
    std::vector<const CertificationEntry*> shown;
    // Counted from 0; show_page adds one for display.
    int page = 0;

    int page_count() const
    {
        // Rounds up: 25 entries give (25 + 11) / 12 = 3 pages. An empty result still counts as one
        // page, so the page text reads 1 / 1 and the clamp in the next-page handler never goes
        // below 0.
        return std::max(1,
            static_cast<int>((shown.size() + certification_rows_per_page - 1) / certification_rows_per_page));
    }
    const CertificationEntry* at(int slot) const
    {
        // On page 2, slot 0 is index 24; with 25 entries, slot 1 is past the end and gives
        // nullptr, which blanks that row.
        const size_t index = static_cast<size_t>(page) * certification_rows_per_page + slot;
        return index < shown.size() ? shown[index] : nullptr;
    }
};

void show_page(Window& list, const ListState& state)
{
    const size_t total = certification_entries().size();
    list.get(认证网站列表窗口::列表条数)
        .set_caption(state.shown.empty() ? "没有匹配的行（共 " + std::to_string(total) + " 行）"
                : state.shown.size() == total ? "共 " + std::to_string(total) + " 行"
                                              : "筛选出 " + std::to_string(state.shown.size()) + " 行（共 "
                    + std::to_string(total) + " 行）");
    // Visits every slot, including unused ones, so that a short last page leaves no rows from the
    // page before.
    for (int slot = 0; slot < certification_rows_per_page; ++slot) {
        const CertificationEntry* entry = state.at(slot);
        auto& row = list.get(认证网站列表窗口::列表行[slot]);
        row.set_caption(entry ? entry_text(*entry) : "");
        row.set_visible(entry != nullptr);
        list.get(认证网站列表窗口::备案查询[slot]).set_visible(entry && !entry->filing.empty());
    }
    list.get(认证网站列表窗口::页码)
        .set_caption(
            "第 " + std::to_string(state.page + 1) + " / " + std::to_string(state.page_count()) + " 页");
    list.get(认证网站列表窗口::上一页).set_disabled(state.page == 0);
    list.get(认证网站列表窗口::下一页).set_disabled(state.page + 1 >= state.page_count());
}

void open_filing_lookup(Context& context)
{
    Window* main = context.main_window();
    if (!main)
        return;
    main->get(主窗口::青鸢浏览框).set_address(filing_lookup_address);
    main->get(主窗口::浏览选择夹).set_current_page(page::Browsing);
}

void bind_list(Window& list, Context& context)
{
    auto state = std::make_shared<ListState>();
    auto refilter = [&list, state] {
        state->shown = filter_entries(certification_entries(), list.get(认证网站列表窗口::筛选框).content());
        // The old page may lie past the end of a shorter result.
        state->page = 0;
        show_page(list, *state);
    };
    list.on_created = [&list, refilter] {
        list.get(认证网站列表窗口::表格版本)
            .set_caption(std::string("表格版本：") + program_version + "，" + table_revised + " 修订");
        refilter();
    };
    list.get(认证网站列表窗口::筛选框).on_content_changed = refilter;
    list.get(认证网站列表窗口::上一页).on_click = [&list, state] {
        state->page = std::max(0, state->page - 1);
        show_page(list, *state);
    };
    list.get(认证网站列表窗口::下一页).on_click = [&list, state] {
        state->page = std::min(state->page_count() - 1, state->page + 1);
        show_page(list, *state);
    };
    // One action serves every slot, because the lookup address carries no filing number.
    for (int slot = 0; slot < certification_rows_per_page; ++slot)
        list.get(认证网站列表窗口::备案查询[slot]).on_click = [&context] { open_filing_lookup(context); };
}

} // namespace

void register_certification_list_window(Desktop& desktop, Context& context)
{
    // The handlers keep a reference to the context, so it must outlive them.
    desktop.register_window(
        certification_list_window, { declare_list, [&context](Window& list) { bind_list(list, context); } });
}

void open_certification_list(Context& context)
{
    Window* open = context.desktop.find_window(certification_list_window);
    if (open)
        return;
    context.desktop.load_window(certification_list_window);
}

} // namespace zeph::siteinfo
