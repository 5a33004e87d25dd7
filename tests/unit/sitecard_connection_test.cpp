// The site card tells the connection as the engine reports it, and which table row vouches for
// the page; a certificate with a fault certifies nothing.

#include "siteinfo/badges.h"
#include "siteinfo/site_card_window.h"
#include "support/headless_app.h"
#include "toolkit/controls.h"
#include "toolkit/dump.h"

#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

// Subject, issuer, start and end of validity, in that order. The tests look for these exact
// strings in the card's certificate line.
const Certificate test_certificate { "CN=www.taobao.com,O=Test", "CN=Test CA", "2026-01-01 00:00 UTC",
    "2027-01-01 00:00 UTC" };

// Each test gets its own started app. A connection has to be served to the fake web before the
// visit that should meet it.
class CardConnection : public ::testing::Test {
protected:
    void SetUp() override { app.start(); }
    // Visits the address, clicks the nameplate and looks the card up after settle(). It throws
    // because GoogleTest's fatal assertions need a function returning void; the exception still
    // fails the test. The reference holds only until the card closes.
    Window& visit_and_open(const std::string& address)
    {
        app.visit(address);
        app.main().get<SuperButton>("铭牌标识").user_click();
        app.settle();
        Window* card = app.window(site_card_window);
        if (!card)
            throw std::runtime_error("the card did not open");
        return *card;
    }
    Badge badge() const { return badge_of(app.desktop, app.main().get<SuperButton>("铭牌标识").picture()); }
    test::HeadlessApp app;
};

TEST_F(CardConnection, SoundCertificateIsShownAndTheRowNamed)
{
    // The last member holds the certificate's faults as bits: 0 for a sound one, UnknownIssuer |
    // WrongHost in the next test.
    app.backend.web.serve_connection("https://www.taobao.com/", { true, test_certificate, 0 });
    Window& card = visit_and_open("https://www.taobao.com/");
    const auto& line = card.get<Label>("证书信息");
    for (const std::string& part : { test_certificate.subject, test_certificate.issuer,
             test_certificate.valid_from, test_certificate.valid_until }) {
        EXPECT_NE(line.caption().find(part), std::string::npos) << part;
        EXPECT_NE(line.tooltip().find(part), std::string::npos) << part;
    }
    EXPECT_EQ(line.caption().find("证书有问题"), std::string::npos);
    EXPECT_EQ(card.get<PictureBox>("安全状态").picture(), app.desktop.resource(green_padlock_path));
    EXPECT_EQ(card.get<Label>("其它说明").caption(), "您与该网站之间的链接已加密");
    EXPECT_EQ(badge(), Badge::Certified);
    const std::string& matched = card.get<Label>("匹配行").caption();
    // Only the lead-in and one character of the name are checked, not the row number, so adding
    // rows to the table doesn't break this.
    EXPECT_TRUE(matched.starts_with("匹配：第 ")) << matched;
    EXPECT_NE(matched.find("淘"), std::string::npos) << matched;
}

// Refused, or gone past by the user: the page is at risk, and the card names the problem first
// and lends the impostor nothing of the real company.
TEST_F(CardConnection, ListedSiteWithAFaultyCertificateIsAtRiskAndLendsNoIdentity)
{
    app.backend.web.serve_connection(
        "https://www.taobao.com/", { true, test_certificate, UnknownIssuer | WrongHost });
    Window& card = visit_and_open("https://www.taobao.com/");
    EXPECT_EQ(
        app.main().get<SuperButton>("铭牌标识").picture(), app.desktop.resource("siteinfo/badge_risk.png"));
    EXPECT_EQ(app.main().get<SuperButton>("铭牌标识").caption(), "不安全");
    EXPECT_EQ(app.main().get<Label>("监测状态").caption(), "监测状态：高风险");
    EXPECT_EQ(card.get<Label>("网站等级").caption(), "证书有问题");
    EXPECT_EQ(card.get<Label>("其它说明").caption(), "证书颁发者不受信任、与网站域名不符，连接不可信");
    // Looked up as Control because only visibility matters, whatever kind of control each name is.
    for (const char* identity : { "主办方", "主办者", "网站ICP备案", "备案证书", "认证机构" })
        EXPECT_FALSE(card.get<Control>(identity).visible()) << identity;
    EXPECT_EQ(card.get<SuperButton>("品牌名称").caption(), "");
    EXPECT_EQ(card.background(), app.desktop.resource(blue_card_path));
    // The faults lead the line, but the subject is still shown: the details stay readable even
    // though they certify nothing.
    const std::string& line = card.get<Label>("证书信息").caption();
    EXPECT_TRUE(line.starts_with("证书有问题：颁发者不受信任、与网站域名不符")) << line;
    EXPECT_NE(line.find(test_certificate.subject), std::string::npos);
    EXPECT_EQ(card.get<PictureBox>("安全状态").picture(), app.desktop.resource(grey_padlock_path));
    EXPECT_EQ(card.get<SuperButton>("认证单位").caption(), "安全中心【有风险】");
    // The address still matches its table row; the line then says that certification is refused.
    EXPECT_NE(card.get<Label>("匹配行").caption().find("不予认证"), std::string::npos);
}

TEST_F(CardConnection, PlainHttpSaysItIsNotEncrypted)
{
    Window& card = visit_and_open("http://unlisted.example/");
    EXPECT_EQ(card.get<Label>("证书信息").caption(), "连接未加密，网站没有出示证书");
    EXPECT_EQ(card.get<Label>("其它说明").caption(), "您与该网站之间的链接未加密");
    EXPECT_EQ(card.get<Label>("匹配行").caption(), "匹配：无（该网址不在认证网站列表中）");
}

TEST_F(CardConnection, HttpsWithoutCertificateDetailsSaysSo)
{
    // Nothing is served for this address, so the default https connection applies. It carries no
    // certificate details, and the card says so instead of calling the page unencrypted.
    Window& card = visit_and_open("https://unlisted.example/");
    EXPECT_EQ(card.get<Label>("证书信息").caption(), "未能取得该网站的证书");
}

// A card left open while the user goes on is filled again at each new page, in place, and reads
// exactly as a card opened afresh on that page: nothing of the page before (its organiser, its
// certificate, the identity a bypassed page hides) stays on it.
TEST_F(CardConnection, AnOpenCardIsRefilledForEachNewPage)
{
    // "Renewed" occurs in no other certificate, which lets the last check spot a leftover.
    const Certificate other_certificate { "CN=www.taobao.com,O=Renewed", "CN=Other CA",
        "2026-06-01 00:00 UTC", "2027-06-01 00:00 UTC" };
    struct Step {
        const char* address;
        Connection connection;
    };
    // Neighbouring steps differ in what they fill or hide: sound, expired, an institution without
    // details, a renewed certificate, plain http, then the first page again.
    const Step steps[] = {
        { "https://www.taobao.com/", { true, test_certificate, 0 } },
        { "https://www.taobao.com/cart", { true, test_certificate, Expired } },
        { "https://www.pku.edu.cn/", { true, {}, 0 } },
        { "https://www.taobao.com/", { true, other_certificate, 0 } },
        { "http://stream.example/", {} },
        { "https://www.taobao.com/", { true, test_certificate, 0 } },
    };
    // A pointer, since each round closes this card and goes on with the one opened afresh.
    Window* card = &visit_and_open("https://intranet.example/");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.address);
        // Served anew in each round because the same address returns with another certificate: the
        // first and fourth steps differ in nothing else.
        app.backend.web.serve_connection(step.address, step.connection);
        app.visit(step.address);
        ASSERT_EQ(app.window(site_card_window), card) << "the card closed or was made anew";
        // The dump has to be taken before the deactivation, which closes the card. It is then
        // compared with a card opened on the same page, so any control the refill forgot shows up
        // as a difference.
        const std::string refilled = dump_window(*card);
        card->user_deactivate();
        app.settle();
        ASSERT_EQ(app.window(site_card_window), nullptr);
        app.main().get<SuperButton>("铭牌标识").user_click();
        app.settle();
        card = app.window(site_card_window);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(refilled, dump_window(*card));
    }
    // This card is the fresh one from the last round, already found equal to the refilled one, so
    // the check speaks for both.
    EXPECT_EQ(card->get<Label>("证书信息").tooltip().find("Renewed"), std::string::npos);
}

} // namespace
} // namespace zeph::siteinfo
