#include "feedback/review_window.h"

#include "feedback/review_mail.h"
#include "main_window_controls.h"
#include "platform/online_check.h"
#include "settings/browsing_options.h"
#include "siteinfo/site_card_window.h"
#include "toolkit/controls.h"
#include "toolkit/latest_request.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace zeph::feedback {

namespace {

constexpr int star_count = 5;
constexpr std::array<ControlName<SuperButton>, star_count> star_names
    = { 点评窗口::星1, 点评窗口::星2, 点评窗口::星3, 点评窗口::星4, 点评窗口::星5 };
constexpr std::array<const char*, star_count> star_levels = {
    "该网站特别差，不行",
    "有瑕疵，还勉强",
    "还一般哦，加油！",
    "感觉良好，不错！",
    "神啊，这家网站太棒啦！",
};

constexpr const char* why_review_title = "事情是这样的：";
constexpr const char* why_review_text = "我们面对所有用户开放了网站点评功能，因此，您的点评内容如果不含【禁止"
                                        "内容】，我们将一律采用并展示在平台。"
                                        "如果对该品牌的用户点评差评率达到或超过50%"
                                        "，我们将取消该网站【品牌勋章】标识，同时取消【品牌官网】身份降至"
                                        "【企业官网】身份。";

constexpr const char* failed_title = "提交失败";
constexpr const char* offline_text = "貌似断网了，请检查您的网络连接是否正常！";
constexpr const char* not_configured_text = "您的点评没有发送出去：浏览器还没有设置发送点评的邮箱。";
constexpr const char* mail_off_text
    = "您的点评没有发送出去：邮件发送功能已关闭。请在选项设置的“高级设置”中开启“开启邮件发送功能【安全】”。";
constexpr const char* maybe_sent_title = "点评可能已发出";
constexpr const char* maybe_sent_text
    = "邮件服务器已收下您的点评，但没有及时回复，点评可能已经发出。请不要急于重新提交，以免重复发送。";
constexpr const char* resend_text
    = "上一次提交的这条点评可能已经发出。如果确定要再发送一次，请再点一次“提交点评”。";

// What the user can do about a mail that did not go: the kinds are told apart only where the
// remedy differs.
const char* not_sent_text(MailFailure failure)
{
    switch (failure) {
    case MailFailure::NotConfigured:
        return not_configured_text;
    case MailFailure::LoginRefused:
        return "您的点评没有发送出去：邮件服务器拒绝了发送点评的帐号或密码，请检查浏览器的邮箱设置。";
    case MailFailure::TlsUnavailable:
    case MailFailure::TlsRefused:
    case MailFailure::TlsFailed:
        return "您的点评没有发送出去：邮件服务器不提供加密连接，为保护邮箱密码，浏览器没有发送。";
    case MailFailure::CertificateUntrusted:
        return "您的点评没有发送出去：邮件服务器的证书不受信任。";
    case MailFailure::Unreachable:
        return "您的点评没有发送出去：无法连接邮件服务器，请检查浏览器邮箱设置中的服务器和端口。";
    case MailFailure::SenderRefused:
    case MailFailure::RecipientRefused:
    case MailFailure::MessageRefused:
        return "您的点评没有发送出去：邮件服务器拒收了这封点评邮件。";
    default:
        return "您的点评没有发送出去，请稍后再试。";
    }
}

// What one review window remembers between its submissions.
struct ReviewState {
    ReviewedSite site;
    // The body of a mail that may have gone although no answer said so, until the user sends
    // it again knowingly or sends another.
    std::optional<std::string> maybe_sent;
    bool resend_confirmed = false;
};

WindowDecl declare_review()
{
    WindowDecl decl = window(review_window, 500, 354)
                          .caption("网站点评")
                          .icon("icons/app48.png")
                          .background_colour(0xFFFFFF);
    decl.add({
        picture_box(点评窗口::图片框1, 0, 0, 502, 71).picture("feedback/review_banner.png"),
        label(点评窗口::透明标签1, 20, 86, 124, 20).caption("您打算给几颗星？"),
    });
    // The picture is the whole star, drawn without a frame; they stay check-style so that
    // assistive tools read which stars are chosen. The click handler sets every star's state.
    for (int star = 0; star < star_count; ++star) {
        decl.add(button(star_names[star], 146 + 24 * star, 87, 18, 18)
                     .picture("feedback/star_grey.png")
                     .checked_picture("feedback/star_gold.png")
                     .style(ButtonStyle::FlatCheck));
    }
    decl.add({
        label(点评窗口::星星显示, 272, 86, 208, 20).text_colour(0xE08A00),
        label(点评窗口::透明标签2, 20, 120, 220, 20).caption("是好是坏，说一说理由呗！"),
        button(点评窗口::点评提交, 390, 114, 90, 28).caption("提交点评"),
        // The frame goes first so that the comment box lies on top of it; it takes no input.
        edit(点评窗口::编辑框1, 20, 150, 460, 168).disabled(),
        edit(点评窗口::点评内容, 22, 152, 456, 164).multiline().framed(false),
        button(点评窗口::点评有啥用, 16, 326, 130, 20).caption("点评网站有啥用？").style(ButtonStyle::Link),
    });
    return decl;
}

SuperButton& star_button(Window& review, int star) { return review.get(star_names[star]); }

void choose_stars(Window& review, int chosen)
{
    for (int star = 0; star < star_count; ++star)
        star_button(review, star).set_checked(star < chosen);
    review.get(点评窗口::星星显示).set_caption(star_levels[chosen - 1]);
}

void fail(Context& context, const char* text)
{
    context.desktop.message_box(text, MessageError, failed_title);
}

// The answer of the server decides what the user is told, while the window is open. The state
// goes with the window's handlers.
void report_outcome(const RequestTicket& ticket, Context& context, const std::weak_ptr<ReviewState>& state_of,
    const std::string& body, const MailResult& result)
{
    Window* window = ticket.window();
    auto state = state_of.lock();
    if (!window || !state)
        return;
    Window& review = *window;
    EventScope scope(review);
    review.get(点评窗口::点评提交).set_disabled(false);
    state->maybe_sent.reset();
    state->resend_confirmed = false;
    if (result.accepted) {
        context.desktop.message_box("感谢您的点评", MessageOk, "已提交点评");
    } else if (result.failure == MailFailure::MaybeSent) {
        state->maybe_sent = body;
        context.desktop.message_box(maybe_sent_text, MessageInformation, maybe_sent_title);
    } else if (result.failure != MailFailure::NotConfigured && !context.services.online.is_online()) {
        fail(context, offline_text);
    } else {
        fail(context, not_sent_text(result.failure));
    }
}

// A mail that may have gone goes again only on a second click for it.
bool resend_wanted(Context& context, ReviewState& state, const std::string& body)
{
    if (state.maybe_sent != body || state.resend_confirmed)
        return true;
    state.resend_confirmed = true;
    context.desktop.message_box(resend_text, MessageInformation, maybe_sent_title);
    return false;
}

// Steps 2 and 3 of a submission, once the first online check has answered.
void submit_checked(Window& review, Context& context, const std::shared_ptr<ReviewState>& state, bool online)
{
    const std::string comment = review.get(点评窗口::点评内容).content();
    if (online) {
        // Stars are the review; a comment is welcome but not needed.
        if (!star_button(review, 0).checked()) {
            context.desktop.message_box(
                "额~~~ 亲，您忘了给星星了，咱至少给一颗吧！", MessageQuestion, "提交出错");
            return;
        }
        if (!settings::sends_mail(context))
            return fail(context, mail_off_text);
        MailAccount account = review_account(context.services.settings);
        if (!account.configured())
            return fail(context, not_configured_text);
        MailMessage mail
            = review_mail(review.caption(), state->site, review.get(点评窗口::星星显示).caption(), comment);
        if (!resend_wanted(context, *state, mail.body))
            return;
        // The window stays usable while the mail goes; one review at a time.
        review.get(点评窗口::点评提交).set_disabled(true);
        context.services.mail.send(account, mail,
            [ticket = RequestTicket::while_open(review), &context, weak = std::weak_ptr<ReviewState>(state),
                body = mail.body](
                MailResult result) { report_outcome(ticket, context, weak, body, result); });
        return;
    }
    if (!context.services.online.is_online())
        fail(context, offline_text);
}

// A probe still on its way is waited for, the window usable meanwhile and its button held, so
// that nothing is called offline before the check has answered.
void submit(Window& review, Context& context, const std::shared_ptr<ReviewState>& alive)
{
    struct Wait {
        bool answered = false;
        bool waited = false;
    };
    auto& button = review.get(点评窗口::点评提交);
    auto wait = std::make_shared<Wait>();
    context.services.online.when_known(
        [&review, &context, &button, wait, ticket = RequestTicket::while_open(review),
            weak = std::weak_ptr<ReviewState>(alive)](bool online) {
            wait->answered = true;
            auto state = weak.lock();
            if (!wait->waited)
                return submit_checked(review, context, state, online);
            if (!ticket.wanted() || !state)
                return;
            EventScope scope(review);
            button.set_disabled(false);
            submit_checked(review, context, state, online);
        },
        user_step_deadline);
    if (!wait->answered) {
        wait->waited = true;
        button.set_disabled(true);
    }
}

// The site as the main window shows it now, while the card that opened this window still stands.
ReviewedSite site_shown(Context& context)
{
    const Window* main = context.main_window();
    if (!main)
        return {};
    return { main->get(主窗口::铭牌标识).caption(), main->get(主窗口::青鸢浏览框).address() };
}

void bind_review(Window& review, Context& context)
{
    auto state = std::make_shared<ReviewState>();
    review.on_created = [&review, &context, state] {
        // The card is still there: it goes only once this window takes the activation.
        const Window* card = context.desktop.find_window(siteinfo::site_card_window);
        review.set_caption(
            (card ? card->caption() : std::string(siteinfo::site_card_caption)) + " - 网站点评");
        state->site = site_shown(context);
    };
    for (int star = 0; star < star_count; ++star)
        star_button(review, star).on_click = [&review, star] { choose_stars(review, star + 1); };
    review.get(点评窗口::点评有啥用).on_click
        = [&context] { context.desktop.message_box(why_review_text, MessageInformation, why_review_title); };
    review.get(点评窗口::点评提交).on_click = [&review, &context, state] { submit(review, context, state); };
}

} // namespace

WindowRecipe review_window_recipe(Context& context)
{
    return { declare_review, [&context](Window& review) { bind_review(review, context); } };
}

} // namespace zeph::feedback
