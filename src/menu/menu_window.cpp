#include "menu/menu_window.h"

#include "accounts/account_strip.h"
#include "history/favourites_page.h"
#include "history/history_page.h"
#include "main_window_controls.h"
#include "pages.h"
#include "toolkit/popup.h"

#include <array>

namespace zeph::menu {

namespace {

constexpr int menu_width = 260;
// The last entries, 历史记录 and 收藏夹, came later: below the rest.
constexpr int menu_height = 437;
constexpr int line_colour = 0xD6DBE1;
// The menu's left edge 214 pixels left of the button's, its top 62 below it.
constexpr PopupAnchor under_menu_button { "主窗口", 主窗口::选项中心, -214, 62 };

struct Entry {
    ControlName<SuperButton> name;
    int top;
    const char* text;
    int trailing_spaces; // keep the text at the left of the entry
    const char* tooltip;
};

// clang-format off
constexpr std::array<Entry, 11> entries = { {
    // name               top  text          spaces tooltip
    { 菜单窗口::新建窗口, 35,  "+ 新建窗口", 29, "新建一个窗口" },
    { 菜单窗口::保存网页, 63,  "保存网页",   26, "保存当前网页" },
    { 菜单窗口::打印网页, 91,  "打 印",      31, "打印当前页面" },
    { 菜单窗口::安全中心, 122, "安全中心",   26, "访问安全中心" },
    { 菜单窗口::选项设置, 151, "选项设置",   26, "自定义您的选项设置" },
    { 菜单窗口::分享按钮, 180, "分享网页",   26, "通过二维码分享网页链接" },
    { 菜单窗口::帮助中心, 209, "帮助中心",   26, "帮助中心" },
    { 菜单窗口::官方网站, 240, "官方网站",   26, "访问我们官网" },
    { 菜单窗口::关于我们, 268, "关注我们",   26, "关注我们微信公众平台" },
    { 菜单窗口::历史记录, 381, "历史记录",   26, "查看浏览过的网页 (Ctrl+H)" },
    { 菜单窗口::收藏夹,   409, "收藏夹",     28, "查看和整理收藏的网页" },
} };
// clang-format on

// The publisher's account on its social-media platform, shown as a disabled entry.
constexpr const char* social_media_account = "微信公众号：青鸢浏览器";

WindowDecl declare_menu_window()
{
    WindowDecl decl = window("菜单窗口", menu_width, menu_height)
                          .caption("菜单")
                          .frame(Frame::None)
                          .background_colour(0xFFFFFF);
    decl.add({
        splitter(菜单窗口::左边框, 0, 0, 1, menu_height).background_colour(line_colour),
        splitter(菜单窗口::顶部边框, 0, 0, menu_width, 1).background_colour(line_colour),
        splitter(菜单窗口::右边框, menu_width - 1, 0, 1, menu_height).background_colour(line_colour),
        splitter(菜单窗口::底部边框, 0, menu_height - 1, menu_width, 1).background_colour(line_colour),
    });
    const std::pair<ControlName<PlainControl>, int> lines[]
        = { { 菜单窗口::分隔线1, 33 }, { 菜单窗口::分隔线2, 119 }, { 菜单窗口::分隔线3, 237 },
              { 菜单窗口::分隔线4, 324 }, { 菜单窗口::分隔线5, 380 } };
    for (const auto& [line, top] : lines)
        decl.add(splitter(line, 0, top, menu_width, 1).background_colour(line_colour));
    accounts::declare_account_strip(decl);
    for (const Entry& entry : entries) {
        std::string caption = std::string(entry.text) + std::string(entry.trailing_spaces, ' ');
        decl.add(button(entry.name, 0, entry.top, menu_width, 26)
                     .caption(caption)
                     .tooltip(entry.tooltip)
                     .style(ButtonStyle::MenuEntry));
    }
    decl.add(button(菜单窗口::超级按钮11, 0, 296, menu_width, 26)
                 .caption(std::string(social_media_account) + std::string(26, ' '))
                 .style(ButtonStyle::MenuEntry)
                 .disabled());
    decl.add(label(菜单窗口::版本, 52, 330, 150, 20).caption("当前版本").text_colour(0x8A94A3));
    decl.add(label(菜单窗口::版本号, 53, 354, 150, 20).caption(program_version).text_colour(0x8A94A3));
    return decl;
}

void bind_entries(Window& menu, Context& context)
{
    auto on = [&menu](ControlName<SuperButton> entry, std::function<void()> action) {
        menu.get(entry).on_click = std::move(action);
    };
    auto& desktop = context.desktop;
    auto view_command = [&context](BrowserCommand command) {
        if (Window* main = context.main_window())
            main->get(主窗口::青鸢浏览框).command(command);
    };
    auto open_page = [&menu, &context](int page) {
        if (Window* main = context.main_window())
            open_side_page(*main, page);
        context.desktop.destroy_window(menu);
    };

    // The program's own executable, whatever it is called now: a renamed copy still opens.
    on(菜单窗口::新建窗口,
        [&context] { context.services.process.start(context.services.process.running_executable()); });
    on(菜单窗口::保存网页, [view_command] { view_command(BrowserCommand::SaveAs); });
    on(菜单窗口::打印网页, [view_command, &menu, &desktop] {
        view_command(BrowserCommand::Print);
        desktop.destroy_window(menu);
    });
    on(菜单窗口::历史记录, [&menu, &context] {
        if (Window* main = context.main_window())
            history::open_history_page(*main);
        context.desktop.destroy_window(menu);
    });
    on(菜单窗口::收藏夹, [&menu, &context] {
        if (Window* main = context.main_window())
            history::open_favourites_page(*main);
        context.desktop.destroy_window(menu);
    });
    on(菜单窗口::安全中心, [open_page] { open_page(page::SecurityCentre); });
    on(菜单窗口::选项设置, [open_page] { open_page(page::OptionCentre); });
    on(菜单窗口::分享按钮, [&desktop] { desktop.load_window("分享窗口", Modality::Modal); });
    on(菜单窗口::官方网站, [&menu, &context] {
        context.desktop.destroy_window(menu);
        if (Window* main = context.main_window())
            main->get(主窗口::青鸢浏览框).set_address(context.services.settings.website);
    });
    on(菜单窗口::关于我们, [&desktop] { desktop.load_window("关注窗口", Modality::Modal); });
}

void bind_menu_window(Window& menu, Context& context)
{
    menu.on_created = [&menu, &context] { accounts::show_login_state(menu, context); };
    bind_popup(menu, under_menu_button);
    accounts::bind_account_strip(menu, context);
    bind_entries(menu, context);
}

} // namespace

WindowRecipe menu_window_recipe(Context& context)
{
    return { declare_menu_window, [&context](Window& menu) { bind_menu_window(menu, context); } };
}

} // namespace zeph::menu
