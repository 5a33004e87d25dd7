// 注册窗口 and 协议窗口: the registration checks in their order, a registration and the login
// window after it, the agreement box and the two modes.

#include "accounts/account_store.h"
#include "platform/codec.h"
#include "support/headless_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zeph {
namespace {

using namespace std::string_literals;

// The contents of the four boxes, used both to fill the window in and to read it back for
// comparison.
struct Form {
    std::string nickname;
    std::string account;
    std::string password;
    std::string repeated;
};

// Loads the registration window by itself: app.start() is not called, so there is no main window
// in these tests. The account files on disk and the recorded message boxes show what happened.
class Registration : public ::testing::Test {
protected:
    // Clears the recorded message boxes, so each opening starts its count at zero.
    Window& open()
    {
        app.backend.clear_message_boxes();
        return *app.desktop.load_window("注册窗口");
    }
    static void fill(Window& w, const Form& form)
    {
        w.get<EditBox>("昵称注册框").user_replace(form.nickname);
        w.get<EditBox>("帐号注册框").user_replace(form.account);
        w.get<EditBox>("密码注册框1").user_replace(form.password);
        w.get<EditBox>("密码注册框2").user_replace(form.repeated);
    }
    static Form read(const Window& w)
    {
        return { w.get<EditBox>("昵称注册框").content(), w.get<EditBox>("帐号注册框").content(),
            w.get<EditBox>("密码注册框1").content(), w.get<EditBox>("密码注册框2").content() };
    }
    void click(Window& w, const char* button)
    {
        w.get<SuperButton>(button).user_click();
        app.settle();
    }
    // The caption tells the state of the window: "立即注册" when ready, "正在注册" while waiting for the
    // connection check, "重 试" after the connection has failed.
    static std::string submit_caption(const Window& w)
    {
        return w.get<SuperButton>("提交注册表单").caption();
    }
    // Counts the files in the account folder. The folder must exist, since the iterator throws
    // otherwise.
    int accounts_on_disk() const
    {
        auto entries = std::filesystem::directory_iterator(app.files.path("/User/Account"));
        return static_cast<int>(std::distance(begin(entries), end(entries)));
    }

    test::HeadlessApp app;
};

TEST_F(Registration, OpensWithTheCustomFormAgreedAndReady)
{
    Window& w = open();
    EXPECT_EQ(w.caption(), "注册帐户");
    EXPECT_TRUE(w.get<CheckBox>("选择同意").checked());
    EXPECT_FALSE(w.get<SuperButton>("提交注册表单").disabled());
    EXPECT_EQ(submit_caption(w), "立即注册");
    // The coloured lamp marks the chosen mode; here it is the custom form, which is page 0.
    EXPECT_EQ(w.get<PictureBox>("指示灯1").background_colour(), 0x008080);
    EXPECT_EQ(w.get<PictureBox>("指示灯2").background_colour(), 0xFFFFFF);
    EXPECT_EQ(w.get<PageControl>("注册方式选择夹").current_page(), 0);
}

// A form, the state of the connection, and the box and button caption that must follow.
struct CheckCase {
    const char* why;
    Form form;
    bool online;
    const char* text;
    const char* title;
    const char* caption_after;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.why; }
};

// Would be accepted if there were a connection, so its row shows that the connection alone is the
// reason for the refusal.
const Form good { "小青", "new1", "pw", "pw" };
// The connection comes first, then account, nickname and passwords. The passwords are compared
// before they are checked for being empty: "" against "pw" is reported as a mismatch, and only two
// empty ones as an empty password. An invalid name gets the same message as an empty account.
const CheckCase check_cases[] = {
    { "no connection before everything", { "", "", "", "" }, false, "无法与服务器连接", "断网了？", "重 试" },
    { "no connection with a good form", good, false, "无法与服务器连接", "断网了？", "重 试" },
    { "empty account and nickname: account first", { "", "", "pw", "pw" }, true, "请输入您要注册的帐号",
        "注册出错", "立即注册" },
    { "empty nickname", { "", "new1", "pw", "pw" }, true, "亲，做人要有名字哦", "注册出错", "立即注册" },
    { "passwords differ", { "n", "new1", "pw", "pW" }, true, "您两次输入的密码不匹配，请核对后再试！",
        "注册出错", "立即注册" },
    { "one password empty", { "n", "new1", "", "pw" }, true, "您两次输入的密码不匹配，请核对后再试！",
        "注册出错", "立即注册" },
    { "both passwords empty", { "n", "new1", "", "" }, true, "密码不能为空！", "注册出错", "立即注册" },
    { "colon in the name", { "n", "a:b", "pw", "pw" }, true, "请输入您要注册的帐号", "注册出错", "立即注册" },
    { "path in the name", { "n", "..\\a", "pw", "pw" }, true, "请输入您要注册的帐号", "注册出错",
        "立即注册" },
    { "device name", { "n", "CON", "pw", "pw" }, true, "请输入您要注册的帐号", "注册出错", "立即注册" },
    { "already registered", { "n", "taken", "pw", "pw" }, true, "该帐号已被注册，请直接登录！",
        "帐号已被注册", "立即注册" },
    { "registered in another case", { "n", "TAKEN", "pw", "pw" }, true, "该帐号已被注册，请直接登录！",
        "帐号已被注册", "立即注册" },
};

class RegistrationChecks : public Registration, public testing::WithParamInterface<CheckCase> { };

TEST_P(RegistrationChecks, ComeInTheirOrderAndWriteNothing)
{
    // Gives the "already registered" rows something to collide with. It is also the one account
    // that must be left when the files are counted below.
    ASSERT_TRUE(accounts::AccountStore(app.files).create_account("taken", "n", "pw"));
    const CheckCase& c = GetParam();
    app.online.online = c.online;
    Window& w = open();
    fill(w, c.form);
    click(w, "提交注册表单");
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text, c.text);
    EXPECT_EQ(app.boxes()[0].title, c.title);
    EXPECT_EQ(app.boxes()[0].flags, MessageOk);
    EXPECT_EQ(submit_caption(w), c.caption_after);
    EXPECT_EQ(app.window("注册窗口"), &w);
    Form after = read(w);
    EXPECT_EQ(after.account, c.form.account);
    EXPECT_EQ(after.password, c.form.password);
    EXPECT_EQ(accounts_on_disk(), 1);
    // The rows that use "new1" must not leave even a nickname file behind.
    EXPECT_FALSE(app.exists("/User/Nickname/new1.jvo"));
}

INSTANTIATE_TEST_SUITE_P(Registration, RegistrationChecks, testing::ValuesIn(check_cases), test::CaseName());

TEST_F(Registration, NoConnectionLeavesRetryAndARetryGoesThrough)
{
    Window& w = open();
    fill(w, { "n", "new1", "pw", "pw" });
    app.online.online = false;
    click(w, "提交注册表单");
    EXPECT_EQ(submit_caption(w), "重 试");
    EXPECT_EQ(app.online.checks, 1);
    // A retry with the connection back goes through.
    app.online.online = true;
    // Installed before the click, because the login window opens as a modal dialog while the click
    // is still being handled. An empty handler is enough, as nothing in that window matters here.
    app.backend.on_modal("登录窗口", [](Window&) {});
    click(w, "提交注册表单");
    EXPECT_EQ(app.boxes().back().text, "注册成功");
}

// The two answers a pending connection check can give, and what each leads to.
struct PendingProbeCase {
    const char* why;
    bool online;
    const char* text;
    // Null when the registration succeeds: the window is gone by then, and there is no button left
    // to read.
    const char* caption_after;
    friend void PrintTo(const PendingProbeCase& c, std::ostream* os) { *os << c.why; }
};

const PendingProbeCase pending_probe_cases[] = {
    { "the probe succeeds", true, "注册成功", nullptr },
    { "the probe fails", false, "无法与服务器连接", "重 试" },
};

class WaitsForAPendingProbe : public Registration, public testing::WithParamInterface<PendingProbeCase> { };

// The probe is still on its way: the window waits without blocking, then goes on with the form
// as it is when the answer comes.
TEST_P(WaitsForAPendingProbe, AndThenGoesOn)
{
    const PendingProbeCase& c = GetParam();
    app.backend.on_modal("登录窗口", [](Window&) {});
    // Keeps the connection check unanswered until finish_probe() is called, so the waiting state
    // can be looked at in between.
    app.online.probing = true;
    Window& w = open();
    fill(w, { "n", "new1", "pw", "pw" });
    click(w, "提交注册表单");
    EXPECT_EQ(submit_caption(w), "正在注册");
    EXPECT_TRUE(w.get<SuperButton>("用户使用注册协议").disabled());
    EXPECT_TRUE(app.boxes().empty());
    click(w, "提交注册表单"); // impatient: the same registration
    // The second click must not queue a second registration: exactly one request is waiting for
    // the answer.
    EXPECT_EQ(app.online.waiting.size(), 1u);
    EXPECT_FALSE(app.exists("/User/Nickname/new1.jvo"));

    app.online.finish_probe(c.online);
    app.settle();
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text, c.text);
    // After a success w refers to a window that no longer exists, so it is touched only when a
    // caption is expected.
    if (c.caption_after) {
        EXPECT_EQ(submit_caption(w), c.caption_after);
        EXPECT_FALSE(w.get<SuperButton>("用户使用注册协议").disabled());
    }
    EXPECT_EQ(accounts::AccountStore(app.files).account_exists("new1"), c.online);
}

INSTANTIATE_TEST_SUITE_P(
    Registration, WaitsForAPendingProbe, testing::ValuesIn(pending_probe_cases), test::CaseName());

TEST_F(Registration, WindowClosedWhileWaitingRegistersNothing)
{
    app.online.probing = true;
    Window& w = open();
    fill(w, { "n", "new1", "pw", "pw" });
    click(w, "提交注册表单");
    w.user_close();
    app.settle();
    // The connection check succeeds, but too late: with the window closed there must be no
    // account, no message and no login window.
    app.online.finish_probe(true);
    app.settle();
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_EQ(accounts_on_disk(), 0);
    EXPECT_EQ(app.window("登录窗口"), nullptr);
}

TEST_F(Registration, SuccessCreatesTheAccountAndOpensAnEmptyLoginWindow)
{
    Window& w = open();
    // Eight Chinese characters at two bytes each, exactly the longest account name allowed.
    fill(w, { "小青", "青鸢安全浏览器用", "secret", "secret" }); // 16 bytes
    bool registration_gone = false;
    // Filled with "x" beforehand, so that the empty strings expected below can only come from the
    // handler having read empty boxes.
    Form login_boxes { "x", "x", "x", "x" };
    app.backend.on_modal("登录窗口", [&](Window& login) {
        // Looked up while the login window is up: the registration window has to be gone before it
        // appears.
        registration_gone = app.window("注册窗口") == nullptr;
        login_boxes.account = login.get<EditBox>("帐号输入框").content();
        login_boxes.password = login.get<EditBox>("密码输入框").content();
    });
    click(w, "提交注册表单");
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text, "注册成功");
    EXPECT_EQ(app.boxes()[0].title, "恭喜你");
    EXPECT_TRUE(registration_gone);
    EXPECT_EQ(login_boxes.account, "");
    EXPECT_EQ(login_boxes.password, "");
    EXPECT_EQ(app.backend.shown().back().name, "登录窗口");
    EXPECT_TRUE(app.backend.shown().back().modal);

    // A new store over the same files, so the checks read what was really written to disk.
    accounts::AccountStore store(app.files);
    EXPECT_TRUE(store.account_exists("青鸢安全浏览器用"));
    EXPECT_EQ(store.read_nickname("青鸢安全浏览器用"), "小青");
    EXPECT_TRUE(store.verify_password("青鸢安全浏览器用", "secret"));
    // The password must not appear in its file in plain text.
    EXPECT_EQ(app.read("/User/Password/青鸢安全浏览器用.jvey").find("secret"), std::string::npos);
}

TEST_F(Registration, NothingIsTrimmed)
{
    app.backend.on_modal("登录窗口", [](Window&) {});
    // "abc" and " abc" both register, which shows that the leading space makes a separate account.
    // If it were trimmed, the second would be refused as already registered.
    for (const char* account : { "abc", " abc" }) {
        Window& w = open();
        fill(w, { "   ", account, "pw", "pw" });
        click(w, "提交注册表单");
        EXPECT_EQ(app.boxes().back().text, "注册成功") << account;
    }
    EXPECT_EQ(accounts::AccountStore(app.files).read_nickname(" abc"), "   ");
}

TEST_F(Registration, FailedWriteIsReportedAndTheLoginWindowDoesNotFollow)
{
    // Whichever of the three files cannot be written, the account must not exist afterwards, even
    // if other files were written before the failure.
    for (const char* failing :
        { "/User/Nickname/new1.jvo", "/User/Account/new1.zl", "/User/Password/new1.jvey" }) {
        // Drops the failure left from the previous round, so that exactly one path fails at a
        // time.
        app.fs = test::FaultyFileSystem();
        app.fs.fail_writes_to(app.files.path(failing));
        // Taken before open(), because loading the registration window itself adds one entry.
        size_t shown = app.backend.shown().size();
        Window& w = open();
        fill(w, { "n", "new1", "pw", "pw" });
        click(w, "提交注册表单");
        ASSERT_EQ(app.boxes().size(), 1u) << failing;
        EXPECT_EQ(app.boxes()[0].flags, MessageError) << failing;
        EXPECT_NE(app.boxes()[0].text, "注册成功") << failing;
        EXPECT_EQ(submit_caption(w), "立即注册") << failing;
        EXPECT_EQ(app.window("注册窗口"), &w) << failing;
        EXPECT_EQ(app.backend.shown().size(), shown + 1) << failing; // only 注册窗口 itself
        EXPECT_FALSE(accounts::AccountStore(app.files).account_exists("new1")) << failing;
        // The window stays open after a failed write, so each round has to remove its own before
        // the next one loads another.
        app.desktop.destroy_window(w);
        app.settle();
    }
}

TEST_F(Registration, AgreementBoxEnablesAndDisablesTheSubmitButton)
{
    Window& w = open();
    fill(w, { "n", "new1", "pw", "pw" });
    auto& agree = w.get<CheckBox>("选择同意");
    auto& submit = w.get<SuperButton>("提交注册表单");
    agree.user_click();
    EXPECT_FALSE(agree.checked());
    EXPECT_TRUE(submit.disabled());
    // The form is complete, so the disabled button is the only thing in the way. The click must
    // not even start a connection check.
    click(w, "提交注册表单");
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_EQ(submit_caption(w), "立即注册");
    EXPECT_EQ(app.online.checks, 0);
    agree.user_click();
    EXPECT_TRUE(agree.checked());
    EXPECT_FALSE(submit.disabled());
}

TEST_F(Registration, AccountBoxTakesSixteenBytes)
{
    Window& w = open();
    auto& account = w.get<EditBox>("帐号注册框");
    account.user_type("青鸢安全浏览器用");
    // The box is full at 16 bytes, and another Chinese character would need two more, so it is
    // refused as a whole.
    account.user_type("户");
    EXPECT_EQ(account.content(), "青鸢安全浏览器用");
    account.user_replace("Ab:c/d");
    EXPECT_EQ(account.content(), "Ab:c/d"); // no filter: the procedure refuses by name
    // The password box has a limit of its own: 30 characters are cut to 24.
    w.get<EditBox>("密码注册框1").user_replace(std::string(30, 'p'));
    EXPECT_EQ(w.get<EditBox>("密码注册框1").content(), std::string(24, 'p'));
}

// The lamps swap colours and the page changes with the mode. The submit button sits on the custom
// page, so it is not shown on the other one.
TEST_F(Registration, ModesSwitchLampsAndPagesAndKeepTheForm)
{
    Window& w = open();
    fill(w, { "n", "new1", "pw", "pw" });
    auto& tabs = w.get<PageControl>("注册方式选择夹");
    click(w, "手机号注册按钮");
    EXPECT_EQ(w.get<PictureBox>("指示灯1").background_colour(), 0xFFFFFF);
    EXPECT_EQ(w.get<PictureBox>("指示灯2").background_colour(), 0x008080);
    EXPECT_EQ(tabs.current_page(), 1);
    EXPECT_TRUE(w.get<Label>("透明标签5").shown());
    EXPECT_FALSE(w.get<SuperButton>("提交注册表单").shown());
    click(w, "自定义注册按钮");
    EXPECT_EQ(w.get<PictureBox>("指示灯1").background_colour(), 0x008080);
    EXPECT_EQ(w.get<PictureBox>("指示灯2").background_colour(), 0xFFFFFF);
    EXPECT_EQ(tabs.current_page(), 0);
    // Going to the other mode and back must not clear what was typed.
    EXPECT_EQ(read(w).account, "new1");
}

TEST_F(Registration, AgreementWindowShowsTheAgreementAndClosesOnOk)
{
    Window& w = open();
    std::string text;
    std::string caption;
    bool closed_by_ok = false;
    app.backend.on_modal("协议窗口", [&](Window& agreement) {
        caption = agreement.caption();
        // Caption and text are copied before the box is changed and closed, since the window is
        // gone once the handler returns.
        text = agreement.get<EditBox>("编辑框2").content();
        // Tries to leave a changed text behind; the second opening at the end must show the
        // original again.
        agreement.get<EditBox>("编辑框2").user_replace("changed");
        agreement.get<SuperButton>("好的OK").user_click();
        // Asked while still inside the handler, so it is the OK button that closed the window, not
        // the end of the dialog.
        closed_by_ok = app.window("协议窗口") == nullptr;
    });
    click(w, "用户使用注册协议");
    EXPECT_EQ(caption, "用户使用与注册协议");
    EXPECT_TRUE(closed_by_ok);
    EXPECT_EQ(app.backend.shown().back().name, "协议窗口");
    EXPECT_TRUE(app.backend.shown().back().modal);

    // A preamble for this program, then the eight sections in order, lines split by CR LF.
    EXPECT_NE(text.find("青鸢安全浏览器"), std::string::npos);
    // Starts at one because n line breaks separate n + 1 lines: 68 lines mean 67 pairs of CR LF.
    // The search goes on two bytes further, past the pair just found.
    size_t lines = 1;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 68u);
    // A single CR or LF standing alone would make the two counts differ.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    size_t at = 0;
    for (const char* section : { "1. 服务内容", "2. 用户使用规则", "3. 服务变更、中断或终止", "4. 知识产权",
             "5. 隐私保护", "6. 免责声明", "7. 法律及争议解决", "8. 其他条款" }) {
        // A heading must fill a line of its own, hence the CR LF on both sides. Searching from the
        // previous hit enforces the order of the sections.
        size_t found = text.find("\r\n"s + section + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << section;
        EXPECT_GT(found, 0u) << section;
        // Moves just past the start of this hit, not past its end, so the line break after one
        // heading can still serve as the one before the next.
        at = found + 1;
    }

    // Every opening shows the design text again.
    std::string again;
    // Replaces the first handler, so this time the text is only read.
    app.backend.on_modal(
        "协议窗口", [&](Window& agreement) { again = agreement.get<EditBox>("编辑框2").content(); });
    click(w, "用户使用注册协议");
    EXPECT_EQ(again, text);
}

} // namespace
} // namespace zeph
