#include "accounts/login_window.h"

#include "accounts/account_store.h"
#include "accounts/login_throttle.h"
#include "accounts/online_wait.h"
#include "accounts/pictures.h"
#include "main_window_controls.h"

#include <memory>
#include <string>

namespace zeph::accounts {

namespace {

constexpr int form_page = 0;
constexpr int waiting_page = 1;
constexpr int failure_page = 2;

constexpr const char* failure_causes = "1、您的网络已断开连接；\r\n"
                                       "2、远程服务器响应超时或未响应；\r\n"
                                       "3、运营商线路抢修；\r\n"
                                       "4、您的本地计算机设置了防火墙功能。";

WindowDecl declare_login_window()
{
    WindowDecl decl = window("登录窗口", 520, 370)
                          .caption("登录浏览器")
                          .icon("icons/app48.png")
                          .background_colour(0xFFFFFF);
    decl.add(picture_box(登录窗口::推广图片, 0, 0, 520, 120).picture(picture::login_banner));
    decl.add(pages(登录窗口::登录夹, 0, 120, 520, 250)
                 .page_captions({ "填写登录信息", "正在登录", "登录失败", "登录成功" })
                 .current_page(form_page)
                 .tabs_visible(false));
    auto form = [](ControlDecl control) { return control.in(登录窗口::登录夹.name(), form_page); };
    decl.add({
        form(picture_box(登录窗口::用户登录头像, 44, 32, 91, 91).picture(picture::default_avatar)),
        // The two frames go first so that the boxes lie on top of them; they take no input.
        form(edit(登录窗口::编辑框1, 170, 28, 300, 34).disabled()),
        form(edit(登录窗口::编辑框2, 170, 72, 300, 34).disabled()),
        form(picture_box(登录窗口::用户, 178, 35, 20, 20).picture(picture::user_icon)),
        // Any character that a valid account name may hold can be typed; the procedure refuses
        // the rest by name.
        form(edit(登录窗口::帐号输入框, 204, 33, 260, 24).max_bytes(50).framed(false)),
        form(picture_box(登录窗口::密码, 178, 79, 20, 20).picture(picture::lock_icon)),
        form(edit(登录窗口::密码输入框, 204, 77, 260, 24).max_bytes(32).password().framed(false)),
        form(button(登录窗口::登录按钮, 170, 124, 300, 36).caption("登  录").font("微软雅黑").font_size(11)),
        form(button(登录窗口::注册帐号按钮, 170, 172, 70, 22)
                 .caption("注册帐号")
                 .tooltip("注册新用户")
                 .style(ButtonStyle::Link)),
        form(button(登录窗口::忘记密码按钮, 400, 172, 70, 22)
                 .caption("忘记密码")
                 .tooltip("找回或重置密码")
                 .style(ButtonStyle::Link)),
    });
    // Shown while the online check waits for its probe; the form is out of reach meanwhile.
    decl.add(label(登录窗口::透明标签3, 60, 80, 400, 30)
                 .caption("正在登录，请稍候……")
                 .font("微软雅黑")
                 .font_size(12)
                 .in(登录窗口::登录夹.name(), waiting_page));
    auto failure = [](ControlDecl control) { return control.in(登录窗口::登录夹.name(), failure_page); };
    decl.add({
        failure(label(登录窗口::透明标签1, 60, 24, 400, 30)
                    .caption("登录失败！")
                    .font("微软雅黑")
                    .font_size(14)
                    .bold()),
        failure(label(登录窗口::透明标签2, 60, 64, 400, 100).caption(failure_causes).multiline()),
        failure(button(登录窗口::返回登录按钮, 60, 176, 120, 32).caption("返 回")),
    });
    // Working boxes below the visible area.
    decl.add({
        edit(登录窗口::帐号验证, 0, 400, 100, 24),
        edit(登录窗口::密码验证, 110, 400, 100, 24),
        edit(登录窗口::昵称验证, 220, 400, 100, 24),
    });
    return decl;
}

void refuse(Context& context, const std::string& text, const char* title)
{
    context.desktop.message_box(text, MessageOk, title);
}

std::string wait_text(std::chrono::seconds wait)
{
    return "请 " + std::to_string(wait.count()) + " 秒后再试。";
}

void bind_login_window(Window& login, Context& context, LoginThrottle& throttle)
{
    login.get(登录窗口::登录按钮).on_click
        = [&login, &context, &throttle] { log_in(login, context, throttle); };
    login.get(登录窗口::密码输入框).on_key_pressed = [&login, &context, &throttle](int key_code, int) {
        if (key_code == static_cast<int>(KeyCode::Enter))
            log_in(login, context, throttle);
    };
    login.get(登录窗口::注册帐号按钮).on_click = [&login, &context] {
        context.desktop.destroy_window(login);
        context.desktop.load_window("注册窗口", Modality::Modal);
    };
    login.get(登录窗口::返回登录按钮).on_click
        = [&login] { login.get(登录窗口::登录夹).set_current_page(form_page); };
}

// The login after the online check. Without a connection nothing is written, and 返 回 leads
// back to the filled-in form.
void finish_login(
    Window& login, Context& context, const std::string& name, const std::string& nickname, bool online)
{
    auto& tabs = login.get(登录窗口::登录夹);
    if (!online)
        return tabs.set_current_page(failure_page);

    // The state is written before anything shows the user as logged in.
    AccountStore store(context.services.files);
    if (!store.write_account_echo(name) || !store.set_login_marker(nickname)) {
        tabs.set_current_page(form_page);
        return context.desktop.message_box("无法保存登录状态，登录未完成。", MessageError, "登录错误");
    }

    if (Window* main = context.main_window()) {
        main->get(主窗口::用户头像).set_tooltip("当前已登录：" + nickname);
        main->get(主窗口::帐号显示标签).set_caption(store.read_account_echo(name));
    }
    context.desktop.destroy_window(login);
}

} // namespace

WindowRecipe login_window_recipe(Context& context)
{
    // One count of wrong passwords for the whole run: closing the window does not reset it.
    auto throttle = std::make_shared<LoginThrottle>(context.services.clock);
    return { declare_login_window,
        [&context, throttle](Window& login) { bind_login_window(login, context, *throttle); } };
}

void log_in(Window& login, Context& context, LoginThrottle& throttle)
{
    AccountStore store(context.services.files);
    std::string name = login.get(登录窗口::帐号输入框).content();
    std::string password = login.get(登录窗口::密码输入框).content();
    if (name.empty())
        return refuse(context, "帐号不能为空！", "登录错误");
    if (password.empty())
        return refuse(context, "密码不能为空", "登录错误");
    if (!is_valid_account_name(name))
        return refuse(context, "您输入的帐号不存在或是错误，请您核对以后输入", "非常抱歉");

    // Guessing: while the wait runs, no password is checked at all.
    if (auto wait = throttle.wait_left(name); wait.count() > 0)
        return refuse(context, "您输入错误密码的次数太多，" + wait_text(wait), "非常抱歉");

    // Written for every attempt that gets this far, registered or not; nobody reads it.
    store.write_avatar(name, login.get(登录窗口::用户登录头像).picture());
    // The password record stays out of 密码验证: a plain record is the password itself, and
    // every box can be read by assistive tools.
    if (!store.verify_password(name, password)) {
        auto wait = throttle.wrong_password(name);
        if (wait.count() > 0)
            return refuse(context, "您输入的密码错误！" + wait_text(wait), "非常抱歉");
        return refuse(context, "您输入的密码错误！", "非常抱歉");
    }
    throttle.right_password(name);
    if (!store.account_exists(name))
        return refuse(context, "您输入的帐号不存在或是错误，请您核对以后输入", "非常抱歉");

    std::string nickname = store.read_nickname(name);
    login.get(登录窗口::昵称验证).set_content(nickname);

    // The online check closes the checks, before anything of the login state is written: a
    // failure page shown after a written login would tell the user the opposite of the truth.
    auto& tabs = login.get(登录窗口::登录夹);
    after_online_check(login, context,
        { [&tabs] { tabs.set_current_page(waiting_page); },
            [&tabs] { return tabs.current_page() == waiting_page; },
            [&login, &context, name, nickname](
                bool online) { finish_login(login, context, name, nickname, online); } });
}

} // namespace zeph::accounts
