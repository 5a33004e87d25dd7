/*
 * Shows either the login and register buttons or the logged-in nickname in the same spot of the
 * menu. The controls are declared first, since binding and show_login_state look them up by name.
 * show_login_state chooses the visible set by whether the login marker file exists.
 */
#include "accounts/account_strip.h"

#include "accounts/account_store.h"
#include "accounts/pictures.h"
#include "pages.h"

namespace zeph::accounts {

void declare_account_strip(WindowDecl& menu)
{
    // The hidden name button spans x 34 to 216 and so covers both buttons and the divider, which
    // end at 127.
    menu.add({
        picture_box(菜单窗口::图片框1, 6, 6, 24, 24).picture(picture::strip_user),
        button(菜单窗口::登录按钮, 34, 4, 40, 26)
            .caption("登 录")
            .tooltip("登录到浏览器")
            .style(ButtonStyle::Flat),
        label(菜单窗口::分割标签, 77, 4, 8, 24).caption("|"),
        button(菜单窗口::注册按钮, 87, 4, 40, 26)
            .caption("注 册")
            .tooltip("注册一个用户")
            .style(ButtonStyle::Flat),
        // Declared last: when shown it lies over the two buttons.
        button(菜单窗口::用户名称, 34, 4, 182, 26)
            .caption("青鸢安全浏览器")
            .visible(false)
            .style(ButtonStyle::Flat),
    });
}

void bind_account_strip(Window& menu, Context& context)
{
    menu.get(菜单窗口::用户名称).on_click = [&menu, &context] {
        context.desktop.destroy_window(menu);
        // Without a main window the click just closes the menu.
        if (Window* main = context.main_window())
            open_side_page(*main, page::UserCentre);
    };
    menu.get(菜单窗口::登录按钮).on_click
        = [&context] { context.desktop.load_window("登录窗口", Modality::Modal); };
    menu.get(菜单窗口::注册按钮).on_click
        = [&context] { context.desktop.load_window("注册窗口", Modality::Modal); };
}

void show_login_state(Window& menu, Context& context)
{
    AccountStore store(context.services.files);
    bool logged_in = store.login_marker_exists();
    auto& nickname = menu.get(菜单窗口::用户名称);
    nickname.set_visible(logged_in);
    // The marker file holds the nickname; logged out, the declared caption stays, unseen.
    if (logged_in)
        nickname.set_caption(store.read_login_marker());
    // The nickname lies over the two buttons; being flat, it would let them show through.
    const ControlName<Control> covered[] = { 菜单窗口::登录按钮, 菜单窗口::分割标签, 菜单窗口::注册按钮 };
    for (ControlName<Control> name : covered)
        menu.get(name).set_visible(!logged_in);
}

} // namespace zeph::accounts
