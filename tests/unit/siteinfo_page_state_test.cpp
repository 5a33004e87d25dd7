// What the top bar and the security centre say of the page on screen, state by state, on the
// whole program: the nameplate, its words, the verdict and its banner, from the page's address
// and the connection the engine reports for it.

#include "pages.h"
#include "siteinfo/site_card_window.h"
#include "support/headless_app.h"
#include "toolkit/controls.h"

#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

constexpr const char* globe = "siteinfo/globe.ico";
constexpr const char* certified = "siteinfo/badge_certified.png";
constexpr const char* risk = "siteinfo/badge_risk.png";
constexpr const char* unencrypted = "siteinfo/badge_unencrypted.png";

const Certificate icbc_certificate { "CN=www.icbc.com.cn", "CN=Test CA", "2026-01-01 00:00 UTC",
    "2027-01-01 00:00 UTC" };

struct Shown {
    const char* caption;
    int width;
    const char* badge;
    const char* words; // in front of the tooltip as built
    const char* heading;
    const char* banner;
};

struct StateCase {
    const char* name;
    const char* address;
    unsigned problems; // of the certificate the engine reports for an https address
    Shown shown;
};

const StateCase state_cases[] = {
    { "certified: a listed host over https, certificate accepted", "https://www.icbc.com.cn/", 0,
        { "中国工商银行", 110, certified, "已认证网站，连接已加密", "监测状态：安全",
            "siteinfo/banner_safe.png" } },
    { "a listed host in clear is named, not certified", "http://www.icbc.com.cn/", 0,
        { "中国工商银行 未加密", 160, unencrypted, "连接未加密", "监测状态：中等风险",
            "siteinfo/banner_risk.png" } },
    { "an unlisted host over https", "https://intranet.example/", 0,
        { "未认证", 70, globe, "未认证网站", "监测状态：未认证", "siteinfo/banner_uncertified.png" } },
    { "an address in clear", "http://192.168.1.1/", 0,
        { "未加密", 70, unencrypted, "连接未加密", "监测状态：中等风险", "siteinfo/banner_risk.png" } },
    { "a local file", "file:///tmp/page.html", 0,
        { "未认证", 70, globe, "未认证网站", "监测状态：未认证", "siteinfo/banner_uncertified.png" } },
    { "a listed host whose certificate has expired", "https://www.icbc.com.cn/", Expired,
        { "不安全", 70, risk, "不安全", "监测状态：高风险", "siteinfo/banner_high_risk.png" } },
    { "an unlisted host whose certificate names another", "https://intranet.example/", WrongHost,
        { "不安全", 70, risk, "不安全", "监测状态：高风险", "siteinfo/banner_high_risk.png" } },
    { "a look-alike host, gone on to", "https://www.icbc-login.com/", 0,
        { "不安全", 70, risk, "不安全", "监测状态：高风险", "siteinfo/banner_high_risk.png" } },
    // Listed with the globe: its name, and the table's medium verdict.
    { "a listed uncertified site", "https://www.tianya.cn/", 0,
        { "天涯社区", 80, globe, "未认证网站", "监测状态：中等风险", "siteinfo/banner_risk.png" } },
    // User information is no host: the bank's name in front claims nothing.
    { "a bank's name as user information", "http://www.icbc.com.cn@evil.test/", 0,
        { "未加密", 70, unencrypted, "连接未加密", "监测状态：中等风险", "siteinfo/banner_risk.png" } },
};

class PageStates : public ::testing::Test {
protected:
    void SetUp() override { app.start(); }
    Window& main() const { return app.main(); }
    SuperButton& plate() const { return main().get<SuperButton>("铭牌标识"); }
    const std::string& text(const char* name) const { return main().get<Control>(name).caption(); }
    void expect_shown(const Shown& e) const
    {
        EXPECT_EQ(plate().caption(), e.caption);
        EXPECT_EQ(plate().width(), e.width);
        EXPECT_EQ(plate().picture(), app.desktop.resource(e.badge));
        EXPECT_EQ(plate().tooltip(), std::string(e.words) + "，点击查看网站名片");
        EXPECT_EQ(text("监测状态"), e.heading);
        EXPECT_EQ(main().get<PictureBox>("顶部图片").picture(), app.desktop.resource(e.banner));
    }
    test::HeadlessApp app;
};

TEST_F(PageStates, EachPageShowsItsState)
{
    for (const StateCase& c : state_cases) {
        SCOPED_TRACE(c.name);
        app.backend.web.serve_connection(
            c.address, { std::string_view(c.address).starts_with("https"), icbc_certificate, c.problems });
        app.visit(c.address);
        expect_shown(c.shown);
        // Nothing was examined: no verdict but the table's on a listed globe row speaks of flaws.
        if (std::string(c.shown.caption) != "天涯社区") {
            EXPECT_EQ(text("状态说明").find("漏洞"), std::string::npos) << text("状态说明");
        }
    }
}

TEST_F(PageStates, AnAddressLeadsWithItsRealHost)
{
    app.visit("http://www.icbc.com.cn@evil.test/login");
    EXPECT_EQ(main().get<EditBox>("地址栏").content(), "http://evil.test/login");
    app.visit("https://user:secret@intranet.example:8443/a@b");
    EXPECT_EQ(main().get<EditBox>("地址栏").content(), "https://intranet.example:8443/a@b");
}

// Editing starts from the whole address; Escape, or leaving the box unedited, shows it again as
// shown, while an edit of the user's own stays.
TEST_F(PageStates, TheWholeAddressIsEditedAndEscapeShowsItAgain)
{
    const std::string full = "http://www.icbc.com.cn@evil.test/login";
    const std::string shown = "http://evil.test/login";
    app.visit(full);
    auto& bar = main().get<EditBox>("地址栏");
    bar.user_focus_in();
    EXPECT_EQ(bar.content(), full);
    EXPECT_FALSE(main().get<Control>("地址建议框").visible()) << "the page's own address is no typing";
    bar.user_key(static_cast<int>(KeyCode::Escape));
    EXPECT_EQ(bar.content(), shown);

    bar.user_focus_out();
    bar.user_focus_in();
    EXPECT_EQ(bar.content(), full);
    bar.user_focus_out();
    EXPECT_EQ(bar.content(), shown);

    bar.user_focus_in();
    bar.user_replace("evil.test/other");
    bar.user_focus_out();
    EXPECT_EQ(bar.content(), "evil.test/other");
    bar.user_focus_in();
    EXPECT_EQ(bar.content(), "evil.test/other");
}

// While an address loads, nothing of the page before stands beside it; offline, the offline look.
// A load stopped before anything was shown gives the top bar back to the page still on screen.
TEST_F(PageStates, LoadingAndOfflineLastUntilAPageIsShown)
{
    app.visit("https://www.icbc.com.cn/");
    main().get<PictureBox>("网站图标").set_picture("bank icon");
    app.view().raise_download_started();
    expect_shown({ "正在加载", 80, "siteinfo/globe_light.ico", "正在加载", "监测状态：正在加载",
        "siteinfo/banner_pending.png" });
    EXPECT_EQ(main().get<PictureBox>("网站图标").picture(), "");
    EXPECT_EQ(plate().accessible_name(), "正在加载");
    app.view().raise_download_finished();
    expect_shown(state_cases[0].shown);

    app.online.online = false;
    app.view().raise_download_started();
    expect_shown({ " ", 34, globe, "未联网", "监测状态：未联网", "siteinfo/banner_pending.png" });
    EXPECT_EQ(plate().accessible_name(), "未联网") << "a blank caption is no name";
}

// A page that shows itself at once and sends its title late (or never): at the commit the top
// bar, the tab and an open card are already the new page's.
TEST_F(PageStates, ACommittedPageIsDescribedAtOnce)
{
    app.visit("https://www.baidu.com/");
    plate().user_click();
    app.settle();
    ASSERT_NE(app.window(site_card_window), nullptr);

    app.backend.web.serve("http://stream.example/", { "", {}, false });
    struct AtCommit {
        std::string address_bar, caption, heading, tab, title, card_level;
    } seen;
    auto& view = app.view();
    view.on_navigation_finished = [inner = view.on_navigation_finished, &seen, this] {
        inner();
        seen = { main().get<EditBox>("地址栏").content(), plate().caption(), text("监测状态"),
            main().get<PageControl>("浏览选择夹").page_caption(page::Browsing), text("网页标题"),
            app.window(site_card_window) ? app.window(site_card_window)->get<Label>("网站等级").caption()
                                         : "" };
    };
    app.visit("http://stream.example/");
    EXPECT_EQ(seen.address_bar, "http://stream.example/");
    EXPECT_EQ(seen.caption, "未加密");
    EXPECT_EQ(seen.heading, "监测状态：中等风险");
    EXPECT_EQ(seen.tab, "当前浏览页：http://stream.example/");
    EXPECT_EQ(seen.title, "http://stream.example/");
    EXPECT_EQ(seen.card_level, "连接未加密");
}

} // namespace
} // namespace zeph::siteinfo
