/*
 * Lays out the report page, wires its buttons and fills it in for the address on screen. A refresh
 * runs apply_verdict, which takes the address and connection from the browser view, has page_facts
 * settle the state and verdict_for pick the texts, and hands those to write_verdict. The line
 * about the matched table row is worked out separately, by matched_row_line. The labels hold the
 * result; no copy of the last verdict is kept.
 */
#include "siteinfo/security_centre.h"

#include "main_window_controls.h"
#include "pages.h"
#include "siteinfo/certification_list.h"
#include "siteinfo/certification_list_window.h"
#include "siteinfo/host_match.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/page_state.h"
#include "toolkit/controls.h"

namespace zeph::siteinfo {

namespace {

constexpr const char* yahei = "微软雅黑";
constexpr const char* song = "宋体";

// Ties a control to this page of the tab control. The kind K is kept in the return type, so
// callers can go on chaining setters, as text(...).bold() does.
template <ControlKind K> Declare<K> on_page(Declare<K> decl)
{
    return std::move(decl.in(主窗口::浏览选择夹.name(), page::SecurityCentre));
}

Declare<ControlKind::Label> text(
    ControlName<Label> name, int left, int top, int width, int height, const char* caption, int size = 11)
{
    return on_page(label(name, left, top, width, height).caption(caption).font(yahei).font_size(size));
}

} // namespace

void declare_security_centre(WindowDecl& decl)
{
    // The captions given here are only starting text: write_verdict replaces the heading, summary
    // and four values, and apply_verdict fills the matched-row line, which starts out blank.
    decl.add({
        on_page(picture_box(主窗口::顶部图片, 0, 33, 1200, 165)),
        text(主窗口::窗口名称, 15, 38, 202, 22, "安全中心 - 实时防护【已开启】", 10),
        on_page(button(主窗口::关闭, 1205, 33, 40, 165).caption("<").tooltip("隐藏安全中心").font(song)),
        text(主窗口::监测状态, 43, 82, 469, 45, "监测状态：安全", 22).bold(),
        text(主窗口::状态说明, 44, 141, 459, 22, "正在为您保驾护航"),
        text(主窗口::透明标签19, 20, 217, 136, 22, "实时监测报告", 12).bold(),
        on_page(button(主窗口::刷新监测, 1049, 236, 152, 49)
                    .caption("刷新报告")
                    .tooltip("重新鉴定“当前浏览页”")
                    .font(yahei)
                    .font_size(11)),
        text(主窗口::透明标签18, 18, 261, 143, 22, "安全防护信息："),
        on_page(picture_box(主窗口::图片框6, 61, 302, 23, 23).picture("siteinfo/shield_alert.png")),
        text(主窗口::监视信息1, 81, 301, 64, 24, "目标来源"),
        text(主窗口::攻击来源, 158, 301, 505, 24, ""),
        on_page(picture_box(主窗口::图片框5, 63, 342, 18, 18).picture("siteinfo/question.png")),
        text(主窗口::监视信息3, 81, 339, 64, 24, "可疑行为"),
        text(主窗口::具体行为, 160, 341, 505, 24, ""),
        text(主窗口::监视信息2, 41, 398, 103, 24, "自我防护"),
        text(主窗口::自我防护, 160, 399, 321, 24, "已阻止浏览器访问"),
        text(主窗口::透明标签16, 41, 449, 120, 22, "网页挂马检测："),
        text(主窗口::自我防护1, 160, 449, 865, 24, ""),
        text(主窗口::透明标签15, 41, 495, 120, 22, "网购保护："),
        text(主窗口::自我防护2, 161, 495, 321, 24, "已开启保护"),
        // Why the page reads as it does: the table row its address matched, if any.
        text(主窗口::匹配行, 41, 541, 1000, 24, ""),
        on_page(button(主窗口::认证网站列表, 1049, 297, 152, 36)
                    .caption("认证网站列表")
                    .tooltip("查看全部认证网站及其主办单位、备案号")
                    .font(yahei)
                    .font_size(11)),
    });
}

void bind_security_centre(Window& main, Context& context)
{
    // The handlers hold references, not copies, so both the window and the context must outlive
    // the buttons' use of them.
    main.get(主窗口::刷新监测).on_click = [&main, &context] { apply_verdict(main, context); };
    main.get(主窗口::认证网站列表).on_click = [&context] { open_certification_list(context); };
    main.get(主窗口::关闭).on_click = [&main] {
        auto& pages = main.get(主窗口::浏览选择夹);
        // Browsing is made current first, so the page hidden next is no longer the one on show.
        pages.set_current_page(page::Browsing);
        pages.set_page_hidden(page::SecurityCentre, true);
    };
}

std::string matched_row_line(std::string_view address, unsigned certificate_problems)
{
    const NameplateRow* row = find_nameplate_row(address);
    if (!row)
        return "匹配：无（该网址不在认证网站列表中）";
    // The row number is the pointer's distance from the start of the table plus one: the third row
    // is 2 away and reads as 3. This holds only while the lookup returns a pointer into
    // nameplate_table() itself, not to a copy.
    std::string line = matched_row_text(*row, static_cast<int>(row - nameplate_table().data()) + 1);
    if (certificate_problems)
        line += "（证书有问题，不予认证）";
    return line;
}

void write_verdict(Window& main, Desktop& desktop, const VerdictTexts& verdict)
{
    // All seven parts are written on every call, so nothing of the previous page's verdict stays
    // beside the new one.
    main.get(主窗口::监测状态).set_caption(verdict.heading);
    main.get(主窗口::顶部图片).set_picture(desktop.resource(verdict.banner));
    main.get(主窗口::状态说明).set_caption(verdict.summary);
    main.get(主窗口::攻击来源).set_caption(verdict.source);
    main.get(主窗口::具体行为).set_caption(verdict.behaviour);
    main.get(主窗口::自我防护).set_caption(verdict.self_protection);
    main.get(主窗口::自我防护1).set_caption(verdict.trojan_check);
}

void apply_verdict(Window& main, Context& context)
{
    const auto& view = main.get(主窗口::青鸢浏览框);
    const PageFacts facts = page_facts(view);
    main.get(主窗口::匹配行).set_caption(matched_row_line(view.address(), view.connection().problems));
    // The state alone does not settle the texts: a listed row with the globe badge, over https
    // without certificate problems, is NotCertified but gets the medium-risk verdict instead of
    // the one for unlisted sites.
    write_verdict(main, context.desktop, verdict_for(facts));
}

void show_security_centre(Window& main) { open_side_page(main, page::SecurityCentre); }

} // namespace zeph::siteinfo
