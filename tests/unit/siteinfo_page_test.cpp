// The nameplate's controls as built, the address-bar placement at download progress, and the
// security centre's verdicts and buttons, on the whole program.

#include "pages.h"
#include "siteinfo/badges.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/security_centre.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

// Each test runs against its own started program. The accessors look a control up by name at each
// call, so a test that sets a width or a picture through one of them changes the live window that
// the handlers then read.
class SiteinfoPage : public ::testing::Test {
protected:
    // No start page is saved beforehand, so the window keeps its built texts and pictures until a
    // test visits an address. The as-built checks depend on this.
    void SetUp() override { app.start(); }

    Window& main() const { return app.main(); }
    SuperButton& plate() const { return main().get<SuperButton>("铭牌标识"); }
    EditBox& address_bar() const { return main().get<EditBox>("地址栏"); }
    const std::string& text(const char* label) const { return main().get<Label>(label).caption(); }
    std::string picture(const char* name) const { return app.desktop.resource(name); }

    test::HeadlessApp app;
};

TEST_F(SiteinfoPage, NameplateIconAndTitleAsBuilt)
{
    EXPECT_EQ(plate().rect(), (Rect { 233, 34, 79, 26 }));
    EXPECT_EQ(plate().caption(), "正在查询");
    EXPECT_EQ(plate().tooltip(), "点击查看网站名片");
    EXPECT_EQ(plate().picture(), picture(light_globe_path));
    // The comparison above would also pass if the resource were missing and both strings were
    // empty; this line rules that out.
    EXPECT_FALSE(plate().picture().empty());
    EXPECT_EQ(nameplate_badge(main(), app.context), Badge::None); // the built look has no badge
    EXPECT_EQ(main().get<PictureBox>("网站图标").rect(), (Rect { 88, 9, 16, 16 }));
    EXPECT_EQ(main().get<PictureBox>("网站图标").picture(), "");
    EXPECT_EQ(main().get<Label>("网页标题").rect(), (Rect { 111, 9, 560, 16 }));
}

TEST_F(SiteinfoPage, NameplateClickOpensTheSiteCardModeless)
{
    // A bare window, 0 by 0 with no controls, stands under the card's name, so the test is about
    // how the click opens it and not about what the card shows.
    app.desktop.register_window("网站名片窗口",
        { [] {
             WindowDecl decl = window("网站名片窗口", 0, 0);
             return decl;
         },
            nullptr });
    plate().user_click();
    ASSERT_NE(app.window("网站名片窗口"), nullptr);
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(app.backend.shown().empty());
    EXPECT_EQ(app.backend.shown().back().name, "网站名片窗口");
    EXPECT_FALSE(app.backend.shown().back().modal);
}

// From 65 up, the left edge is the width plus 236 (70 gives 306, 200 gives 436). The two narrowest
// rows break that pattern: 60 gives 297 and 34 gives 275. A formula therefore cannot replace the
// table.
TEST_F(SiteinfoPage, ProgressPlacesTheAddressBarByNameplateWidth)
{
    // The whole placement table, written out independently of the code's copy.
    const std::pair<int, int> placements[] = {
        { 34, 275 },
        { 60, 297 },
        { 65, 301 },
        { 70, 306 },
        { 75, 311 },
        { 80, 316 },
        { 85, 321 },
        { 90, 326 },
        { 95, 331 },
        { 100, 336 },
        { 105, 341 },
        { 110, 346 },
        { 115, 351 },
        { 120, 356 },
        { 130, 366 },
        { 140, 376 },
        { 150, 386 },
        { 160, 396 },
        { 170, 406 },
        { 175, 411 },
        { 180, 416 },
        { 185, 421 },
        { 190, 426 },
        { 200, 436 },
    };
    // Taken before the first placement: top, width and height must equal these values after each
    // round, so the handler may move the bar sideways and do nothing else to it.
    const Rect before = address_bar().rect();
    for (auto [width, left] : placements) {
        // 314 is the bar's built left edge and is no row's target, so a progress event that moved
        // nothing would fail in each round, and no result carries over from the round before.
        address_bar().set_left(314);
        // The width is set by hand, without visiting a page, and has to be in place before the
        // event, since the placement is worked out from the nameplate when progress is raised.
        plate().set_width(width);
        app.view().raise_download_progress(40, 100);
        EXPECT_EQ(address_bar().left(), left) << "width " << width;
        EXPECT_EQ(address_bar().top(), before.top) << "width " << width;
        EXPECT_EQ(address_bar().width(), before.width) << "width " << width;
        EXPECT_EQ(address_bar().height(), before.height) << "width " << width;
    }
}

TEST_F(SiteinfoPage, WidthsTheTableDoesNotKnowLeaveTheBar)
{
    // The match is exact, with no rounding to a neighbour: 62, 35 and 59 lie close to known
    // widths, 125, 135 and 195 fall in gaps between rows, 201 and 210 lie past the last row, and 0
    // is the empty extreme. The starting value of 300 is no row's target either, so any placement
    // would show.
    for (int width : { 79, 62, 35, 59, 125, 135, 195, 201, 210, 0 }) {
        address_bar().set_left(300);
        plate().set_width(width);
        app.view().raise_download_progress(40, 100);
        EXPECT_EQ(address_bar().left(), 300) << "width " << width;
    }
}

TEST_F(SiteinfoPage, ProgressShowsInTheAddressBarAndClearsWhenTheLoadEnds)
{
    app.view().raise_download_progress(40, 100);
    // Progress is kept as a fraction: 40 of 100 bytes reads 0.4. The finished event must bring it
    // back to 0, or the bar would still look busy after the load.
    EXPECT_DOUBLE_EQ(address_bar().progress(), 0.4);
    app.view().raise_download_finished();
    EXPECT_DOUBLE_EQ(address_bar().progress(), 0);
}

TEST_F(SiteinfoPage, BuiltLookKeepsTheBarAndTheNarrowLooksMoveIt)
{
    app.view().raise_download_progress(10, 100);
    EXPECT_EQ(address_bar().left(), 314); // 79 wide, not in the table
    // An unlisted page in clear says so, 70 wide; the offline look is the narrowest.
    app.visit("http://unlisted.example/");
    EXPECT_EQ(plate().width(), 70);
    EXPECT_EQ(address_bar().left(), 306);
    // The look is chosen when the download starts, so the network has to be off before that event.
    // The nameplate then shrinks to 34, and the progress event that follows places the bar at 275.
    app.online.online = false;
    app.view().raise_download_started();
    EXPECT_EQ(plate().width(), 34);
    app.view().raise_download_progress(50, 100);
    EXPECT_EQ(address_bar().left(), 275);
    app.online.online = true;
    app.visit("https://www.baidu.com/");
    EXPECT_EQ(plate().width(), 60);
    app.view().raise_download_progress(50, 100);
    EXPECT_EQ(address_bar().left(), 297);
}

using Verdict = siteinfo::VerdictTexts;

// The heading is the same as in the safe verdict, so it cannot tell an unassessed page from a safe
// one; the banner, the summary and the remaining texts do. A null banner stands for no picture at
// all.
constexpr Verdict as_built = {
    "监测状态：安全",
    nullptr,
    "正在为您保驾护航",
    "",
    "",
    "已阻止浏览器访问",
    "",
};
constexpr Verdict safe = {
    "监测状态：安全",
    safe_banner_path,
    "正在为您保驾护航，目前尚未发现风险",
    "无",
    "无",
    "已开启",
    "尚未发现",
};
constexpr Verdict medium_risk = {
    "监测状态：中等风险",
    risk_banner_path,
    "经查，该页面有漏洞风险，还请您谨慎访问！",
    "暂未发现",
    "暂无发现",
    "已开启",
    "页面存在可能安全隐患，建议您谨慎访问。",
};

// These three come from the program's own table, so the tests using them check which state is
// chosen, not how it is worded. They are bound during static initialisation, which means
// state_look has to answer before any app has been started.
const Verdict& not_certified = state_look(PageState::NotCertified).verdict;
const Verdict& not_encrypted = state_look(PageState::NotEncrypted).verdict;
const Verdict& high_risk = state_look(PageState::AtRisk).verdict;

// Compares all seven parts of a verdict with the controls that show them. The checks are
// non-fatal, so one run reports every part that differs.
void expect_verdict(const Window& main, const Desktop& desktop, const Verdict& expected)
{
    auto text = [&main](const char* label) { return main.get<Label>(label).caption(); };
    EXPECT_EQ(text("监测状态"), expected.heading);
    // A picture box holds the picture's bytes, not its path, so the expected path is resolved
    // first. Null must become an empty string here, because building a std::string from a null
    // pointer is undefined.
    EXPECT_EQ(main.get<PictureBox>("顶部图片").picture(),
        expected.banner ? desktop.resource(expected.banner) : std::string());
    EXPECT_EQ(text("状态说明"), expected.summary);
    EXPECT_EQ(text("攻击来源"), expected.source);
    EXPECT_EQ(text("具体行为"), expected.behaviour);
    EXPECT_EQ(text("自我防护"), expected.self_protection);
    EXPECT_EQ(text("自我防护1"), expected.trojan_check);
}

// The trace names the failing case, since failures are reported from inside expect_verdict. The
// second argument is left without parentheses on purpose: callers pass chains such as address << "
// shown", which must join the stream from the left and would not compile as an expression of their
// own. The do-while keeps the trace to one check and makes the macro a single statement.
#define EXPECT_VERDICT(expected, why)                                                                        \
    do {                                                                                                     \
        SCOPED_TRACE(::testing::Message() << why);                                                           \
        expect_verdict(main(), app.desktop, expected);                                                       \
    } while (false)

TEST_F(SiteinfoPage, PageShowsItsBuiltTextsUntilAPageIsAssessed)
{
    // No start page: nothing has been shown.
    EXPECT_VERDICT(as_built, "after start");
    app.visit("http://unlisted.example/");
    EXPECT_VERDICT(not_encrypted, "an unlisted site in clear after the built look");
    // These two labels are not part of a verdict and keep their built texts after a page is
    // assessed.
    EXPECT_EQ(text("窗口名称"), "安全中心 - 实时防护【已开启】");
    EXPECT_EQ(text("自我防护2"), "已开启保护");
}

// The verdict is the page's own, so a certified site's verdict never carries over to the page
// after it, shown or hidden.
TEST_F(SiteinfoPage, ListedSiteThenUnlistedOne)
{
    struct Step {
        const char* address;
        const Verdict& expected;
    };
    // Each step expects another state than the step before it, also where the second round wraps
    // back to the first address, so a stale verdict cannot pass. The second address merely begins
    // with a listed host. The two beijing.gov.cn steps differ in scheme alone: being listed does
    // not help a page that comes in clear.
    const Step steps[] = {
        { "https://www.baidu.com/", safe },
        { "https://www.baidu.com.evil.example/login", high_risk },
        { "https://www.beijing.gov.cn/", safe },
        { "http://www.beijing.gov.cn/", not_encrypted },
        { "https://unlisted.example/", not_certified },
        { "http://unlisted.example/", not_encrypted },
    };
    for (bool shown : { true, false }) {
        if (shown)
            show_security_centre(main());
        else
            main().get<SuperButton>("关闭").user_click();
        for (const Step& step : steps) {
            app.visit(step.address);
            EXPECT_VERDICT(step.expected, step.address << (shown ? " shown" : " hidden"));
            // The report button sits on the security centre's own page, so it is clicked in the
            // round where that page is on show; hidden, the visit alone has to update the verdict.
            if (shown) {
                main().get<SuperButton>("刷新监测").user_click();
                EXPECT_VERDICT(step.expected, step.address << " at 刷新监测");
            }
        }
    }
}

// Whatever picture the nameplate holds, the report tells of the page itself.
TEST_F(SiteinfoPage, VerdictFollowsThePageNotThePicture)
{
    show_security_centre(main()); // 刷新监测 is clicked on the page on show
    for (const char* address : { "https://unlisted.example/", "https://www.baidu.com/" }) {
        app.visit(address);
        const Verdict& expected = address[8] == 'u' ? not_certified : safe;
        for (std::string picture :
            { picture(certified_badge_path), picture(globe_icon_path), std::string() }) {
            plate().set_picture(picture);
            app.view().raise_download_finished();
            EXPECT_VERDICT(expected, address << " at download finished");
            // Planted a second time, so the button also starts from this picture whatever the
            // finished download did to the nameplate.
            plate().set_picture(picture);
            main().get<SuperButton>("刷新监测").user_click();
            EXPECT_VERDICT(expected, address << " at 刷新监测");
        }
    }
}

TEST_F(SiteinfoPage, OfflineStartReadsMediumRisk)
{
    // The fixture's app is already running, so a second one is built: the network state and the
    // saved start page have to be in place before start(), which opens that page.
    test::HeadlessApp offline;
    offline.online.online = false;
    offline.write("/home.htl", "http://unlisted.example/");
    Window& window = offline.start();
    EXPECT_EQ(window.get<Label>("监测状态").caption(), "监测状态：中等风险");
    EXPECT_EQ(window.get<PictureBox>("顶部图片").picture(), offline.desktop.resource(risk_banner_path));
}

TEST_F(SiteinfoPage, DownloadFinishedShowsRefreshWithOrWithoutAVerdict)
{
    for (std::string badge : { std::string(), picture(certified_badge_path) }) {
        plate().set_picture(badge);
        // Hidden again in each round, so the button can be visible afterwards through the finished
        // event alone.
        main().get<SuperButton>("刷新").set_visible(false);
        app.view().raise_download_finished();
        EXPECT_TRUE(main().get<SuperButton>("刷新").visible());
    }
}

TEST_F(SiteinfoPage, RefreshReportTwiceWritesTheSameAndNothingElse)
{
    show_security_centre(main());
    app.visit("https://www.taobao.com/");
    auto& refresh = main().get<SuperButton>("刷新监测");
    // Hidden after the visit and not before it, because a finished download makes this button
    // visible again and would spoil the check below.
    main().get<SuperButton>("刷新").set_visible(false);
    refresh.user_click();
    refresh.user_click();
    EXPECT_VERDICT(safe, "twice");
    EXPECT_FALSE(main().get<SuperButton>("刷新").visible()); // the report button touches nothing else
    EXPECT_EQ(main().get<PageControl>("浏览选择夹").current_page(), page::SecurityCentre);
}

TEST_F(SiteinfoPage, CloseAndShowTheSecurityCentre)
{
    auto& tabs = main().get<PageControl>("浏览选择夹");
    app.visit("https://www.baidu.com/");
    show_security_centre(main());
    // Showing takes two steps, unhiding the tab and selecting it, and both are checked; closing
    // has to undo both.
    EXPECT_FALSE(tabs.page_hidden(page::SecurityCentre));
    EXPECT_EQ(tabs.current_page(), page::SecurityCentre);

    main().get<SuperButton>("关闭").user_click();
    EXPECT_EQ(tabs.current_page(), page::Browsing);
    EXPECT_TRUE(tabs.page_hidden(page::SecurityCentre));

    // Hidden, it still follows the page; shown again, it is not recomputed.
    app.visit("http://unlisted.example/");
    show_security_centre(main());
    EXPECT_EQ(tabs.current_page(), page::SecurityCentre);
    EXPECT_VERDICT(not_encrypted, "shown again");
}

// Pins the layout of the security centre before any page is assessed, so the verdict labels are
// expected with their built texts, some of them empty.
TEST_F(SiteinfoPage, SecurityCentreControlsAsBuilt)
{
    struct Expected {
        const char* name;
        ControlKind kind;
        Rect rect;
        const char* caption;
        const char* font;
    };
    const Expected controls[] = {
        { "顶部图片", ControlKind::PictureBox, { 0, 33, 1200, 165 }, "", "" },
        { "窗口名称", ControlKind::Label, { 15, 38, 202, 22 }, "安全中心 - 实时防护【已开启】", "微软雅黑" },
        { "关闭", ControlKind::SuperButton, { 1205, 33, 40, 165 }, "<", "宋体" },
        { "监测状态", ControlKind::Label, { 43, 82, 469, 45 }, "监测状态：安全", "微软雅黑" },
        { "状态说明", ControlKind::Label, { 44, 141, 459, 22 }, "正在为您保驾护航", "微软雅黑" },
        { "透明标签19", ControlKind::Label, { 20, 217, 136, 22 }, "实时监测报告", "微软雅黑" },
        { "刷新监测", ControlKind::SuperButton, { 1049, 236, 152, 49 }, "刷新报告", "微软雅黑" },
        { "透明标签18", ControlKind::Label, { 18, 261, 143, 22 }, "安全防护信息：", "微软雅黑" },
        { "图片框6", ControlKind::PictureBox, { 61, 302, 23, 23 }, "", "" },
        { "监视信息1", ControlKind::Label, { 81, 301, 64, 24 }, "目标来源", "微软雅黑" },
        { "攻击来源", ControlKind::Label, { 158, 301, 505, 24 }, "", "微软雅黑" },
        { "图片框5", ControlKind::PictureBox, { 63, 342, 18, 18 }, "", "" },
        { "监视信息3", ControlKind::Label, { 81, 339, 64, 24 }, "可疑行为", "微软雅黑" },
        { "具体行为", ControlKind::Label, { 160, 341, 505, 24 }, "", "微软雅黑" },
        { "监视信息2", ControlKind::Label, { 41, 398, 103, 24 }, "自我防护", "微软雅黑" },
        { "自我防护", ControlKind::Label, { 160, 399, 321, 24 }, "已阻止浏览器访问", "微软雅黑" },
        { "透明标签16", ControlKind::Label, { 41, 449, 120, 22 }, "网页挂马检测：", "微软雅黑" },
        { "自我防护1", ControlKind::Label, { 160, 449, 865, 24 }, "", "微软雅黑" },
        { "透明标签15", ControlKind::Label, { 41, 495, 120, 22 }, "网购保护：", "微软雅黑" },
        { "自我防护2", ControlKind::Label, { 161, 495, 321, 24 }, "已开启保护", "微软雅黑" },
    };
    for (const Expected& e : controls) {
        // find gives null for a missing control, so the assertion can name it before anything is
        // read through the pointer.
        Control* control = main().find(e.name);
        ASSERT_NE(control, nullptr) << e.name;
        EXPECT_EQ(control->kind(), e.kind) << e.name;
        EXPECT_EQ(control->rect(), e.rect) << e.name;
        EXPECT_EQ(control->caption(), e.caption) << e.name;
        EXPECT_EQ(control->font(), e.font) << e.name;
        ASSERT_NE(control->parent(), nullptr) << e.name;
        // The parent is the tab control as a whole; which of its tabs a control belongs to is told
        // by page() alone, so a control on the wrong tab would pass the parent check and fail the
        // next one.
        EXPECT_EQ(control->parent()->name(), "浏览选择夹") << e.name;
        EXPECT_EQ(control->page(), page::SecurityCentre) << e.name;
    }
    EXPECT_EQ(main().get<SuperButton>("关闭").tooltip(), "隐藏安全中心");
    EXPECT_EQ(main().get<SuperButton>("刷新监测").tooltip(), "重新鉴定“当前浏览页”");
    EXPECT_EQ(main().get<PictureBox>("图片框6").picture(), picture("siteinfo/shield_alert.png"));
    EXPECT_EQ(main().get<PictureBox>("图片框5").picture(), picture("siteinfo/question.png"));
    EXPECT_FALSE(main().get<PictureBox>("图片框6").picture().empty());
}

} // namespace
} // namespace zeph::siteinfo
