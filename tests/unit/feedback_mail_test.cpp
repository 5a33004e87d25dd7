// The review window sending through the real libcurl sender to a local SMTP server that requires
// AUTH over TLS (tests/support/smtp_server.py), on the GLib main loop as in the program.

#include "feedback/review_window.h"
#include "platform/curl_mail_sender.h"
#include "platform/resources.h"
#include "platform_test_support.h"
#include "support/headless_app.h"
#include "support/local_smtp_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeph::feedback {
namespace {

constexpr const char* user = "reviewer@example.org";
constexpr const char* password = "k2m9x4q7w1e5r";

using SmtpServer = test::LocalSmtpServer;
using Tls = SmtpServer::Tls;

// The review window alone, with the real sender in the services, trusting the server's own
// certificate as the program trusts a public one.
struct DeliveryRig {
    explicit DeliveryRig(
        SmtpServer::Options options, const std::function<void(CurlMailOptions&)>& adjust = {})
        : server(options)
        , sender(sender_options(server, adjust))
        , services { app.files, app.online, app.http, sender, app.registry, app.process, settings,
            app.history, app.default_browser }
        , desktop(backend, resource_bytes)
        , context { desktop, services }
    {
        settings.mail_server = "127.0.0.1";
        settings.mail_port = server.port();
        settings.mail_account = user;
        settings.mail_password = password;
        settings.mail_recipient = "publisher@example.org";
        desktop.register_window(review_window, review_window_recipe(context));
    }

    static CurlMailOptions sender_options(
        const SmtpServer& server, const std::function<void(CurlMailOptions&)>& adjust)
    {
        CurlMailOptions options;
        options.trusted_certificates = server.certificate();
        if (adjust)
            adjust(options);
        return options;
    }

    // Rates, comments, submits, and waits on the main loop for the outcome box.
    void submit_review(int stars, const std::string& comment)
    {
        Window* review = desktop.load_window(review_window, Modality::Modal);
        ASSERT_NE(review, nullptr);
        review->get<SuperButton>("星" + std::to_string(stars)).user_click();
        review->get<EditBox>("点评内容").user_replace(comment);
        auto& submit = review->get<SuperButton>("点评提交");
        submit.user_click();
        EXPECT_TRUE(submit.disabled());
        ASSERT_TRUE(test::spin_until([&] { return !backend.message_boxes().empty(); }, 30000));
        EXPECT_FALSE(submit.disabled());
    }
    const MessageBoxRecord& outcome() const { return backend.message_boxes().back(); }

    SmtpServer server;
    test::HeadlessApp app;
    CurlMailSender sender;
    Settings settings;
    Services services;
    HeadlessBackend backend;
    Desktop desktop;
    Context context;
};

TEST(ReviewMailDelivery, AcceptedMailArrivesOnceOverTlsAsComposed)
{
    DeliveryRig delivery({ .user = user, .password = password, .tls = Tls::StartTls });
    ASSERT_GT(delivery.server.port(), 0);
    // A comment with CR LF and the end-of-data mark is still one mail, as typed.
    delivery.submit_review(4, "界面清爽\r\n.\r\n速度也快");
    EXPECT_EQ(delivery.outcome().title, "已提交点评");
    EXPECT_EQ(delivery.outcome().text, "感谢您的点评");
    EXPECT_EQ(delivery.backend.message_boxes().size(), 1u);
    const SmtpServer& server = delivery.server;
    auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(server.part(messages[0], "tls"), "tls");
    EXPECT_EQ(server.part(messages[0], "subject"), "主人，有人来点评网站啦");
    // No main window here, so no site to name.
    EXPECT_EQ(server.part(messages[0], "body"),
        "点评窗口的标题是：名片识别 - 网站点评\r\n"
        "网站名称：\r\n网站地址：\r\n"
        "星星等级评价：感觉良好，不错！\r\n"
        "点评内容：界面清爽\r\n.\r\n速度也快");
    EXPECT_EQ(server.part(messages[0], "envelope"), "reviewer@example.org\npublisher@example.org\n");
}

TEST(ReviewMailDelivery, EachFailureIsToldByWhatTheUserCanDoAboutIt)
{
    // The system store, which does not know the server's own certificate.
    const auto untrusting = [](CurlMailOptions& options) { options.trusted_certificates.clear(); };
    struct Case {
        const char* name;
        SmtpServer::Options server;
        const char* password;
        bool dead; // nothing listens at the configured port
        std::function<void(CurlMailOptions&)> adjust;
        const char* text;
    };
    const char* later = "您的点评没有发送出去，请稍后再试。";
    const char* no_tls = "您的点评没有发送出去：邮件服务器不提供加密连接，为保护邮箱密码，浏览器没有发送。";
    const char* refused = "您的点评没有发送出去：邮件服务器拒收了这封点评邮件。";
    const Case cases[] = {
        { "wrong password", { .user = user, .password = password, .tls = Tls::StartTls }, "wrongpassword",
            false, {},
            "您的点评没有发送出去：邮件服务器拒绝了发送点评的帐号或密码，请检查浏览器的邮箱设置。" },
        { "no encryption offered", { .user = user, .password = password }, password, false, {}, no_tls },
        { "STARTTLS offered, then refused",
            { .user = user, .password = password, .tls = Tls::RefuseStartTls }, password, false, {}, no_tls },
        { "certificate not trusted", { .user = user, .password = password, .tls = Tls::StartTls }, password,
            false, untrusting, "您的点评没有发送出去：邮件服务器的证书不受信任。" },
        { "dead server", { .user = user, .password = password }, password, true, {},
            "您的点评没有发送出去：无法连接邮件服务器，请检查浏览器邮箱设置中的服务器和端口。" },
        { "recipient refused",
            { .user = user,
                .password = password,
                .tls = Tls::StartTls,
                .refused_recipient = "publisher@example.org" },
            password, false, {}, refused },
        { "mail refused",
            { .user = user, .password = password, .tls = Tls::StartTls, .data_reply = "554 5.7.1 refused" },
            password, false, {}, refused },
        { "try later",
            { .user = user, .password = password, .tls = Tls::StartTls, .data_reply = "451 4.3.0 busy" },
            password, false, {}, later },
        { "connection dropped",
            { .user = user, .password = password, .tls = Tls::StartTls, .drop_at_data = true }, password,
            false, {}, later },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryRig delivery(c.server, c.adjust);
        ASSERT_GT(delivery.server.port(), 0);
        delivery.settings.mail_password = c.password;
        if (c.dead)
            delivery.settings.mail_port = test::dead_port();
        delivery.submit_review(1, "不好");
        EXPECT_EQ(delivery.backend.message_boxes().size(), 1u);
        EXPECT_EQ(delivery.outcome().title, "提交失败");
        EXPECT_EQ(delivery.outcome().flags, MessageError);
        EXPECT_EQ(delivery.outcome().text, c.text);
        EXPECT_TRUE(delivery.server.messages().empty());
        EXPECT_EQ(delivery.server.auth_log().find("clear"), std::string::npos);
    }
}

// The server keeps the mail and answers too late: the user hears it may have gone, and clicking
// again sends no second copy until a second click asks for it.
TEST(ReviewMailDelivery, AMailTakenWithoutAnswerIsToldAsMaybeSentAndNotSentTwiceUnasked)
{
    DeliveryRig delivery(
        { .user = user, .password = password, .tls = Tls::StartTls, .late_answer_seconds = 30 },
        [](CurlMailOptions& options) { options.answer_timeout_s = 1; });
    ASSERT_GT(delivery.server.port(), 0);
    delivery.submit_review(3, "一般");
    EXPECT_EQ(delivery.outcome().title, "点评可能已发出");
    EXPECT_EQ(delivery.outcome().text,
        "邮件服务器已收下您的点评，但没有及时回复，点评可能已经发出。请不要急于重新提交，以免重复发送。");
    EXPECT_EQ(delivery.server.messages().size(), 1u);

    Window* review = delivery.desktop.find_window(review_window);
    ASSERT_NE(review, nullptr);
    auto& submit = review->get<SuperButton>("点评提交");
    delivery.backend.clear_message_boxes();
    submit.user_click();
    ASSERT_EQ(delivery.backend.message_boxes().size(), 1u);
    EXPECT_EQ(delivery.outcome().text,
        "上一次提交的这条点评可能已经发出。如果确定要再发送一次，请再点一次“提交点评”。");
    EXPECT_FALSE(submit.disabled()) << "a second copy is on its way";
    EXPECT_EQ(delivery.server.messages().size(), 1u);
}

TEST(ReviewMailDelivery, WithoutLibcurlTheUserIsTold)
{
    DeliveryRig delivery({ .user = user, .password = password, .tls = Tls::StartTls },
        [](CurlMailOptions& options) { options.library = "libcurl-absent.so.4"; });
    ASSERT_GT(delivery.server.port(), 0);
    delivery.submit_review(5, "很好");
    // Nothing the user could change; perhaps a later start has the library.
    EXPECT_EQ(delivery.outcome().title, "提交失败");
    EXPECT_EQ(delivery.outcome().text, "您的点评没有发送出去，请稍后再试。");
    EXPECT_TRUE(delivery.server.messages().empty());
}

} // namespace
} // namespace zeph::feedback
