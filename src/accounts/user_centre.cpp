#include "accounts/user_centre.h"

#include "accounts/account_store.h"
#include "accounts/pictures.h"
#include "main_window_controls.h"
#include "pages.h"

namespace zeph::accounts {

namespace {

ControlDecl on_page(ControlDecl decl) { return decl.in(主窗口::浏览选择夹.name(), page::UserCentre); }

void show_habit(Window& main, bool keep)
{
    main.get(主窗口::关闭但不注销).set_checked(keep);
    main.get(主窗口::关闭并注销).set_checked(!keep);
}

} // namespace

void declare_user_centre(WindowDecl& decl)
{
    decl.add(
        button(主窗口::用户头像, 8, 0, 60, 62).picture(picture::top_bar_avatar).style(ButtonStyle::Flat));
    decl.add({
        on_page(picture_box(主窗口::用户头像框, 60, 48, 64, 64).picture(picture::default_avatar)),
        on_page(label(主窗口::透明标签2, 146, 50, 76, 26).caption("用户昵称：")),
        // A placeholder title that nothing replaces; the nickname shows in the menu.
        on_page(button(主窗口::用户昵称按钮, 222, 48, 180, 28)
                    .caption("青鸢安全浏览器")
                    .tooltip("您的身份是：")
                    .style(ButtonStyle::Link)),
        on_page(picture_button(主窗口::VIP按钮, 408, 53, 36, 18).picture(picture::vip).tooltip("VIP用户")),
        on_page(label(主窗口::透明标签3, 146, 86, 76, 26).caption("当前帐号：")),
        on_page(label(主窗口::帐号显示标签, 222, 86, 260, 26)),
        on_page(label(主窗口::透明标签4, 60, 150, 320, 26)
                    .caption("自定义您的浏览器【DIY】：")
                    .font("微软雅黑")
                    .font_size(11)
                    .bold()),
        on_page(label(主窗口::透明标签5, 80, 192, 120, 26).caption("修改浏览器名称：")),
        on_page(edit(主窗口::浏览器名称编辑框, 200, 190, 260, 26).disabled()),
        on_page(
            label(主窗口::错误标签, 472, 192, 160, 26).caption("建议 4-32 个字符 ").text_colour(0x8A94A3)),
        on_page(button(主窗口::保存修改, 200, 234, 100, 30).caption("保存并应用")),
        on_page(button(主窗口::恢复默认, 312, 234, 100, 30).caption("恢复默认")),
        on_page(button(主窗口::关闭页面按钮, 1124, 14, 104, 32)
                    .picture(picture::close_page)
                    .caption("关闭页面")
                    .tooltip("注销当前用户")),
    });
}

void bind_user_centre(Window& main, Context& context)
{
    main.get(主窗口::关闭页面按钮).on_click = [&main, &context] { close_user_centre(main, context); };
    main.get(主窗口::关闭但不注销).on_click = [&main, &context] { choose_login_habit(main, context, true); };
    main.get(主窗口::关闭并注销).on_click = [&main, &context] { choose_login_habit(main, context, false); };
}

void close_user_centre(Window& main, Context& context)
{
    AccountStore store(context.services.files);
    if (!store.keep_login_flag_exists())
        store.delete_login_marker();
    auto& tabs = main.get(主窗口::浏览选择夹);
    tabs.set_current_page(page::Browsing);
    tabs.set_page_hidden(page::UserCentre, true);
}

void choose_login_habit(Window& main, Context& context, bool keep)
{
    AccountStore store(context.services.files);
    show_habit(main, keep);
    bool saved = keep ? store.set_keep_login_flag() : store.delete_keep_login_flag();
    if (saved)
        return;
    // The buttons must say what closing the user centre will do: show the habit on disk.
    show_habit(main, store.keep_login_flag_exists());
    context.desktop.message_box("无法保存登录习惯。", MessageError, "保存失败");
}

} // namespace zeph::accounts
