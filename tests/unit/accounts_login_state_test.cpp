// The login state on the whole program: the menu's account strip, the user-centre page, the
// two login habits and logging out by closing the user centre.

#include "accounts/account_store.h"
#include "pages.h"
#include "platform/codec.h"
#include "support/headless_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zeph {
namespace {

using namespace std::string_literals;

// Starts the whole program for each test and keeps hold of the main window and its page control.
// Tests set the login state by writing or removing files under /User/dlz, then look at what the
// windows show.
class LoginState : public ::testing::Test {
protected:
    LoginState()
        : main(app.start())
        , tabs(main.get<PageControl>("浏览选择夹"))
    {
    }

    Window& open_menu() { return app.open_menu(); }
    void click(Window& w, const char* button) { app.click(w, button); }
    // Dismisses the menu the way a user does, by moving the focus elsewhere, then lets the pending
    // work run. Callers fetch the menu again with open_menu() afterwards instead of reusing the
    // old reference.
    void close_menu(Window& menu)
    {
        menu.user_deactivate();
        app.settle();
    }
    // Reaches the page directly, without the menu, so it works whether or not anybody is logged
    // in.
    void open_user_centre()
    {
        tabs.set_page_hidden(page::UserCentre, false);
        tabs.set_current_page(page::UserCentre);
    }
    // The login-habit buttons are on the general page of the option centre.
    void open_option_centre()
    {
        tabs.set_page_hidden(page::OptionCentre, false);
        tabs.set_current_page(page::OptionCentre);
    }

    // Must stay the first member: the initialisers of main and tabs use it, and members are
    // initialised in the order of their declaration.
    test::HeadlessApp app;
    Window& main;
    PageControl& tabs;
};

// One state of the marker file and how the menu's nickname button must look. The optional keeps
// "no file" apart from "empty file", which give different results.
struct MarkerCase {
    const char* why;
    std::optional<std::string> marker; // GB18030 bytes, nothing: no file
    bool nickname_shown;
    std::string caption;
    friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.why; }
};

// The last case shows that the presence of the file decides, not its content: an empty marker
// still makes the nickname button visible, with an empty caption.
std::vector<MarkerCase> marker_cases()
{
    return {
        { "logged out", std::nullopt, false, "青鸢安全浏览器" },
        { "logged in", utf8_to_gb18030("小青"), true, "小青" },
        { "logged in without a nickname", "", true, "" },
    };
}

class MenuStrip : public LoginState, public testing::WithParamInterface<MarkerCase> { };

TEST_P(MenuStrip, FollowsTheLoginMarker)
{
    const MarkerCase& c = GetParam();
    // Both branches set the state on disk explicitly, so no case relies on what the program leaves
    // there at its start. This has to come before open_menu(), because the menu reads the marker
    // as it opens.
    if (c.marker)
        app.write("/User/dlz/name.ini", *c.marker);
    else
        app.files.remove("/User/dlz/name.ini");
    Window& menu = open_menu();
    EXPECT_EQ(menu.get<SuperButton>("用户名称").visible(), c.nickname_shown);
    // The marker holds GB18030 bytes and the caption is compared as UTF-8, so the "logged in" case
    // also covers the conversion back.
    EXPECT_EQ(menu.get<SuperButton>("用户名称").caption(), c.caption);
    EXPECT_EQ(menu.get<SuperButton>("登录按钮").caption(), "登 录");
    EXPECT_EQ(menu.get<SuperButton>("登录按钮").tooltip(), "登录到浏览器");
    EXPECT_EQ(menu.get<SuperButton>("注册按钮").caption(), "注 册");
    EXPECT_EQ(menu.get<SuperButton>("注册按钮").tooltip(), "注册一个用户");
    EXPECT_EQ(menu.get<Label>("分割标签").caption(), "|");
    close_menu(menu);
}

INSTANTIATE_TEST_SUITE_P(LoginState, MenuStrip, testing::ValuesIn(marker_cases()), test::CaseName());

// A marker written while the menu is open leaves that menu as it is; the next opening picks it up.
TEST_F(LoginState, MenuReadsTheMarkerOnlyWhenItOpens)
{
    Window& menu = open_menu();
    app.write("/User/dlz/name.ini", "abc");
    EXPECT_FALSE(menu.get<SuperButton>("用户名称").visible());
    close_menu(menu);
    EXPECT_TRUE(open_menu().get<SuperButton>("用户名称").visible());
}

TEST_F(LoginState, NicknameOpensTheUserCentreAndClosesTheMenu)
{
    // An empty marker is enough to make the nickname button visible, and so clickable.
    app.write("/User/dlz/name.ini", "");
    Window& menu = open_menu();
    click(menu, "用户名称");
    EXPECT_EQ(app.window("菜单窗口"), nullptr);
    EXPECT_FALSE(tabs.page_hidden(page::UserCentre));
    EXPECT_EQ(tabs.current_page(), page::UserCentre);
}

TEST_F(LoginState, StripButtonsOpenTheDialogsAndLeaveTheMenuToItsDeactivation)
{
    for (auto [button, window] :
        { std::pair { "登录按钮", "登录窗口" }, std::pair { "注册按钮", "注册窗口" } }) {
        Window& menu = open_menu();
        // Noted inside the modal handler, while the dialog is up. After click() returns it would
        // be too late to tell whether the menu was still there beneath the dialog.
        bool menu_alive_in_dialog = false;
        app.backend.on_modal(
            window, [&](Window&) { menu_alive_in_dialog = app.window("菜单窗口") != nullptr; });
        click(menu, button);
        EXPECT_TRUE(menu_alive_in_dialog) << button;
        EXPECT_EQ(app.backend.shown().back().name, window) << button;
        EXPECT_TRUE(app.backend.shown().back().modal) << button;
        // The buttons leave the menu open, so each round dismisses it before the next one opens a
        // fresh menu.
        close_menu(menu);
    }
}

TEST_F(LoginState, UserCentreAsBuiltAndItsInertControls)
{
    open_user_centre();
    EXPECT_EQ(main.get<Label>("透明标签2").caption(), "用户昵称：");
    EXPECT_EQ(main.get<SuperButton>("用户昵称按钮").tooltip(), "您的身份是：");
    EXPECT_EQ(main.get<Label>("透明标签3").caption(), "当前帐号：");
    EXPECT_EQ(main.get<Label>("帐号显示标签").caption(), "");
    EXPECT_EQ(main.get<Label>("透明标签4").caption(), "自定义您的浏览器【DIY】：");
    EXPECT_EQ(main.get<Label>("透明标签5").caption(), "修改浏览器名称：");
    EXPECT_EQ(main.get<Label>("错误标签").caption(), "建议 4-32 个字符 ");
    EXPECT_EQ(main.get<SuperButton>("保存修改").caption(), "保存并应用");
    EXPECT_EQ(main.get<SuperButton>("关闭页面按钮").caption(), "关闭页面");
    EXPECT_EQ(main.get<SuperButton>("关闭页面按钮").tooltip(), "注销当前用户");
    EXPECT_EQ(main.find("VIP按钮")->tooltip(), "VIP用户");
    EXPECT_EQ(
        main.get<PictureBox>("用户头像框").picture(), app.desktop.resource("accounts/default_avatar.png"));
    EXPECT_EQ(main.get<SuperButton>("用户头像").rect(), (Rect { 8, 0, 60, 62 }));

    auto& name_box = main.get<EditBox>("浏览器名称编辑框");
    EXPECT_TRUE(name_box.disabled());
    // Typing into the disabled box must leave it empty.
    name_box.user_type("abc");
    EXPECT_EQ(name_box.content(), "");

    // A marker is put in place so that the loop can see a logout: none of these buttons may remove
    // it, leave the page or bring up a message box.
    app.write("/User/dlz/name.ini", "n");
    for (const char* button : { "保存修改", "恢复默认", "用户昵称按钮" }) {
        click(main, button);
        EXPECT_EQ(tabs.current_page(), page::UserCentre) << button;
        EXPECT_TRUE(app.boxes().empty()) << button;
        EXPECT_TRUE(app.exists("/User/dlz/name.ini")) << button;
    }
}

// What is on disk before the user centre is closed and what must be left of the marker afterwards.
// keep_flag stands for the file mls.dll, the two marker fields for name.ini.
struct CloseCase {
    const char* why;
    bool keep_flag;
    bool marker_before;
    bool marker_after;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.why; }
};

const CloseCase close_cases[] = {
    { "log out", false, true, false },
    { "keep the login", true, true, true },
    { "already logged out", false, false, false },
};

class ClosingTheUserCentre : public LoginState, public testing::WithParamInterface<CloseCase> { };

TEST_P(ClosingTheUserCentre, LogsOutUnlessKeepLoginIsChosen)
{
    const CloseCase& c = GetParam();
    // The same content the option page stores for "关闭但不注销". Without the file, closing the page
    // logs out.
    if (c.keep_flag)
        app.write("/User/dlz/mls.dll", "No");
    else
        app.files.remove("/User/dlz/mls.dll");
    if (c.marker_before)
        app.write("/User/dlz/name.ini", "n");
    else
        app.files.remove("/User/dlz/name.ini");
    open_user_centre();
    click(main, "关闭页面按钮");
    // The marker is the one thing that differs between the cases; going back to the browsing page
    // and hiding the user centre happen in all three.
    EXPECT_EQ(app.exists("/User/dlz/name.ini"), c.marker_after);
    EXPECT_EQ(tabs.current_page(), page::Browsing);
    EXPECT_TRUE(tabs.page_hidden(page::UserCentre));
    EXPECT_TRUE(app.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(LoginState, ClosingTheUserCentre, testing::ValuesIn(close_cases), test::CaseName());

// The existence of mls.dll is the stored choice: present means keep the login, absent means log
// out. A fresh start has no such file, so "关闭并注销" begins checked.
TEST_F(LoginState, LoginHabitButtonsActAsARadioPairAndStoreTheFlag)
{
    open_option_centre();
    auto& keep = main.get<SuperButton>("关闭但不注销");
    auto& log_out = main.get<SuperButton>("关闭并注销");
    ASSERT_TRUE(keep.shown());
    EXPECT_FALSE(keep.checked());
    EXPECT_TRUE(log_out.checked());
    // One click and the state after it. The single flag gives three expectations: the file exists,
    // keep is checked, and log_out is the opposite.
    struct Step {
        const char* button;
        bool flag_after;
    };
    const Step steps[] = {
        { "关闭并注销", false }, // absent already: nothing changes on disk
        { "关闭但不注销", true },
        { "关闭但不注销", true }, // twice: still chosen
        { "关闭并注销", false },
    };
    for (const Step& s : steps) {
        main.get<SuperButton>(s.button).user_click();
        app.settle();
        EXPECT_EQ(app.exists("/User/dlz/mls.dll"), s.flag_after) << s.button;
        EXPECT_EQ(keep.checked(), s.flag_after) << s.button;
        EXPECT_EQ(log_out.checked(), !s.flag_after) << s.button;
    }
    // The last step removed the file, so this click has to create it anew before its content is
    // compared.
    main.get<SuperButton>("关闭但不注销").user_click();
    EXPECT_EQ(app.read("/User/dlz/mls.dll"), "No");
    EXPECT_TRUE(app.boxes().empty());
}

TEST_F(LoginState, FailedFlagWriteIsReportedAndTheButtonsShowWhatIsStored)
{
    open_option_centre();
    // Set after the page is open and before the click, so the write of the flag is what fails. The
    // file system takes the real path, hence the conversion from the program's own path.
    app.fs.fail_writes_to(app.files.path("/User/dlz/mls.dll"));
    main.get<SuperButton>("关闭但不注销").user_click();
    app.settle();
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
    // The click asked for "keep", but nothing was stored. The pair must fall back to the choice on
    // disk, which is still "log out" because the file is absent.
    EXPECT_FALSE(main.get<SuperButton>("关闭但不注销").checked());
    EXPECT_TRUE(main.get<SuperButton>("关闭并注销").checked());
}

// Walks through the whole life of a login with the real windows. Both dialog handlers are
// installed first, because one click on "注册按钮" runs the registration and then the login inside it.
TEST_F(LoginState, RegisterLogInSeeTheNicknameLogOut)
{
    // Registration, then the login window it opens.
    app.backend.on_modal("登录窗口", [&](Window& login) {
        login.get<EditBox>("帐号输入框").user_replace("Qing");
        login.get<EditBox>("密码输入框").user_replace("pw");
        login.get<SuperButton>("登录按钮").user_click();
    });
    app.backend.on_modal("注册窗口", [&](Window& registration) {
        registration.get<EditBox>("昵称注册框").user_replace("小青");
        registration.get<EditBox>("帐号注册框").user_replace("Qing");
        registration.get<EditBox>("密码注册框1").user_replace("pw");
        registration.get<EditBox>("密码注册框2").user_replace("pw");
        // A successful submit opens the login window, which the handler installed above fills in
        // and submits.
        registration.get<SuperButton>("提交注册表单").user_click();
    });
    Window& menu = open_menu();
    click(menu, "注册按钮");
    close_menu(menu);
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(main.get<SuperButton>("用户头像").tooltip(), "当前已登录：小青");

    // The menu is opened anew, since it reads the marker only as it opens.
    Window& logged_in = open_menu();
    ASSERT_TRUE(logged_in.get<SuperButton>("用户名称").visible());
    EXPECT_EQ(logged_in.get<SuperButton>("用户名称").caption(), "小青");
    click(logged_in, "用户名称");
    EXPECT_EQ(main.get<Label>("帐号显示标签").caption(), "Qing");

    // First round, with the login kept: closing the user centre must leave the nickname in the
    // menu.
    open_option_centre();
    click(main, "关闭但不注销");
    open_user_centre();
    click(main, "关闭页面按钮");
    EXPECT_TRUE(open_menu().get<SuperButton>("用户名称").visible());
    close_menu(*app.window("菜单窗口"));

    // Second round, with the other habit: the same closing now logs out, and the next menu has no
    // nickname.
    open_option_centre();
    click(main, "关闭并注销");
    open_user_centre();
    click(main, "关闭页面按钮");
    Window& logged_out = open_menu();
    EXPECT_FALSE(logged_out.get<SuperButton>("用户名称").visible());
    EXPECT_EQ(logged_out.get<SuperButton>("登录按钮").caption(), "登 录");
    // The last login's values stay until the program ends.
    EXPECT_EQ(main.get<Label>("帐号显示标签").caption(), "Qing");
    EXPECT_EQ(main.get<SuperButton>("用户头像").tooltip(), "当前已登录：小青");
}

} // namespace
} // namespace zeph
