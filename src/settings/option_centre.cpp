/*
 * Declares the option centre as a tree of controls and later wires its clicks. The frame brings
 * the section buttons and an inner tab; four more functions fill that tab's pages 0 to 3. One
 * table ties buttons, headings and page numbers together. Declaring comes before binding, since
 * binding looks the controls up by name in the window. Option boxes get their stored state and
 * click handling through browsing_options.h and the start-page group through start_page.h, so no
 * option value is kept here.
 */
#include "settings/option_centre.h"

#include "main_window_controls.h"
#include "pages.h"
#include "search/engines.h"
#include "settings/browsing_options.h"
#include "settings/default_browser_check.h"
#include "settings/start_page.h"

#include <array>

namespace zeph::settings {

namespace {

// A row's index is also its page number in 设置选择夹, so the row order must follow page_captions in
// declare_frame and the numbers 0 to 3 that the page functions pass to in(). Moving a row alone
// would make its button open another section's page.
struct SectionRow {
    ControlName<SuperButton> button;
    const char* caption;
    const char* label; // shown in 选项设置当前停留
    const char* icon;
};

// clang-format off
const std::array<SectionRow, 4> section_rows = { {
    // button               caption     label                  icon
    { 主窗口::通用设置按钮, "通用设置", "选项设置 - 通用设置", "settings/section_general.png" },
    { 主窗口::高级设置按钮, "高级设置", "选项设置 - 高级设置", "settings/section_advanced.png" },
    { 主窗口::实验室,       "其它设置", "选项设置 - 其它设置", "settings/section_lab.png" },
    { 主窗口::关于浏览器,   "关于我们", "关于浏览器",          "settings/section_about.png" },
} };
// clang-format on

constexpr const char* box_off = "settings/box_off.png";
constexpr const char* box_on = "settings/box_on.png";

// A check-style button drawn as a box with its caption.
Declare<ControlKind::SuperButton> box_button(
    ControlName<SuperButton> name, int left, int top, int width, int height)
{
    // Used for the four boxes of the general page; the advanced and other pages use plain check
    // boxes. BrowsingOptionRow holds a ControlName<Control>, so it can name either sort.
    return button(name, left, top, width, height)
        .style(ButtonStyle::Check)
        .picture(box_off)
        .checked_picture(box_on);
}

// For controls lying straight on the option-centre page. Those inside a band or group name that
// parent instead and are placed from its corner, as 图片框1 at 15, 7 is within the top band.
ControlDecl on_page(ControlDecl decl) { return decl.in(主窗口::浏览选择夹.name(), page::OptionCentre); }

void declare_frame(WindowDecl& decl)
{
    decl.add(on_page(picture_box(主窗口::设置顶部图, 0, 32, 1249, 48).picture("settings/top_band.png")));
    decl.add(picture_box(主窗口::图片框1, 15, 7, 32, 32)
                 .in(主窗口::设置顶部图.name())
                 .picture("settings/options_icon.png"));
    decl.add(label(主窗口::选项设置当前停留, 55, 11, 250, 24)
                 .in(主窗口::设置顶部图.name())
                 .caption(section_rows[0].label)
                 .font("微软雅黑")
                 .font_size(12));
    decl.add(
        button(主窗口::保存设置按钮, 1060, 11, 79, 24).in(主窗口::设置顶部图.name()).caption("保存并应用"));
    decl.add(
        button(主窗口::退出设置按钮, 1156, 11, 64, 24).in(主窗口::设置顶部图.name()).caption("退出设置"));
    decl.add(on_page(picture_box(主窗口::设置左侧图, 0, 80, 175, 500).picture("settings/left_band.png")));
    // The column starts right under the top band, 32 + 48 = 80, and steps by the button height:
    // 80, 130, 180, 230. The test `top == 80` thus holds for the first row alone, which marks the
    // section shown at the start; a new start value must change that test too.
    int top = 80;
    for (const SectionRow& row : section_rows) {
        decl.add(on_page(button(row.button, 0, top, 175, 50)
                             .caption(row.caption)
                             .picture(row.icon)
                             .style(ButtonStyle::Check)
                             .checked(top == 80)
                             .font("微软雅黑")
                             .font_size(11)));
        top += 50;
    }
    // With the tabs hidden, the section buttons move the user between pages, through
    // select_section.
    decl.add(on_page(pages(主窗口::设置选择夹, 185, 78, 756, 491)
                         .page_captions({ "通用设置", "高级设置", "其它设置", "关于我们" })
                         .current_page(0)
                         .tabs_visible(false)));
}

void declare_general_page(WindowDecl& decl)
{
    decl.add(
        group(主窗口::设置主页, 24, 27, 620, 100).in(主窗口::设置选择夹.name(), 0).caption(" 设置主页 "));
    declare_start_page_group(decl);

    decl.add(group(主窗口::分组框7, 24, 134, 620, 69).in(主窗口::设置选择夹.name(), 0).caption(" 搜索引擎 "));
    decl.add(
        label(主窗口::透明标签1, 28, 29, 120, 24).in(主窗口::分组框7.name()).caption("设置默认搜索引擎："));
    // Each button is 80 wide with a gap of 7, hence the step of 87. Five fit the group's width of
    // 620, the fifth running from 502 to 582; a sixth row in engine_rows would end at 669, past
    // the edge.
    int left = 154;
    for (const search::EngineRow& row : search::engine_rows) {
        decl.add(button(row.option_button, left, 29, 80, 24)
                     .in(主窗口::分组框7.name())
                     .caption(row.caption)
                     .style(ButtonStyle::Check)
                     .picture("settings/choice_off.png")
                     .checked_picture("settings/choice_on.png"));
        left += 87;
    }

    // GPS is the kept option allow_location, while GPS1 is listed in unavailable_rows and is
    // greyed when the options are bound.
    decl.add(
        group(主窗口::分组框2, 24, 213, 620, 218).in(主窗口::设置选择夹.name(), 0).caption(" 用户隐私设置 "));
    decl.add(box_button(主窗口::GPS, 22, 30, 194, 24)
                 .in(主窗口::分组框2.name())
                 .caption("授权我们获取您的位置信息"));
    decl.add(label(主窗口::透明标签6, 259, 31, 317, 24)
                 .in(主窗口::分组框2.name())
                 .caption("帮助我们为您推送最新的天气情况，新闻资讯内容。"));
    decl.add(box_button(主窗口::GPS1, 22, 68, 338, 24)
                 .in(主窗口::分组框2.name())
                 .caption("允许我们统计并搜集您对本软件各个功能的使用情况"));
    decl.add(
        label(主窗口::透明标签11, 402, 69, 112, 24).in(主窗口::分组框2.name()).caption("有助于我们改进产品"));
    decl.add(
        label(主窗口::透明标签12, 32, 108, 112, 30).in(主窗口::分组框2.name()).caption("登录习惯调节："));
    // The login habit: the start state shows the saved one; the accounts part binds the clicks.
    decl.add(box_button(主窗口::关闭但不注销, 23, 146, 249, 24)
                 .in(主窗口::分组框2.name())
                 .caption("关闭用户中心时，不注销已登录用户"));
    decl.add(box_button(主窗口::关闭并注销, 23, 177, 236, 24)
                 .in(主窗口::分组框2.name())
                 .caption("关闭用户中心时，注销已登录用户"));
}

// Indents are typed spaces and line ends are \r\n, so the label that shows it is declared
// multiline.
const char* const mail_notice
    = "      本功能仅用于本软件，方便用户给我们反馈建议或意见时使用我们提供给浏览器的邮件帐号"
      "发送到我们的业务部。\r\n\r\n"
      "      开启后： \r\n"
      "      如果遭到360安全卫士或电脑管家等安全类软件拦截，请点击【信任】；\r\n"
      "      或者暂时退出安全软件。";

// No box gets a state here, because bind_browsing_options later shows what is stored. 插件5, 插件6 and
// 插件8 are kept options; 插件4 and 插件7 are among the unavailable ones. Giving an option another
// control means changing its row in browsing_options.h as well.
void declare_advanced_page(WindowDecl& decl)
{
    decl.add(
        group(主窗口::分组框4, 24, 27, 620, 159).in(主窗口::设置选择夹.name(), 1).caption(" 隐私与安全 "));
    decl.add(check_box(主窗口::插件4, 44, 32, 174, 20)
                 .in(主窗口::分组框4.name())
                 .caption("检测服务器证书吊销状态"));
    decl.add(
        check_box(主窗口::插件5, 44, 64, 150, 20).in(主窗口::分组框4.name()).caption("保存历史和浏览痕迹"));
    decl.add(check_box(主窗口::插件7, 44, 96, 262, 20)
                 .in(主窗口::分组框4.name())
                 .caption("允许软件自动上传用户常用功能统计数据"));
    decl.add(label(主窗口::透明标签9, 63, 124, 448, 24)
                 .in(主窗口::分组框4.name())
                 .caption("根据本软件的使用协议上传统计数据，以便于我们下次更新时修改！")
                 .disabled());

    decl.add(
        group(主窗口::分组框5, 24, 193, 620, 176).in(主窗口::设置选择夹.name(), 1).caption(" 其它设置 "));
    decl.add(check_box(主窗口::插件6, 44, 32, 182, 20)
                 .in(主窗口::分组框5.name())
                 .caption("开启邮件发送功能【安全】"));
    decl.add(label(主窗口::透明标签8, 66, 59, 451, 110)
                 .in(主窗口::分组框5.name())
                 .caption(mail_notice)
                 .multiline()
                 .disabled());

    decl.add(group(主窗口::分组框8, 24, 374, 620, 79).in(主窗口::设置选择夹.name(), 1).caption(" 默认设置 "));
    decl.add(check_box(主窗口::插件8, 44, 36, 208, 20)
                 .in(主窗口::分组框8.name())
                 .caption("启动时检查是否为默认浏览器"));
    decl.add(
        button(主窗口::超级按钮5, 259, 28, 113, 35).in(主窗口::分组框8.name()).caption("设为默认浏览器"));
}

void declare_other_page(WindowDecl& decl)
{
    decl.add(
        group(主窗口::分组框6, 24, 27, 620, 140).in(主窗口::设置选择夹.name(), 2).caption(" 实验室新功能 "));
    decl.add(check_box(主窗口::实验室功能选择框4, 44, 34, 134, 20)
                 .in(主窗口::分组框6.name())
                 .caption("启用信息推荐功能"));
    decl.add(check_box(主窗口::实验室功能选择框2, 44, 68, 262, 20)
                 .in(主窗口::分组框6.name())
                 .caption("允许登录浏览器后的用户修改浏览器名称"));
    decl.add(check_box(主窗口::实验室功能选择框3, 44, 103, 206, 20)
                 .in(主窗口::分组框6.name())
                 .caption("退出浏览器时自动清理缓存文件"));

    decl.add(group(主窗口::分组框9, 24, 175, 620, 79).in(主窗口::设置选择夹.name(), 2).caption(" 安全中心 "));
    decl.add(check_box(主窗口::实验室功能选择框8, 44, 34, 296, 20)
                 .in(主窗口::分组框9.name())
                 .caption("允许安全中心后台进程实时监测并保护网购安全")
                 .checked()
                 .disabled());

    decl.add(
        group(主窗口::分组框10, 24, 265, 620, 71).in(主窗口::设置选择夹.name(), 2).caption(" 视频加速渲染 "));
    // The caption speaks of an engine, but the option behind this box is hardware_acceleration,
    // off by default.
    decl.add(check_box(主窗口::实验室功能选择框5, 44, 34, 148, 20)
                 .in(主窗口::分组框10.name())
                 .caption("开启M-Z7内核引擎"));

    decl.add(group(主窗口::分组框11, 24, 350, 620, 79)
                 .in(主窗口::设置选择夹.name(), 2)
                 .caption(" Internet 属性 "));
    decl.add(button(主窗口::打开Internet选项, 45, 32, 120, 30)
                 .in(主窗口::分组框11.name())
                 .caption("打开Internet选项"));
    decl.add(label(主窗口::透明标签10, 176, 40, 424, 24)
                 .in(主窗口::分组框11.name())
                 .caption("需要调用您的 Internet Explorer 属性设置功能")
                 .disabled());
}

void declare_about_page(WindowDecl& decl)
{
    auto about = [](ControlDecl d) { return d.in(主窗口::设置选择夹.name(), 3); };
    decl.add(about(picture_box(主窗口::图片框3, 40, 66, 78, 78).picture("settings/product_logo.png")));
    decl.add(about(picture_box(主窗口::图片框4, 152, 60, 350, 90).picture("settings/product_name.png")));
    decl.add(about(splitter(主窗口::分隔条4, 40, 165, 580, 1).background_colour(0xD6DBE1)));
    decl.add(about(label(主窗口::版本标签1, 40, 180, 204, 24).caption("内核版本：M-Z7 3.2.8280")));
    // Built from program_version, so it follows that constant, while the engine version above is
    // fixed text.
    decl.add(about(
        label(主窗口::版本标签2, 40, 216, 204, 24).caption(std::string("当前版本：") + program_version)));
    decl.add(
        about(button(主窗口::检查更新按钮, 496, 186, 124, 49).caption("检查更新").tooltip("联机更新或升级")));
    decl.add(about(label(主窗口::查询更新信息, 42, 265, 574, 24)));
    decl.add(about(label(主窗口::更新日期标签, 35, 340, 184, 21).caption("更新日期 ：2016年10月06日")));
    decl.add(about(button(主窗口::官方网站, 35, 375, 64, 20)
                       .caption("官方网站")
                       .tooltip("联机更新或升级")
                       .style(ButtonStyle::Link)));
    decl.add(about(splitter(主窗口::分隔条3, 101, 375, 1, 18).background_colour(0xD6DBE1)));
    decl.add(about(button(主窗口::载入协议, 107, 375, 109, 20)
                       .caption("用户最终许可协议")
                       .tooltip("联机更新或升级")
                       .style(ButtonStyle::Link)));
    decl.add(about(picture_box(主窗口::图片框2, 34, 405, 362, 25).picture("settings/about_strip.png")));
}

} // namespace

// The frame goes first because it declares 设置选择夹, which the other four name as parent.
void declare_option_centre(WindowDecl& decl)
{
    declare_frame(decl);
    declare_general_page(decl);
    declare_advanced_page(decl);
    declare_other_page(decl);
    declare_about_page(decl);
}

// `section` indexes the table unchecked, so it must be 0 to 3. All four buttons are set again, the
// clicked one too, which leaves exactly one checked even when the section already shown is
// clicked.
void select_section(Window& main, int section)
{
    main.get(主窗口::选项设置当前停留).set_caption(section_rows[section].label);
    main.get(主窗口::设置选择夹).set_current_page(section);
    for (int row = 0; row < static_cast<int>(section_rows.size()); ++row)
        main.get(section_rows[row].button).set_checked(row == section);
}

// Takes the engine's settings from the stored options, not from the boxes, so a click that could
// not be written is not applied here either.
void save_and_apply(Window& main, Context& context)
{
    // Every box is stored when clicked; this applies them once more and says how they stand.
    context.desktop.backend().apply_engine_options(engine_options(context));
    context.desktop.message_box(options_summary(main, context), MessageInformation, "提示");
}

// Nothing is rolled back on leaving, since clicks on the kept options were stored as they
// happened.
void leave_option_centre(Window& main)
{
    auto& tabs = main.get(主窗口::浏览选择夹);
    tabs.set_page_hidden(page::OptionCentre, true);
    tabs.set_current_page(page::Browsing);
}

void bind_option_centre(Window& main, Context& context)
{
    // `row` is captured by value so that each handler keeps its own number after the loop; `main`
    // and `context` are held by reference and must outlive the handlers.
    for (int row = 0; row < static_cast<int>(section_rows.size()); ++row)
        main.get(section_rows[row].button).on_click = [&main, row] { select_section(main, row); };
    main.get(主窗口::保存设置按钮).on_click = [&main, &context] { save_and_apply(main, context); };
    main.get(主窗口::退出设置按钮).on_click = [&main] { leave_option_centre(main); };
    bind_start_page_group(main, context);
    bind_browsing_options(main, context);
    main.get(主窗口::超级按钮5).on_click = [&context] { make_default_browser(context); };
}

} // namespace zeph::settings
