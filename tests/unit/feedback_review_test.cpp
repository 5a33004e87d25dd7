// 点评窗口 on the whole program with fake services: the caption, the stars, the explanation box and
// the submit procedure, whose outcome box follows the server's answer.

#include "feedback/review_mail.h"
#include "feedback/review_window.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <vector>

namespace zeph::feedback {
namespace {

// Drives the review window inside a headless run of the whole program and checks what the user
// sees and what reaches the fake mailer. A test clicks stars, types a comment and presses submit,
// then plays the mail server by calling the callback kept with the captured mail. The connection
// is a flag the tests flip before the submit or between submit and answer; a probe can also be
// left pending and finished by hand. Message boxes and mails collect in the shared app, so the
// loops that submit several times clear both first. The last test needs no window and checks the
// line ends of the built mail directly.
constexpr const char* offline_text = "貌似断网了，请检查您的网络连接是否正常！";
constexpr const char* not_sent_text = "您的点评没有发送出去，请稍后再试。";
constexpr const char* not_configured_text = "您的点评没有发送出去：浏览器还没有设置发送点评的邮箱。";
// Kept apart from not_sent_text because the mail may have arrived: an invitation to try again
// would lead to duplicates.
constexpr const char* maybe_sent_text
    = "邮件服务器已收下您的点评，但没有及时回复，点评可能已经发出。请不要急于重新提交，以免重复发送。";
// The lines that name the site the review was opened on.
constexpr const char* site_lines = "网站名称：百 度\r\n网站地址：https://www.baidu.com/\r\n";

class Review : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.settings.mail_server = "smtp.example.org";
        app.settings.mail_port = 587;
        app.settings.mail_account = "reviewer@example.org";
        app.settings.mail_password = "abc123def4567";
        app.settings.mail_recipient = "publisher@example.org";
        app.start();
        // The page is visited before the window loads, because the mail has to carry this page's
        // title and address, as in site_lines.
        app.visit("https://www.baidu.com/");
        // Headless, a modal load returns with the window still open: the test is the user.
        review = app.desktop.load_window(review_window, Modality::Modal);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers below can
        // use the pointer unchecked.
        ASSERT_NE(review, nullptr);
    }

    // Stars count from 1: star(4) looks up the control 星4.
    SuperButton& star(int n) const { return review->get<SuperButton>("星" + std::to_string(n)); }
    SuperButton& submit() const { return review->get<SuperButton>("点评提交"); }
    std::string level() const { return review->get<Label>("星星显示").caption(); }
    // Element n - 1 holds star n, so a click on star 2 gives true, true, false, false, false.
    std::vector<bool> chosen() const
    {
        std::vector<bool> stars;
        for (int n = 1; n <= 5; ++n)
            stars.push_back(star(n).checked());
        return stars;
    }
    void comment(const std::string& text) { review->get<EditBox>("点评内容").user_replace(text); }
    // Settles after the click, so callers can check boxes and mails at once. The mail itself stays
    // unanswered until answer() is called.
    void press_submit()
    {
        submit().user_click();
        app.settle();
    }
    void answer(size_t mail, bool accepted)
    {
        answer(mail,
            { accepted, accepted ? "" : "timed out", accepted ? MailFailure::None : MailFailure::TimedOut });
    }
    // Plays the server for one captured mail, counted from 0 in the order of sending. at() throws
    // when that mail was never sent, so the test fails there instead of calling through a bad
    // index.
    void answer(size_t mail, const MailResult& result)
    {
        app.mail.sent.at(mail).done(result);
        app.settle();
    }

    test::HeadlessApp app;
    // Not owned here. Once a test has closed the window, star(), submit(), level(), comment() and
    // press_submit() must not be used; answer() still works, as it goes through app alone.
    Window* review = nullptr;
};

TEST_F(Review, OpensWithNoStarAndCaptionsItselfAfterTheCard)
{
    EXPECT_EQ(review->caption(), "名片识别 - 网站点评");
    EXPECT_EQ(chosen(), std::vector<bool>(5, false));
    EXPECT_EQ(level(), "");
}

TEST_F(Review, StarsChooseFromTheFirstUpToTheClickedOne)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<bool> chosen;
        const char* level;
    };
    // The cases share one window without a reset, so each starts from the stars the one before it
    // left. "three then one" begins with five chosen: the click on 3 cuts them to three, the click
    // on 1 to one.
    const Case cases[] = {
        { "one", { 1 }, { true, false, false, false, false }, "该网站特别差，不行" },
        { "two", { 2 }, { true, true, false, false, false }, "有瑕疵，还勉强" },
        { "three", { 3 }, { true, true, true, false, false }, "还一般哦，加油！" },
        { "four", { 4 }, { true, true, true, true, false }, "感觉良好，不错！" },
        { "five", { 5 }, { true, true, true, true, true }, "神啊，这家网站太棒啦！" },
        { "three then one", { 3, 1 }, { true, false, false, false, false }, "该网站特别差，不行" },
        { "the same star twice stays chosen", { 4, 4 }, { true, true, true, true, false },
            "感觉良好，不错！" },
        { "two then five", { 2, 5 }, { true, true, true, true, true }, "神啊，这家网站太棒啦！" },
    };
    for (const Case& c : cases) {
        for (int n : c.clicks)
            star(n).user_click();
        EXPECT_EQ(chosen(), c.chosen) << c.name;
        EXPECT_EQ(level(), c.level) << c.name;
    }
}

TEST_F(Review, ExplanationBoxIsInformationOnly)
{
    review->get<SuperButton>("点评有啥用").user_click();
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].title, "事情是这样的：");
    EXPECT_EQ(app.boxes()[0].flags, MessageInformation);
    // Only the opening words are pinned; the rest of the explanation can be reworded without
    // breaking the test.
    EXPECT_TRUE(app.boxes()[0].text.starts_with("我们面对所有用户开放了网站点评功能"));
    EXPECT_TRUE(app.mail.sent.empty());
}

// An expected message box, compared field by field with app.boxes() in the order shown.
struct Box {
    const char* title;
    int flags;
    const char* text;
};

// One press of submit and what must follow. sends stands for the button as well: it is disabled
// exactly when a mail went out.
struct SubmitCase {
    const char* name;
    bool online;
    int stars; // 0: none chosen
    const char* comment;
    bool configured;
    std::vector<Box> boxes; // shown at once, before any answer
    bool sends;
};

TEST_F(Review, SubmitChecksBeforeAnythingIsSent)
{
    // The cases also fix the order of the checks. Offline with no star gives the offline box
    // alone, so the connection comes before the stars. A missing comment is no error, while a
    // missing star is one with or without a comment.
    const SubmitCase cases[] = {
        { "stars and comment", true, 5, "很好", true, {}, true },
        { "no star", true, 0, "很好", true,
            { { "提交出错", MessageQuestion, "额~~~ 亲，您忘了给星星了，咱至少给一颗吧！" } }, false },
        { "stars without a comment are a review", true, 5, "", true, {}, true },
        { "neither stars nor comment", true, 0, "", true,
            { { "提交出错", MessageQuestion, "额~~~ 亲，您忘了给星星了，咱至少给一颗吧！" } }, false },
        { "offline", false, 5, "很好", true, { { "提交失败", MessageError, offline_text } }, false },
        { "offline, no star, no comment", false, 0, "", true, { { "提交失败", MessageError, offline_text } },
            false },
        { "no mail account", true, 3, "很好", false, { { "提交失败", MessageError, not_configured_text } },
            false },
    };
    for (const SubmitCase& c : cases) {
        SCOPED_TRACE(c.name);
        app.backend.clear_message_boxes();
        app.mail.sent.clear();
        app.online.online = c.online;
        // Changed while the window is open: the account has to be judged at submit time, not when
        // the program started.
        app.settings.mail_server = c.configured ? "smtp.example.org" : "";
        // Cleared directly, since no click leads back to the state without stars: even star 1
        // leaves one chosen.
        for (int n = 1; n <= 5; ++n)
            star(n).set_checked(false);
        if (c.stars > 0)
            star(c.stars).user_click();
        comment(c.comment);
        press_submit();
        // Fatal, so that the loop below cannot index past the boxes that were shown.
        ASSERT_EQ(app.boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(app.boxes()[i].title, c.boxes[i].title);
            EXPECT_EQ(app.boxes()[i].flags, c.boxes[i].flags);
            EXPECT_EQ(app.boxes()[i].text, c.boxes[i].text);
        }
        EXPECT_EQ(app.mail.sent.size(), c.sends ? 1u : 0u);
        EXPECT_EQ(submit().disabled(), c.sends);
        // The button stays disabled until the mail is answered, and the next case needs it. The
        // thank-you box this brings up is cleared at the top of the loop.
        if (c.sends)
            answer(0, true);
    }
}

TEST_F(Review, MailTurnedOffInTheOptionCentreSendsNothingAndSaysSo)
{
    // Written after the program has started and the window is open, so the switch must take effect
    // without a restart.
    app.write("/browsing.ini", "send_mail=off\n");
    star(4).user_click();
    comment("很好");
    press_submit();
    EXPECT_TRUE(app.mail.sent.empty());
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].title, "提交失败");
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
    EXPECT_NE(app.boxes()[0].text.find("邮件发送功能已关闭"), std::string::npos) << app.boxes()[0].text;
    // No mail is out, so no answer will come to free the button; it has to be usable again at
    // once.
    EXPECT_FALSE(submit().disabled());
}

TEST_F(Review, OutcomeBoxFollowsTheServersAnswer)
{
    // online_at_answer is the connection when the answer arrives; at submit it is always up. For a
    // timeout it decides between not_sent_text and offline_text, while None and MaybeSent give the
    // same box either way.
    struct Case {
        const char* name;
        MailFailure failure;
        bool online_at_answer;
        Box box;
    };
    // Each of these texts serves two failures: a refused recipient and a refused mail, and missing
    // and refused encryption.
    const char* refused = "您的点评没有发送出去：邮件服务器拒收了这封点评邮件。";
    const char* no_tls = "您的点评没有发送出去：邮件服务器不提供加密连接，为保护邮箱密码，浏览器没有发送。";
    const Case cases[] = {
        { "accepted", MailFailure::None, true, { "已提交点评", MessageOk, "感谢您的点评" } },
        { "accepted though offline by then", MailFailure::None, false,
            { "已提交点评", MessageOk, "感谢您的点评" } },
        { "timed out", MailFailure::TimedOut, true, { "提交失败", MessageError, not_sent_text } },
        { "asked to try later", MailFailure::Deferred, true, { "提交失败", MessageError, not_sent_text } },
        { "timed out with the connection gone", MailFailure::TimedOut, false,
            { "提交失败", MessageError, offline_text } },
        { "password refused", MailFailure::LoginRefused, true,
            { "提交失败", MessageError,
                "您的点评没有发送出去：邮件服务器拒绝了发送点评的帐号或密码，请检查浏览器的邮箱设置。" } },
        { "no encryption offered", MailFailure::TlsUnavailable, true, { "提交失败", MessageError, no_tls } },
        { "encryption refused", MailFailure::TlsRefused, true, { "提交失败", MessageError, no_tls } },
        { "certificate not trusted", MailFailure::CertificateUntrusted, true,
            { "提交失败", MessageError, "您的点评没有发送出去：邮件服务器的证书不受信任。" } },
        { "server unreachable", MailFailure::Unreachable, true,
            { "提交失败", MessageError,
                "您的点评没有发送出去：无法连接邮件服务器，请检查浏览器邮箱设置中的服务器和端口。" } },
        { "recipient refused", MailFailure::RecipientRefused, true, { "提交失败", MessageError, refused } },
        { "mail refused", MailFailure::MessageRefused, true, { "提交失败", MessageError, refused } },
        { "taken, no answer", MailFailure::MaybeSent, true,
            { "点评可能已发出", MessageInformation, maybe_sent_text } },
        { "taken, no answer, offline by then", MailFailure::MaybeSent, false,
            { "点评可能已发出", MessageInformation, maybe_sent_text } },
    };
    star(2).user_click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.backend.clear_message_boxes();
        app.mail.sent.clear();
        app.online.online = true;
        comment(c.name); // a review of its own, not the repeat of one that may have gone
        press_submit();
        ASSERT_EQ(app.mail.sent.size(), 1u);
        // The window goes on taking input while the mail is out; only the button waits.
        EXPECT_TRUE(submit().disabled());
        EXPECT_TRUE(app.boxes().empty());
        // A click on the waiting button must be dropped, not queued: the count stays at one.
        submit().user_click();
        EXPECT_EQ(app.mail.sent.size(), 1u);
        star(4).user_click();
        // Back to star 2, so every case submits the same two stars.
        star(2).user_click();
        // Has to change before the answer is delivered, because the text for a failure is chosen
        // then.
        app.online.online = c.online_at_answer;
        answer(0, { c.failure == MailFailure::None, "", c.failure });
        // The button is freed after every outcome, failures included.
        EXPECT_FALSE(submit().disabled());
        ASSERT_EQ(app.boxes().size(), 1u);
        EXPECT_EQ(app.boxes()[0].title, c.box.title);
        EXPECT_EQ(app.boxes()[0].flags, c.box.flags);
        EXPECT_EQ(app.boxes()[0].text, c.box.text);
    }
}

TEST_F(Review, MailNamesTheSiteAndCarriesTheReviewThroughTheConfiguredAccount)
{
    star(5).user_click();
    // Mixed line ends on purpose: the bare LF must become CR LF, while the existing CR LF must not
    // be doubled.
    comment("第一行\n第二行\r\n第三行");
    press_submit();
    ASSERT_EQ(app.mail.sent.size(), 1u);
    // A copy, not a reference: the next submission appends to the vector and may move its
    // elements.
    const auto sent = app.mail.sent[0];
    EXPECT_EQ(sent.message.subject, "主人，有人来点评网站啦");
    EXPECT_EQ(sent.message.body,
        "点评窗口的标题是：名片识别 - 网站点评\r\n" + std::string(site_lines)
            + "星星等级评价：神啊，这家网站太棒啦！\r\n"
              "点评内容：第一行\r\n第二行\r\n第三行");
    EXPECT_EQ(sent.account.server, "smtp.example.org");
    EXPECT_EQ(sent.account.port, 587);
    EXPECT_EQ(sent.account.account, "reviewer@example.org");
    EXPECT_EQ(sent.account.password, "abc123def4567");
    EXPECT_EQ(sent.account.recipient, "publisher@example.org");

    // Stars and comment stay; every further submission sends one more mail.
    answer(0, true);
    // One click is enough for this repeat because the first mail was accepted; after a MaybeSent
    // answer it takes two.
    press_submit();
    EXPECT_EQ(app.mail.sent.size(), 2u);
    EXPECT_EQ(app.mail.sent[1].message.body, sent.message.body);
}

// A mail the server took without answering may be in the publisher's box already: the same
// review goes again only when the user clicks a second time for it.
TEST_F(Review, AMailThatMayHaveGoneIsSentAgainOnlyWhenAskedTwice)
{
    star(3).user_click();
    comment("一般");
    press_submit();
    answer(0, { false, "", MailFailure::MaybeSent });
    // Drops the box about the uncertain mail, so that the one counted below is the warning alone.
    app.backend.clear_message_boxes();

    press_submit();
    EXPECT_EQ(app.mail.sent.size(), 1u) << "sent again without the user saying so";
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text,
        "上一次提交的这条点评可能已经发出。如果确定要再发送一次，请再点一次“提交点评”。");
    press_submit();
    ASSERT_EQ(app.mail.sent.size(), 2u);
    EXPECT_EQ(app.mail.sent[1].message.body, app.mail.sent[0].message.body);
    answer(1, true);

    // Another review after one that may have gone is a new mail, sent at once.
    press_submit();
    // Still the same stars and comment, yet one click sends them: the accepted answer ended the
    // need to ask twice.
    ASSERT_EQ(app.mail.sent.size(), 3u);
    answer(2, { false, "", MailFailure::MaybeSent });
    // New stars alone make it another review. The comment is unchanged, and the count still goes
    // from 3 to 4 on one click.
    star(5).user_click();
    press_submit();
    EXPECT_EQ(app.mail.sent.size(), 4u);
}

TEST_F(Review, AnswerAfterTheWindowClosedShowsNothing)
{
    star(1).user_click();
    comment("差");
    press_submit();
    ASSERT_EQ(app.mail.sent.size(), 1u);
    review->user_close();
    app.settle();
    ASSERT_EQ(app.window(review_window), nullptr);
    // The mailer still holds the callback of a window that is gone. Calling it must neither reach
    // that window nor bring up the thank-you box.
    answer(0, true);
    EXPECT_TRUE(app.boxes().empty());
}

TEST_F(Review, SubmitWaitsForAProbeOnItsWay)
{
    struct Case {
        const char* name;
        bool online;
        std::vector<Box> boxes;
        bool sends;
    };
    const Case cases[] = {
        { "the probe answers online", true, {}, true },
        { "the probe answers offline", false, { { "提交失败", MessageError, offline_text } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.backend.clear_message_boxes();
        app.mail.sent.clear();
        // Unproven: is_online() alone would say no.
        app.online.online = false;
        app.online.probing = true;
        star(2).user_click();
        comment("还行");
        press_submit();
        EXPECT_TRUE(app.boxes().empty());
        EXPECT_TRUE(app.mail.sent.empty());
        EXPECT_TRUE(submit().disabled());
        // The window takes input meanwhile; what the mail carries is read once the answer is in.
        star(4).user_click();
        comment("不错");
        // A second click during the wait must not start a second submission: the online case still
        // ends with one mail, the offline case with one box.
        submit().user_click();
        app.online.finish_probe(c.online);
        app.settle();
        ASSERT_EQ(app.boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(app.boxes()[i].title, c.boxes[i].title);
            EXPECT_EQ(app.boxes()[i].text, c.boxes[i].text);
        }
        ASSERT_EQ(app.mail.sent.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(app.mail.sent[0].message.body,
                "点评窗口的标题是：名片识别 - 网站点评\r\n" + std::string(site_lines)
                    + "星星等级评价：感觉良好，不错！\r\n点评内容：不错");
            EXPECT_TRUE(submit().disabled()) << "the mail is out";
            answer(0, true);
        }
        // Online, the mail's answer has freed the button; offline, the probe's answer has to do
        // it, as no mail is out.
        EXPECT_FALSE(submit().disabled());
    }
}

TEST_F(Review, ClosedWhileTheProbeRunsShowsNothing)
{
    app.online.probing = true;
    star(1).user_click();
    comment("差");
    press_submit();
    review->user_close();
    app.settle();
    ASSERT_EQ(app.window(review_window), nullptr);
    // Offline is the telling answer here, since at an open window it brings up the offline box.
    app.online.finish_probe(false);
    app.settle();
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_TRUE(app.mail.sent.empty());
}

// Calls review_mail() without a window. CR LF counts as one line end, a lone CR or LF becomes CR
// LF, and blank lines survive: a, LF, LF, b gives two CR LF pairs. The whole body is compared, so
// a line end added after the comment would fail too.
TEST(ReviewMail, BodyLinesEndInCrLf)
{
    struct Case {
        const char* name;
        const char* comment;
        const char* last_line;
    };
    const Case cases[] = {
        { "one line", "好", "点评内容：好" },
        { "empty", "", "点评内容：" },
        { "LF", "a\nb", "点评内容：a\r\nb" },
        { "CR LF stays", "a\r\nb", "点评内容：a\r\nb" },
        { "lone CR", "a\rb", "点评内容：a\r\nb" },
        { "trailing line end", "a\n", "点评内容：a\r\n" },
        { "blank lines", "a\n\nb", "点评内容：a\r\n\r\nb" },
    };
    for (const Case& c : cases) {
        MailMessage mail = review_mail(
            "名片识别 - 网站点评", { "百 度", "https://www.baidu.com/" }, "还一般哦，加油！", c.comment);
        EXPECT_EQ(mail.subject, "主人，有人来点评网站啦") << c.name;
        EXPECT_EQ(mail.body,
            "点评窗口的标题是：名片识别 - 网站点评\r\n" + std::string(site_lines)
                + "星星等级评价：还一般哦，加油！\r\n" + c.last_line)
            << c.name;
    }
}

} // namespace
} // namespace zeph::feedback
