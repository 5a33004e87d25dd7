// 网站名片窗口 on the whole program: the fill from the badge, the view's address and the site-card
// table; its place under the nameplate; its closing; its two buttons.

#include "pages.h"
#include "siteinfo/badges.h"
#include "siteinfo/site_card_table.h"
#include "siteinfo/site_card_window.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

// A marker, not a caption: it stands for the certified security button with its check disc. It is
// recognised by pointer, so a row must leave the default or name this constant; repeating the text
// in a literal might not match.
constexpr const char* built = "<as built>";

// Each test gets its own started app, and cards are opened the way a user does it, by clicking the
// nameplate.
class SiteCard : public ::testing::Test {
protected:
    void SetUp() override { app.start(); }

    Window& main() const { return app.main(); }
    SuperButton& plate() const { return main().get<SuperButton>("铭牌标识"); }
    // Throws if no card appears, because a function that returns a value can't use GoogleTest's
    // fatal assertions. The reference is good only until the card closes, so a test that
    // deactivates the card and settles must call this again for the next one.
    Window& open_card()
    {
        plate().user_click();
        app.settle();
        Window* card = app.window(site_card_window);
        if (!card)
            throw std::runtime_error("the card did not open");
        return *card;
    }
    std::string resource(const char* path) const { return app.desktop.resource(path); }

    test::HeadlessApp app;
};

// Defaults describe a green card with a green padlock, the certified security button and no row
// data, and a case names only what differs. An unlisted http page, for instance, leaves the brand
// empty and its width at 55. Designated initialisers must follow the order of declaration, so
// moving a member here means reordering the cases.
struct Expected {
    const char* card = green_card_path;
    const char* level = "新建页面";
    const char* brand = "";
    int brand_width = 55;
    const char* domain = "";
    const char* organiser = "";
    const char* filing = "";
    // The bare opening words stay when the page has neither an encrypted nor a plain connection to
    // tell of, as with about:blank and file: addresses.
    const char* remark = "您与该网站";
    const char* padlock = green_padlock_path;
    // Separate from certification: the education and government cases are certified but keep the
    // review button hidden.
    bool review_shown = false;
    const char* security = built;
    // Only the look-alike host turns this off. Other uncertified pages keep the two headings
    // visible and leave the values beside them empty.
    bool identity_shown = true; // the organiser and filing lines
};

struct FillCase {
    const char* name;
    const char* address;
    Expected expected;
};

// These texts are shared by the table and the later tests, so a change of wording in the card is
// followed here in one place.
constexpr const char* unencrypted = "您与该网站之间的链接未加密";
constexpr const char* encrypted = "您与该网站之间的链接已加密";
constexpr const char* institution_filing = "该网站已通过云安全中心认证";
constexpr const char* uncertified = "安全中心【未认证】";

// The page decides the card: its address and the connection it came over (by default, https is
// encrypted with a certificate the engine accepted). Only a certified page lends an identity.
const FillCase fill_cases[] = {
    { "unlisted over http", "http://unlisted.example/",
        { .card = blue_card_path,
            .level = "连接未加密",
            .remark = unencrypted,
            .padlock = grey_padlock_path,
            .security = uncertified } },
    { "unlisted over https", "https://unlisted.example/",
        { .card = blue_card_path, .level = "未认证网站", .remark = encrypted, .security = uncertified } },
    { "certified with a row", "https://www.baidu.com/s?wd=1",
        { .level = "品牌官网",
            .brand = "百 度",
            .brand_width = 45,
            .domain = "baidu.com",
            .organiser = "北京百度网讯科技有限公司",
            .filing = "京ICP证030173号",
            .remark = encrypted,
            .review_shown = true } },
    { "certified with a row that has a level", "https://www.mi.com/",
        { .level = "企业网站",
            .brand = "小 米",
            .brand_width = 45,
            .domain = "mi.com",
            .organiser = "小米科技有限责任公司",
            .filing = "京ICP证110507号",
            .remark = encrypted,
            .review_shown = true } },
    // Anyone on the way can serve a page in clear: the listed name, but no identity.
    { "a listed site over http", "http://www.baidu.com/",
        { .card = blue_card_path,
            .level = "连接未加密",
            .remark = unencrypted,
            .padlock = grey_padlock_path,
            .security = uncertified } },
    { "institution over http", "http://www.pku.edu.cn/",
        { .card = blue_card_path,
            .level = "连接未加密",
            .remark = unencrypted,
            .padlock = grey_padlock_path,
            .security = uncertified } },
    { "institution under the education suffix", "https://www.example.edu.cn/",
        { .level = "高等院校网站",
            .brand = "高等院校",
            .brand_width = 80,
            .domain = "edu.cn",
            .organiser = "高等院校网站",
            .filing = institution_filing,
            .remark = encrypted } },
    { "institution under the government suffix", "https://www.beijing.gov.cn/",
        { .level = "党政机关网站",
            .brand = "党政机关",
            .brand_width = 80,
            .domain = "gov.cn",
            .organiser = "国家党政机关网站",
            .filing = institution_filing,
            .remark = encrypted } },
    { "a row after the institution keeps its level", "https://www.gov.cn/",
        { .level = "党政机关网站",
            .brand = "中国政府网",
            .brand_width = 80,
            .domain = "www.gov.cn",
            .organiser = "国务院办公厅",
            .filing = "京ICP备05070218号",
            .remark = encrypted } },
    { "a personal filing warns in place of the remark", "https://www.ruanyifeng.com/blog/",
        { .card = blue_card_path,
            .level = "个人备案网站",
            .brand = "阮一峰",
            .brand_width = 52,
            .domain = "ruanyifeng.com",
            .organiser = unknown_organiser.data(),
            .filing = unknown_filing.data(),
            .remark = "页面风险提示：该网站页面可能有潜在风险，请谨慎访问",
            .security = uncertified } },
    { "a card row over http lends nothing", "http://zh.wikipedia.org/wiki/Main",
        { .card = blue_card_path,
            .level = "连接未加密",
            .remark = unencrypted,
            .padlock = grey_padlock_path,
            .security = uncertified } },
    { "a page without a scheme of its own", "about:blank",
        { .card = blue_card_path, .level = "未认证网站", .security = uncertified } },
    { "a local file", "file:///tmp/page.html",
        { .card = blue_card_path, .level = "未认证网站", .security = uncertified } },
    // The host decides: a listed name in the path or a look-alike host claims no row.
    { "listed name in the query", "http://unlisted.example/?u=www.baidu.com",
        { .card = blue_card_path,
            .level = "连接未加密",
            .remark = unencrypted,
            .padlock = grey_padlock_path,
            .security = uncertified } },
    { "look-alike host", "https://www.baidu.com.evil.example/",
        { .card = blue_card_path,
            .level = "疑似仿冒网站",
            .remark = "该网址仿冒知名网站，并非其官方网站",
            .padlock = grey_padlock_path,
            .security = "安全中心【有风险】",
            .identity_shown = false } },
    { "an https address in the path of an http page", "http://unlisted.example/https://x",
        { .card = blue_card_path,
            .level = "连接未加密",
            .remark = unencrypted,
            .padlock = grey_padlock_path,
            .security = uncertified } },
};

// One app runs through the whole table in order, opening and closing a card for each case, so
// anything a page leaves behind would also show as a wrong value in the case after it.
TEST_F(SiteCard, FillsFromThePageShown)
{
    for (const FillCase& c : fill_cases) {
        // The loop shares one test, so this trace is what tells a failure's case apart.
        SCOPED_TRACE(c.name);
        app.visit(c.address);
        Window& card = open_card();
        const Expected& e = c.expected;
        EXPECT_EQ(card.background(), resource(e.card));
        EXPECT_EQ(card.shape(), resource(card_mask_path));
        EXPECT_EQ(card.shape_transparent_colour(), 0x000000);
        EXPECT_EQ(card.get<Label>("网站等级").caption(), e.level);
        EXPECT_EQ(card.get<SuperButton>("品牌名称").caption(), e.brand);
        EXPECT_EQ(card.get<SuperButton>("品牌名称").width(), e.brand_width);
        EXPECT_EQ(card.get<Label>("网站域名").caption(), e.domain);
        EXPECT_EQ(card.get<Label>("主办者").caption(), e.organiser);
        EXPECT_EQ(card.get<Label>("备案证书").caption(), e.filing);
        EXPECT_EQ(card.get<Label>("其它说明").caption(), e.remark);
        EXPECT_EQ(card.get<PictureBox>("安全状态").picture(), resource(e.padlock));
        EXPECT_EQ(card.get<SuperButton>("认证机构").visible(), e.review_shown);
        EXPECT_EQ(card.get<Label>("主办方").visible(), e.identity_shown);
        EXPECT_EQ(card.get<Label>("网站ICP备案").visible(), e.identity_shown);
        auto& security = card.get<SuperButton>("认证单位");
        // Both sides are const char*, so this compares addresses, not text. A match means the
        // certified caption together with the check disc; any other value is the caption itself,
        // with no picture.
        if (e.security == built) {
            EXPECT_EQ(security.caption(), "安全中心【已认证】");
            EXPECT_EQ(security.picture(), resource(check_disc_path));
        } else {
            EXPECT_EQ(security.caption(), e.security);
            EXPECT_EQ(security.picture(), "");
        }
        card.user_deactivate();
        app.settle();
        // Fatal, so that the next case can't go on with a card that failed to close.
        ASSERT_EQ(app.window(site_card_window), nullptr);
    }
}

// Every row of the table is reached by an address under its own domain, unless an earlier
// row claims that address first.
TEST_F(SiteCard, EveryTableRowFillsItsValues)
{
    // Runs over the live table, so a new row is covered without touching this test. An address
    // claimed by an earlier row would be filled from that row, and the comparison would then fail
    // unless the values agree.
    for (const SiteCardRow& row : site_card_table()) {
        std::string host
            = row.fragment.starts_with('.') ? "www" + std::string(row.fragment) : std::string(row.fragment);
        SCOPED_TRACE(host);
        // Https is needed here, since over plain http the card lends no brand, organiser or
        // filing, even for a listed site.
        app.visit("https://" + host + "/");
        Window& card = open_card();
        EXPECT_EQ(card.get<SuperButton>("品牌名称").caption(), row.brand);
        EXPECT_EQ(card.get<SuperButton>("品牌名称").width(), row.brand_width);
        EXPECT_EQ(card.get<Label>("网站域名").caption(), row.domain);
        EXPECT_EQ(card.get<Label>("主办者").caption(), row.organiser);
        EXPECT_EQ(card.get<Label>("备案证书").caption(), row.filing);
        // A row may leave its level empty. The card then takes the level from elsewhere, so there
        // is no value in the row to compare with.
        if (!row.level.empty()) {
            EXPECT_EQ(card.get<Label>("网站等级").caption(), row.level);
        }
        card.user_deactivate();
        app.settle();
    }
}

// The card describes the page being shown: what is typed into 地址栏 and not yet visited
// changes neither the row nor the remark.
TEST_F(SiteCard, TypedAddressDoesNotDecide)
{
    // The two addresses differ in everything checked below. Had the typed one decided, the card
    // would show the brand 百 度, the encrypted remark and the green padlock.
    app.visit("http://unlisted.example/");
    main().get<EditBox>("地址栏").user_replace("https://www.baidu.com/");
    Window& card = open_card();
    EXPECT_EQ(card.get<SuperButton>("品牌名称").caption(), "");
    EXPECT_EQ(card.get<Label>("其它说明").caption(), unencrypted);
    EXPECT_EQ(card.get<PictureBox>("安全状态").picture(), resource(grey_padlock_path));
}

TEST_F(SiteCard, EachOpeningStartsFromTheCardAsBuilt)
{
    // This page gives a blue card with a warning for a remark and an uncertified security button.
    // The certified page that follows must replace all of these.
    app.visit("https://www.ruanyifeng.com/");
    open_card().user_deactivate();
    app.settle();

    app.visit("https://www.baidu.com/");
    Window& card = open_card();
    EXPECT_EQ(card.background(), resource(green_card_path));
    EXPECT_EQ(card.get<Label>("网站等级").caption(), "品牌官网");
    EXPECT_EQ(card.get<SuperButton>("认证单位").caption(), "安全中心【已认证】");
    EXPECT_EQ(card.get<Label>("其它说明").caption(), encrypted);
    card.user_deactivate();
    app.settle();

    // Goes back from certified to unlisted, the direction in which leftovers would lend a page an
    // identity that isn't its own.
    app.visit("http://unlisted.example/");
    Window& plain = open_card();
    EXPECT_EQ(plain.background(), resource(blue_card_path));
    EXPECT_EQ(plain.get<SuperButton>("品牌名称").caption(), "");
    // The built width again: 百 度 had narrowed the button to 45, and the unlisted page has no row
    // to set a width.
    EXPECT_EQ(plain.get<SuperButton>("品牌名称").width(), 55);
    EXPECT_EQ(plain.get<Label>("其它说明").caption(), unencrypted);
}

// The card reads the nameplate as the page left it: after a certified site, an unlisted page or
// a look-alike host shows the uncertified card with nothing of the site before.
TEST_F(SiteCard, ListedSiteThenUnlistedOne)
{
    // Checking the certified card first makes sure there is something that could be left over.
    app.visit("https://www.baidu.com/");
    Window& listed = open_card();
    EXPECT_EQ(listed.get<Label>("网站等级").caption(), "品牌官网");
    EXPECT_EQ(listed.get<SuperButton>("品牌名称").caption(), "百 度");
    listed.user_deactivate();
    app.settle();

    // The first host begins with a complete listed name and the second with just the word hao123,
    // but both belong to evil.example.
    for (const char* address : { "https://www.baidu.com.evil.example/", "http://hao123.evil.example/" }) {
        SCOPED_TRACE(address);
        app.visit(address);
        Window& card = open_card();
        EXPECT_EQ(card.background(), resource(blue_card_path));
        // Only the certified level is ruled out, because the two addresses need not share one: the
        // first is called 疑似仿冒网站 in the table above. The security caption below is checked in the
        // same way.
        EXPECT_NE(card.get<Label>("网站等级").caption(), "品牌官网");
        EXPECT_EQ(card.get<SuperButton>("品牌名称").caption(), "");
        EXPECT_EQ(card.get<Label>("主办者").caption(), "");
        EXPECT_EQ(card.get<Label>("备案证书").caption(), "");
        EXPECT_FALSE(card.get<SuperButton>("认证机构").visible());
        EXPECT_NE(card.get<SuperButton>("认证单位").caption(), "安全中心【已认证】");
        EXPECT_EQ(card.get<SuperButton>("认证单位").picture(), "");
        card.user_deactivate();
        app.settle();
    }
}

TEST_F(SiteCard, PlacesItselfUnderTheNameplateAndClosesOnDeactivation)
{
    // Window and nameplate are both moved before the card opens, so a position fixed in advance or
    // taken from only one of them would fail the checks.
    main().user_move(120, 80);
    plate().set_left(233);
    Window& card = open_card();
    EXPECT_EQ(app.backend.shown().back().name, site_card_window);
    EXPECT_FALSE(app.backend.shown().back().modal);
    // Gaining the focus must neither close nor shift the card; only losing activation closes it.
    card.user_focus();
    // The left edge follows both the window and the nameplate: 120 + 233 + 4 = 357. The top edge
    // follows the window: 80 + 34 + 52 = 166.
    EXPECT_EQ(card.left(), 120 + 233 + 4);
    EXPECT_EQ(card.top(), 80 + 34 + 52);
    card.user_deactivate();
    app.settle();
    EXPECT_EQ(app.window(site_card_window), nullptr);
    // Closing the card must not take the main window with it.
    EXPECT_NE(app.window("主窗口"), nullptr);
}

TEST_F(SiteCard, SecurityButtonOpensTheSecurityCentreAndCloses)
{
    auto& tabs = main().get<PageControl>("浏览选择夹");
    // Fatal, because a page already on show would make the check after the click meaningless.
    ASSERT_TRUE(tabs.page_hidden(page::SecurityCentre));
    open_card().get<SuperButton>("认证单位").user_click();
    app.settle();
    EXPECT_FALSE(tabs.page_hidden(page::SecurityCentre));
    EXPECT_EQ(tabs.current_page(), page::SecurityCentre);
    // No deactivation is simulated here; the click alone has to close the card.
    EXPECT_EQ(app.window(site_card_window), nullptr);
}

// The review reads the card's caption while it is created; the card then loses activation to
// it and goes, and the review stays.
TEST_F(SiteCard, BrandButtonOpensTheReviewModally)
{
    // The review button is visible only on some certified cards, and this site's card is one of
    // them.
    app.visit("https://www.baidu.com/");
    Window& card = open_card();
    std::string caption;
    // Starts false, so the test also fails if the handler below never runs.
    bool review_open_after_card_went = false;
    // Registered before the click that opens the review, and playing the user's part while it is
    // open. The caption is copied here because the window is closed at the end of the handler.
    app.backend.on_modal("点评窗口", [&](Window& review) {
        caption = review.caption();
        // The card goes while its own click is still being handled, so its reference must not be
        // used after this settle().
        card.user_deactivate();
        app.settle();
        // The window found by name must be this very review, not destroyed and not replaced by
        // another of the same name.
        review_open_after_card_went = !review.destroyed() && app.window("点评窗口") == &review;
        // Ends the modal review, so that the click that opened it can finish.
        review.user_close();
    });
    card.get<SuperButton>("认证机构").user_click();
    app.settle();
    // Calling back() on an empty list is undefined, so the test stops here if nothing was shown.
    ASSERT_FALSE(app.backend.shown().empty());
    EXPECT_EQ(app.backend.shown().back().name, "点评窗口");
    EXPECT_TRUE(app.backend.shown().back().modal);
    EXPECT_EQ(caption, "名片识别 - 网站点评");
    EXPECT_TRUE(review_open_after_card_went);
    EXPECT_EQ(app.window(site_card_window), nullptr);
}

} // namespace
} // namespace zeph::siteinfo
