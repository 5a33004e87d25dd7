// 登录窗口 on the whole program: the login procedure's refusals in their order, a login and
// what it writes and shows, the failure page and failed writes.

#include "accounts/account_store.h"
#include "pages.h"
#include "platform/codec.h"
#include "platform/resources.h"
#include "support/headless_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zeph {
namespace {

using namespace std::string_literals;

// Shared by two different refusals: a name that is not valid, and an account whose file is missing
// although its password is right.
constexpr const char* no_such_account = "您输入的帐号不存在或是错误，请您核对以后输入";

// Starts the program and drives the login window on its own, without the menu. Results are read
// from the files under /User, the recorded message boxes, and the avatar button and account label
// of the main window.
class LoginWindow : public ::testing::Test {
protected:
    LoginWindow()
        : main(app.start())
    {
    }

    // Forgets earlier message boxes first, so a test that opens the window several times can
    // expect exactly one box in each round.
    Window& open()
    {
        app.backend.clear_message_boxes();
        return *app.desktop.load_window("登录窗口");
    }
    // A failed ASSERT leaves this helper only, not the test that called it. The test is still
    // marked as failed but runs on without the account.
    void add_account(const std::string& name, const std::string& nickname, const std::string& password)
    {
        ASSERT_TRUE(accounts::AccountStore(app.files).create_account(name, nickname, password));
    }
    static void fill(Window& login, const std::string& account, const std::string& password)
    {
        login.get<EditBox>("帐号输入框").user_replace(account);
        login.get<EditBox>("密码输入框").user_replace(password);
    }
    // Settling after the click lets pending work finish. Afterwards the window may be gone, so
    // tests ask app.window() before they touch the reference again.
    void click(Window& login, const char* button)
    {
        login.get<SuperButton>(button).user_click();
        app.settle();
    }
    std::string tooltip() const { return main.get<SuperButton>("用户头像").tooltip(); }
    std::string shown_account() const { return main.get<Label>("帐号显示标签").caption(); }
    // Counts the direct entries of a folder given by the program's own path. The iterator throws
    // if the folder does not exist.
    int files_in(const std::string& folder) const
    {
        auto entries = std::filesystem::directory_iterator(app.files.path(folder));
        return static_cast<int>(std::distance(begin(entries), end(entries)));
    }

    test::HeadlessApp app;
    Window& main;
};

// Input for the two boxes and the one message box it must lead to.
struct RefusalCase {
    const char* why;
    std::string account;
    std::string password;
    const char* text;
    const char* title;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.why; }
};

// The rows pin the order of the checks: empty account, empty password, valid name, password,
// account file. So "nobody" gets the password message, having no password to match, while "gone"
// passes the password check and is refused for its missing account file.
const RefusalCase refusal_cases[] = {
    { "both empty: the account first", "", "", "帐号不能为空！", "登录错误" },
    { "empty account", "", "pw", "帐号不能为空！", "登录错误" },
    { "empty password", "abc", "", "密码不能为空", "登录错误" },
    { "not a valid name", "a:b", "pw", no_such_account, "非常抱歉" },
    { "path in the name", "..\\a", "pw", no_such_account, "非常抱歉" },
    { "wrong password", "abc", "wrong", "您输入的密码错误！", "非常抱歉" },
    { "password with a trailing space", "abc", "pw ", "您输入的密码错误！", "非常抱歉" },
    { "never registered: the password message", "nobody", "pw", "您输入的密码错误！", "非常抱歉" },
    { "account file removed, right password", "gone", "pw", no_such_account, "非常抱歉" },
};

class LoginRefusals : public LoginWindow, public testing::WithParamInterface<RefusalCase> { };

TEST_P(LoginRefusals, ComeInTheirOrderAndWriteNoLoginState)
{
    add_account("abc", "小青", "pw");
    add_account("gone", "无帐号文件", "pw");
    // Removes the account file alone. The password file stays, so the right password for "gone" is
    // accepted and the later check is the one that refuses.
    app.files.remove("/User/Account/gone.zl");
    const RefusalCase& c = GetParam();
    Window& login = open();
    fill(login, c.account, c.password);
    click(login, "登录按钮");
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text, c.text);
    EXPECT_EQ(app.boxes()[0].title, c.title);
    EXPECT_EQ(app.boxes()[0].flags, MessageOk);
    // A refusal keeps the window open with both boxes untouched, so the user can correct the
    // input.
    EXPECT_EQ(app.window("登录窗口"), &login);
    EXPECT_EQ(login.get<EditBox>("帐号输入框").content(), c.account);
    EXPECT_EQ(login.get<EditBox>("密码输入框").content(), c.password);
    EXPECT_FALSE(app.exists("/User/dlz/name.ini"));
    EXPECT_EQ(tooltip(), "");
}

INSTANTIATE_TEST_SUITE_P(LoginWindow, LoginRefusals, testing::ValuesIn(refusal_cases), test::CaseName());

// The avatar is saved after the name check but before the password check. A valid name that nobody
// registered therefore still leaves a picture behind.
TEST_F(LoginWindow, AvatarIsWrittenOnlyOnceTheNameIsValid)
{
    Window& login = open();
    fill(login, "a/b", "pw");
    click(login, "登录按钮");
    // "a/b" is refused as a name, so no file may have been made from it.
    EXPECT_EQ(files_in("/User/Head"), 0);

    fill(login, "nobody", "pw");
    click(login, "登录按钮");
    EXPECT_EQ(app.boxes().back().text, "您输入的密码错误！");
    std::string avatar = app.read("/User/Head/nobody.png");
    EXPECT_EQ(avatar, resource_bytes("accounts/default_avatar.png"));
    EXPECT_EQ(avatar, login.get<PictureBox>("用户登录头像").picture());
    // The hex escape ends at the P, which is not a hex digit, so this is one byte 0x89 followed by
    // the letters PNG.
    EXPECT_TRUE(avatar.starts_with("\x89PNG"));
}

// A login leaves two files: the marker name.ini with the nickname in GB18030, and a file named
// after the account that holds the account name itself.
TEST_F(LoginWindow, LoginWritesTheStateShowsItAndCloses)
{
    add_account("12345", "小青", "secret");
    Window& login = open();
    fill(login, "12345", "secret");
    click(login, "登录按钮");
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(app.read("/User/dlz/name.ini"), utf8_to_gb18030("小青"));
    EXPECT_EQ(app.read("/User/dlz/12345.dll"), "12345");
    EXPECT_EQ(tooltip(), "当前已登录：小青");
    EXPECT_EQ(shown_account(), "12345");
    // Nothing else on 主窗口 changes: the user centre stays closed.
    EXPECT_TRUE(main.get<PageControl>("浏览选择夹").page_hidden(page::UserCentre));
    EXPECT_EQ(main.get<Label>("透明标签3").caption(), "当前帐号：");
}

TEST_F(LoginWindow, EnterInThePasswordBoxLogsInAndNowhereElse)
{
    add_account("abc", "小青", "pw");
    Window& login = open();
    fill(login, "abc", "pw");
    // Three keys that must do nothing: Enter in the account box, and a letter and Escape in the
    // password box. The form is already complete and correct, so a login set off by any of them
    // would show.
    login.get<EditBox>("帐号输入框").user_key(static_cast<int>(KeyCode::Enter));
    login.get<EditBox>("密码输入框").user_key('A');
    login.get<EditBox>("密码输入框").user_key(static_cast<int>(KeyCode::Escape));
    app.settle();
    EXPECT_EQ(app.window("登录窗口"), &login);
    EXPECT_FALSE(app.exists("/User/dlz/name.ini"));

    login.get<EditBox>("密码输入框").user_key(static_cast<int>(KeyCode::Enter), 1);
    app.settle();
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(app.read("/User/dlz/name.ini"), utf8_to_gb18030("小青"));
}

// The login survives a missing nickname file and treats the nickname as empty. The marker must
// still be written, because its existence is what counts as being logged in.
TEST_F(LoginWindow, MissingNicknameFileStillLogsIn)
{
    add_account("abc", "小青", "pw");
    app.files.remove("/User/Nickname/abc.jvo");
    Window& login = open();
    fill(login, "abc", "pw");
    click(login, "登录按钮");
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_TRUE(app.exists("/User/dlz/name.ini"));
    EXPECT_EQ(app.read("/User/dlz/name.ini"), "");
    EXPECT_EQ(tooltip(), "当前已登录：");
}

TEST_F(LoginWindow, AnyLetterCaseReachesTheRegisteredAccount)
{
    add_account("Abc", "大写", "pw");
    Window& login = open();
    fill(login, "aBC", "pw");
    click(login, "登录按钮");
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(tooltip(), "当前已登录：大写");
    // The label shows the name as it was typed, while the avatar below is filed under the
    // registered spelling: typing "aBC" for the account "Abc" gives the label "aBC" and the file
    // Abc.png.
    EXPECT_EQ(shown_account(), "aBC");
    EXPECT_TRUE(app.exists("/User/Head/Abc.png"));
}

TEST_F(LoginWindow, AccountBoxTakesEveryCharacterOfAValidName)
{
    Window& login = open();
    auto& account = login.get<EditBox>("帐号输入框");
    account.user_type("Abc-1 青.x");
    EXPECT_EQ(account.content(), "Abc-1 青.x");
    // The boxes cut longer input to their limits: 60 characters become 50 in the account box, and
    // 40 become 32 in the password box.
    account.user_replace(std::string(60, '1'));
    EXPECT_EQ(account.content(), std::string(50, '1'));
    auto& password = login.get<EditBox>("密码输入框");
    password.user_replace(std::string(40, 'p'));
    EXPECT_EQ(password.content(), std::string(32, 'p'));
    EXPECT_TRUE(password.password());
}

TEST_F(LoginWindow, LegacyPlainPasswordLogsInAndIsHashed)
{
    // The files are written by hand instead of through the store, so that the password file holds
    // plain text.
    app.write("/User/Account/old.zl", "old");
    app.write("/User/Nickname/old.jvo", utf8_to_gb18030("老用户"));
    app.write("/User/Password/old.jvey", "pass123");
    Window& login = open();
    // The trailing space makes this a wrong password: plain passwords are compared exactly,
    // without trimming.
    fill(login, "old", "pass123 ");
    click(login, "登录按钮");
    EXPECT_EQ(app.boxes().back().text, "您输入的密码错误！");
    fill(login, "old", "pass123");
    click(login, "登录按钮");
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(tooltip(), "当前已登录：老用户");
    // The successful login has replaced the plain text with an Argon2id hash in the same file.
    EXPECT_TRUE(app.read("/User/Password/old.jvey").starts_with("$argon2id$"));
}

TEST_F(LoginWindow, WithoutAConnectionTheFailurePageShowsAndNothingIsWritten)
{
    // Account and password are right, so the missing connection is the only thing that can stop
    // this login.
    add_account("abc", "小青", "pw");
    app.online.online = false;
    Window& login = open();
    fill(login, "abc", "pw");
    click(login, "登录按钮");
    auto& tabs = login.get<PageControl>("登录夹");
    EXPECT_EQ(app.window("登录窗口"), &login);
    EXPECT_EQ(tabs.current_page(), 2);
    EXPECT_EQ(login.get<Label>("透明标签1").caption(), "登录失败！");
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_FALSE(app.exists("/User/dlz/name.ini"));
    EXPECT_FALSE(app.exists("/User/dlz/abc.dll"));
    EXPECT_EQ(tooltip(), "");

    click(login, "返回登录按钮");
    EXPECT_EQ(tabs.current_page(), 0);
    EXPECT_EQ(login.get<EditBox>("帐号输入框").content(), "abc");
    app.online.online = true;
    // Nothing is filled in again: the retry succeeds with what the boxes kept while the failure
    // page was up.
    click(login, "登录按钮");
    EXPECT_EQ(app.window("登录窗口"), nullptr);
}

TEST_F(LoginWindow, WaitsForAPendingProbeOnItsWaitingPage)
{
    add_account("abc", "小青", "pw");
    // The failing round has to come first. A successful one leaves name.ini behind, and the check
    // for its absence in the following round would then fail.
    for (bool online : { false, true }) {
        // Set before the click, so the login finds the connection check still unanswered and has
        // to wait for it.
        app.online.probing = true;
        Window& login = open();
        fill(login, "abc", "pw");
        click(login, "登录按钮");
        auto& tabs = login.get<PageControl>("登录夹");
        EXPECT_EQ(tabs.current_page(), 1) << online;
        EXPECT_EQ(app.window("登录窗口"), &login) << online;
        EXPECT_FALSE(app.exists("/User/dlz/name.ini")) << online;

        app.online.finish_probe(online);
        app.settle();
        EXPECT_TRUE(app.boxes().empty()) << online;
        EXPECT_EQ(app.exists("/User/dlz/name.ini"), online) << online;
        // After a success the window is gone and tabs with it, so the page is looked at only in
        // the failing round. That round's window stays open and is destroyed here, before the next
        // one is loaded.
        if (!online) {
            EXPECT_EQ(tabs.current_page(), 2);
            app.desktop.destroy_window(login);
            app.settle();
        }
    }
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(tooltip(), "当前已登录：小青");
}

TEST_F(LoginWindow, WindowClosedWhileWaitingLogsNobodyIn)
{
    add_account("abc", "小青", "pw");
    app.online.probing = true;
    Window& login = open();
    fill(login, "abc", "pw");
    click(login, "登录按钮");
    login.user_close();
    app.settle();
    // The answer arrives after the window has closed. Although it is positive and the form was
    // correct, it must not complete the login.
    app.online.finish_probe(true);
    app.settle();
    EXPECT_FALSE(app.exists("/User/dlz/name.ini"));
    EXPECT_EQ(tooltip(), "");
}

TEST_F(LoginWindow, FailedStateWriteIsReportedAndClaimsNothing)
{
    add_account("abc", "小青", "pw");
    // Either of the two files can fail, and the outcome is the same: an error box, the window
    // still open, no marker on disk and nothing shown on the main window. A login is never left
    // half recorded.
    for (const char* failing : { "/User/dlz/name.ini", "/User/dlz/abc.dll" }) {
        app.fs.fail_writes_to(app.files.path(failing));
        Window& login = open();
        fill(login, "abc", "pw");
        click(login, "登录按钮");
        ASSERT_EQ(app.boxes().size(), 1u) << failing;
        EXPECT_EQ(app.boxes()[0].flags, MessageError) << failing;
        EXPECT_EQ(app.window("登录窗口"), &login) << failing;
        EXPECT_FALSE(app.exists("/User/dlz/name.ini")) << failing;
        EXPECT_EQ(tooltip(), "") << failing;
        EXPECT_EQ(shown_account(), "") << failing;
        app.desktop.destroy_window(login);
        app.settle();
        // A new file system drops the failure set for this round; otherwise the first path would
        // still fail while the second is being tested.
        app.fs = test::FaultyFileSystem();
    }
}

// The second login follows without a logout in between, so marker, tooltip and label must be
// overwritten, not kept from the first.
TEST_F(LoginWindow, LoggingInAgainReplacesTheState)
{
    add_account("one", "甲", "pw1");
    add_account("two", "乙", "pw2");
    for (auto [name, password, nickname] :
        { std::tuple { "one", "pw1", "甲" }, std::tuple { "two", "pw2", "乙" } }) {
        Window& login = open();
        fill(login, name, password);
        click(login, "登录按钮");
        EXPECT_EQ(app.read("/User/dlz/name.ini"), utf8_to_gb18030(nickname));
        EXPECT_EQ(tooltip(), "当前已登录："s + nickname);
        EXPECT_EQ(shown_account(), name);
    }
}

// Five wrong passwords are free; then each wrong one makes the next try wait, doubling to 30 s,
// for every spelling of the name. The window answers at once meanwhile.
TEST_F(LoginWindow, WrongPasswordsInARowMakeTheNextTryWait)
{
    add_account("guess", "猜", "right");
    Window& login = open();
    // Gives an empty string when there is no box, so a missing message shows up as a failed
    // comparison instead of an access to an empty list.
    auto last_box = [this] { return app.boxes().empty() ? std::string() : app.boxes().back().text; };
    const char* wrong = "您输入的密码错误！";
    // Attempts 1 and 3 use "guess", 2 and 4 "GUESS". All four get the plain message, and the fifth
    // wrong password, the first step below, brings the first wait, which shows that both spellings
    // share one count.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        fill(login, attempt % 2 ? "guess" : "GUESS", "wrong");
        click(login, "登录按钮");
        EXPECT_EQ(last_box(), wrong) << attempt;
    }
    struct Step {
        int wait_s; // said after this wrong password
    };
    // The wait doubles from 2 s up to 16 s; the next would be 32 s but is held at 30 s, and stays
    // there.
    const Step steps[] = { { 2 }, { 4 }, { 8 }, { 16 }, { 30 }, { 30 } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.wait_s);
        fill(login, "guess", "wrong");
        click(login, "登录按钮");
        EXPECT_EQ(last_box(), wrong + ("请 " + std::to_string(step.wait_s) + " 秒后再试。"));
        // During the wait even the right password is not looked at, in any spelling.
        app.clock.advance(std::chrono::milliseconds(step.wait_s * 1000 - 500));
        fill(login, "Guess", "right");
        click(login, "登录按钮");
        // 500 ms are left at this point and the message rounds them up: after a wait of 2 s the
        // clock has moved by 1500 ms, and the text says 1 second, not 0.
        EXPECT_EQ(last_box(), "您输入错误密码的次数太多，请 1 秒后再试。");
        EXPECT_FALSE(app.exists("/User/dlz/name.ini"));
        EXPECT_EQ(app.window("登录窗口"), &login);
        // Uses up the rest of the wait, so the next round's wrong password is examined and counted
        // again.
        app.clock.advance(std::chrono::milliseconds(500));
    }
    // Another account is not held up by this one's guesses.
    add_account("other", "别人", "pw");
    // The plain message without a wait shows that this account has its own count, still at its
    // first wrong password.
    fill(login, "other", "wrong");
    click(login, "登录按钮");
    EXPECT_EQ(last_box(), wrong);

    // After the wait the right password logs in, and the count starts again.
    fill(login, "guess", "right");
    click(login, "登录按钮");
    EXPECT_EQ(app.window("登录窗口"), nullptr);
    EXPECT_EQ(app.read("/User/dlz/name.ini"), utf8_to_gb18030("猜"));
    Window& again = open();
    // Ten wrong passwords came before the login. Had the count not been cleared by it, this one
    // would bring another wait instead of the plain message.
    fill(again, "guess", "wrong");
    click(again, "登录按钮");
    EXPECT_EQ(last_box(), wrong);
}

// Closing the login window and opening it again does not start the count afresh.
TEST_F(LoginWindow, TheWaitOutlivesTheWindow)
{
    add_account("guess", "猜", "right");
    // One wrong password in each of five windows. The fifth starts the wait of 2 s just as five in
    // a single window would, so the count belongs to the account and not to the window.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        Window& login = open();
        fill(login, "guess", "wrong");
        click(login, "登录按钮");
        login.user_close();
        app.settle();
    }
    Window& login = open();
    fill(login, "guess", "right");
    click(login, "登录按钮");
    ASSERT_FALSE(app.boxes().empty());
    // The clock was not moved, so the full 2 seconds are still reported, even for the right
    // password.
    EXPECT_EQ(app.boxes().back().text, "您输入错误密码的次数太多，请 2 秒后再试。");
}

TEST_F(LoginWindow, RegisterLinkSwapsTheWindowsAndForgotPasswordDoesNothing)
{
    Window& login = open();
    click(login, "忘记密码按钮");
    EXPECT_EQ(app.window("登录窗口"), &login);
    EXPECT_TRUE(app.boxes().empty());

    bool login_gone_first = false;
    // Checked as the registration window comes up: the login window must already be gone by then,
    // not merely closed after the dialog ends. The reference login is not used again after the
    // click.
    app.backend.on_modal("注册窗口", [&](Window&) { login_gone_first = app.window("登录窗口") == nullptr; });
    click(login, "注册帐号按钮");
    EXPECT_TRUE(login_gone_first);
    ASSERT_FALSE(app.backend.shown().empty());
    EXPECT_EQ(app.backend.shown().back().name, "注册窗口");
    EXPECT_TRUE(app.backend.shown().back().modal);
}

} // namespace
} // namespace zeph
