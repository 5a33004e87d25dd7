#include "settings/start_page.h"
#include "main_window_controls.h"

namespace zeph::settings {

namespace {

constexpr const char* not_saved_text = "主页设置未能保存，请检查程序目录是否可写。";
constexpr const char* not_saved_title = "保存失败";

// Two of the navigation sites take the publisher's affiliate code as the query "k".
std::string with_affiliate(const Settings& settings, const std::string& site)
{
    return site + "/?k" + settings.affiliate;
}

} // namespace

std::string start_page_address(const Settings& settings, int item)
{
    switch (item) {
    case 0:
        return settings.start_uc;
    case 1:
        return settings.start_360;
    case 2:
        return with_affiliate(settings, settings.start_qq);
    case 3:
        return settings.start_hao123;
    case 4:
        return with_affiliate(settings, settings.start_2345);
    }
    return {};
}

void declare_start_page_group(WindowDecl& decl)
{
    decl.add(
        label(主窗口::透明标签7, 28, 25, 141, 24).in(主窗口::设置主页.name()).caption("启动时打开的页面："));
    decl.add(combo(主窗口::主页设置, 180, 25, 268, 27)
                 .in(主窗口::设置主页.name())
                 .items({ "UC导航", "360网址安全导航", "QQ导航", "hao123导航", "2345网址导航", "自定义页面" })
                 .current_item(0));
    decl.add(edit(主窗口::地址采集栏, 181, 62, 264, 24).in(主窗口::设置主页.name()).visible(false));
    decl.add(button(主窗口::保存修改1, 454, 62, 75, 24)
                 .in(主窗口::设置主页.name())
                 .caption("保存修改")
                 .visible(false));
}

void bind_start_page_group(Window& main, Context& context)
{
    main.get(主窗口::主页设置).on_selection_changed = [&main, &context] { choose_start_page(main, context); };
    main.get(主窗口::地址采集栏).on_content_changed
        = [&main] { main.get(主窗口::保存修改1).set_visible(true); };
    main.get(主窗口::保存修改1).on_click = [&main, &context] { save_custom_address(main, context); };
}

void choose_start_page(Window& main, Context& context)
{
    int item = main.get(主窗口::主页设置).current_item();
    if (item == custom_item) {
        // The save button appears only once the address is edited.
        main.get(主窗口::地址采集栏).set_visible(true);
        return;
    }
    if (item < 0 || item > 4)
        return;
    main.get(主窗口::地址采集栏).set_visible(false);
    main.get(主窗口::保存修改1).set_visible(false);
    // home.inf stays: once the custom choice exists it is shown at every start.
    if (!context.services.files.write_text(
            start_address_file, start_page_address(context.services.settings, item))) {
        context.desktop.message_box(not_saved_text, MessageError, not_saved_title);
        return;
    }
    context.desktop.message_box("主页修改成功，已保存您的修改！", MessageOk, "修改信息");
}

void save_custom_address(Window& main, Context& context)
{
    // Stored as typed: no check, no trimming, no scheme added.
    std::string address = main.get(主窗口::地址采集栏).content();
    auto& files = context.services.files;
    // home.htl first: a custom mark without the address it names would mislead the next start.
    if (!files.write_text(start_address_file, address) || !files.write_text(custom_address_file, address)) {
        context.desktop.message_box(not_saved_text, MessageError, not_saved_title);
        return;
    }
    context.desktop.message_box("您已将默认主页自定义为：" + address, MessageInformation, "修改成功");
}

void restore_start_page_choice(Window& main, Context& context)
{
    auto& files = context.services.files;
    if (!files.exists(custom_address_file))
        return;
    main.get(主窗口::主页设置).set_current_item(custom_item);
    main.get(主窗口::地址采集栏).set_visible(true);
    main.get(主窗口::地址采集栏).set_content(files.read_text(custom_address_file));
    main.get(主窗口::保存修改1).set_visible(true);
}

} // namespace zeph::settings
