#include "accounts/registration_window.h"

#include "accounts/account_store.h"
#include "accounts/online_wait.h"
#include "accounts/pictures.h"

#include <array>

namespace zeph::accounts {

namespace {

constexpr int custom_page = 0;
constexpr int phone_page = 1;
constexpr int teal = 0x008080;
constexpr int white = 0xFFFFFF;
constexpr int must_fill_red = 0xE02020;
constexpr const char* registering = "正在注册";

struct InputRow {
    ControlName<Label> label;
    const char* caption;
    ControlName<EditBox> box;
    int limit; // GB18030 bytes, 0 for none
    bool secret;
    ControlName<Label> must_fill;
    ControlName<PlainControl> line;
};

// clang-format off
constexpr std::array<InputRow, 4> input_rows = { {
    // label               caption       box                    limit secret must fill          line
    { 注册窗口::透明标签1, "设置昵称：", 注册窗口::昵称注册框,  0,  false, 注册窗口::必填标签1, 注册窗口::分隔条2 },
    { 注册窗口::透明标签2, "登录帐号：", 注册窗口::帐号注册框,  16, false, 注册窗口::必填标签2, 注册窗口::分隔条3 },
    { 注册窗口::透明标签3, "设置密码：", 注册窗口::密码注册框1, 24, true,  注册窗口::必填标签3, 注册窗口::分隔条4 },
    { 注册窗口::透明标签4, "重复密码：", 注册窗口::密码注册框2, 24, true,  注册窗口::必填标签4, 注册窗口::分隔条5 },
} };
// clang-format on

void declare_form(WindowDecl& decl)
{
    auto form = [](ControlDecl control) { return control.in(注册窗口::注册方式选择夹.name(), custom_page); };
    decl.add(form(picture_box(注册窗口::图片轮播, 20, 12, 470, 80).picture(picture::register_banner)));
    int top = 106;
    for (const InputRow& row : input_rows) {
        decl.add(form(label(row.label, 20, top, 80, 24).caption(row.caption)));
        auto box = edit(row.box, 100, top, 310, 24).max_bytes(row.limit).framed(false);
        decl.add(form(row.secret ? box.password() : box));
        decl.add(form(label(row.must_fill, 430, top, 50, 24).caption("*必填").text_colour(must_fill_red)));
        decl.add(form(splitter(row.line, 20, top + 27, 460, 1).background_colour(0xD6DBE1)));
        top += 44;
    }
    decl.add(form(check_box(注册窗口::选择同意, 100, 286, 70, 22).caption("我同意").checked()));
    decl.add(form(button(注册窗口::用户使用注册协议, 170, 286, 160, 22)
                      .caption("《用户使用注册协议》")
                      .style(ButtonStyle::Link)));
    decl.add(form(button(注册窗口::提交注册表单, 100, 322, 310, 40)
                      .caption("立即注册")
                      .font("微软雅黑")
                      .font_size(11)));
}

WindowDecl declare_registration_window()
{
    WindowDecl decl = window("注册窗口", 645, 410)
                          .caption("注册帐户")
                          .icon("icons/app48.png")
                          .background_colour(0xFFFFFF);
    decl.add({
        button(注册窗口::自定义注册按钮, 10, 40, 100, 40).caption("自定义注册").tooltip("自定义注册【默认】"),
        picture_box(注册窗口::指示灯1, 112, 40, 8, 40).background_colour(teal),
        button(注册窗口::手机号注册按钮, 10, 90, 100, 40).caption("手机号注册").tooltip("即将上线，敬请期待"),
        picture_box(注册窗口::指示灯2, 112, 90, 8, 40).background_colour(white),
        splitter(注册窗口::分隔条1, 130, 0, 1, 410).background_colour(0xD6DBE1),
        pages(注册窗口::注册方式选择夹, 135, 0, 510, 410)
            .page_captions({ "自定义注册", "手机号注册" })
            .current_page(custom_page)
            .tabs_visible(false),
    });
    declare_form(decl);
    auto phone = [](ControlDecl control) { return control.in(注册窗口::注册方式选择夹.name(), phone_page); };
    decl.add(phone(label(注册窗口::透明标签5, 40, 140, 430, 30)
                       .caption("即将上线，敬请期待！")
                       .font("微软雅黑")
                       .font_size(14)));
    decl.add(phone(
        label(注册窗口::透明标签6, 40, 180, 430, 24).caption("我们正在与各大运营商洽谈之中，敬请期待哦！")));
    return decl;
}

void choose_mode(Window& registration, int page)
{
    registration.get(注册窗口::指示灯1).set_background_colour(page == custom_page ? teal : white);
    registration.get(注册窗口::指示灯2).set_background_colour(page == phone_page ? teal : white);
    registration.get(注册窗口::注册方式选择夹).set_current_page(page);
}

void bind_registration_window(Window& registration, Context& context)
{
    registration.get(注册窗口::提交注册表单).on_click
        = [&registration, &context] { register_account(registration, context); };
    registration.get(注册窗口::选择同意).on_click = [&registration] {
        bool agreed = registration.get(注册窗口::选择同意).checked();
        registration.get(注册窗口::提交注册表单).set_disabled(!agreed);
    };
    registration.get(注册窗口::用户使用注册协议).on_click
        = [&context] { context.desktop.load_window("协议窗口", Modality::Modal); };
    registration.get(注册窗口::自定义注册按钮).on_click
        = [&registration] { choose_mode(registration, custom_page); };
    registration.get(注册窗口::手机号注册按钮).on_click
        = [&registration] { choose_mode(registration, phone_page); };
}

// The registration after the online check, from its first check of the form on.
void finish_registration(Window& registration, Context& context, bool online)
{
    auto& submit = registration.get(注册窗口::提交注册表单);
    auto refuse = [&](const char* text, const char* title) {
        submit.set_caption("立即注册");
        context.desktop.message_box(text, MessageOk, title);
    };
    if (!online) {
        submit.set_caption("重 试");
        return context.desktop.message_box("无法与服务器连接", MessageOk, "断网了？");
    }
    std::string name = registration.get(注册窗口::帐号注册框).content();
    std::string nickname = registration.get(注册窗口::昵称注册框).content();
    std::string password = registration.get(注册窗口::密码注册框1).content();
    std::string repeated = registration.get(注册窗口::密码注册框2).content();
    if (name.empty())
        return refuse("请输入您要注册的帐号", "注册出错");
    if (nickname.empty())
        return refuse("亲，做人要有名字哦", "注册出错");
    if (password != repeated)
        return refuse("您两次输入的密码不匹配，请核对后再试！", "注册出错");
    if (password.empty())
        return refuse("密码不能为空！", "注册出错");
    if (!is_valid_account_name(name))
        return refuse("请输入您要注册的帐号", "注册出错");
    AccountStore store(context.services.files);
    switch (store.register_account(name, nickname, password)) {
    case Registration::Created:
        break;
    case Registration::Taken:
        return refuse("该帐号已被注册，请直接登录！", "帐号已被注册");
    case Registration::Failed:
        submit.set_caption("立即注册");
        return context.desktop.message_box("无法保存帐号，注册未完成。", MessageError, "注册出错");
    }
    context.desktop.message_box("注册成功", MessageOk, "恭喜你");
    context.desktop.destroy_window(registration);
    context.desktop.load_window("登录窗口", Modality::Modal);
}

} // namespace

WindowRecipe registration_window_recipe(Context& context)
{
    return { declare_registration_window,
        [&context](Window& registration) { bind_registration_window(registration, context); } };
}

void register_account(Window& registration, Context& context)
{
    auto& submit = registration.get(注册窗口::提交注册表单);
    // A click while the online check waits belongs to the registration already under way.
    if (submit.caption() == registering)
        return;
    submit.set_caption(registering);
    // The agreement is modal: opened during the wait, it would be left over the login window.
    auto& agreement = registration.get(注册窗口::用户使用注册协议);
    after_online_check(registration, context,
        { [&agreement] { agreement.set_disabled(true); },
            [&submit] { return submit.caption() == registering; },
            [&registration, &context, &agreement](bool online) {
                agreement.set_disabled(false);
                finish_registration(registration, context, online);
            } });
}

} // namespace zeph::accounts
