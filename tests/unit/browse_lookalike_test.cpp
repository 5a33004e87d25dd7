// A look-alike site is held behind the warning page before anything of it loads; the warning's
// links go back or on, and only the program's own links act.

#include "browse/lookalike_guard.h"
#include "siteinfo/badges.h"
#include "support/headless_app.h"
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zeph::browse {
namespace {

constexpr const char* fake = "http://ta0bao.com/login";

class LookalikeWarning : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.backend.web.serve(fake, { "假淘宝", {}, false });
        app.backend.web.serve("https://www.taobao.com/", { "淘宝网", {}, false });
    }

    ScriptedEngine& engine() const { return app.engine(); }
    // The href of the warning's link with this id.
    std::string link(const char* id) const
    {
        const std::string& html = engine().shown_html();
        size_t at = html.find(std::string("id=\"") + id + "\" href=\"");
        if (at == std::string::npos)
            return {};
        at = html.find("href=\"", at) + 6;
        return html.substr(at, html.find('"', at) - at);
    }
    // A click on a link of the page.
    void follow(const std::string& address)
    {
        engine().navigate(address);
        app.settle();
    }
    std::string title() const { return app.main().get<Label>("网页标题").caption(); }

    test::HeadlessApp app;
};

TEST_F(LookalikeWarning, HoldsTheNavigationAndNamesTheGenuineSite)
{
    app.start();
    app.visit(fake);
    const std::string& html = engine().shown_html();
    ASSERT_FALSE(html.empty());
    EXPECT_NE(title(), "假淘宝"); // the look-alike's own page never showed
    EXPECT_NE(html.find("淘宝"), std::string::npos);
    EXPECT_NE(html.find("href=\"https://www.taobao.com/\""), std::string::npos);
    EXPECT_NE(html.find(fake), std::string::npos);
    EXPECT_NE(html.find("返回安全页面"), std::string::npos);
    EXPECT_NE(html.find("我了解风险，继续访问"), std::string::npos);
    EXPECT_EQ(app.view().address(), fake);
    EXPECT_EQ(app.main().get<EditBox>("地址栏").content(), fake);
    // The warning stands under the look-alike's address, which is at risk.
    const auto& plate = app.main().get<SuperButton>("铭牌标识");
    EXPECT_EQ(plate.picture(), app.desktop.resource("siteinfo/badge_risk.png"));
    EXPECT_EQ(plate.width(), 70);
    EXPECT_EQ(plate.caption(), "不安全");
}

TEST_F(LookalikeWarning, AddressAskedForIsEscapedOnThePage)
{
    app.start();
    app.visit("http://ta0bao.com/?q=<script>alert(1)</script>\"");
    const std::string& html = engine().shown_html();
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
}

TEST_F(LookalikeWarning, GoingBackReturnsToThePageBefore)
{
    app.start();
    app.visit("https://www.taobao.com/");
    app.visit(fake);
    follow(link("back"));
    EXPECT_EQ(app.view().address(), "https://www.taobao.com/");
    EXPECT_EQ(title(), "淘宝网");
    EXPECT_TRUE(engine().shown_html().empty());
}

TEST_F(LookalikeWarning, GoingBackWithNoPageBeforeOpensTheStartPage)
{
    app.write("/home.htl", "http://start.example/");
    app.context.start_address = fake; // the look-alike is the very first page
    app.start();
    ASSERT_FALSE(engine().shown_html().empty());
    follow(link("back"));
    EXPECT_EQ(app.view().address(), "http://start.example/");
}

TEST_F(LookalikeWarning, ContinuingAllowsTheHostForTheRestOfTheRunOnly)
{
    app.start();
    app.visit(fake);
    follow(link("go"));
    EXPECT_EQ(title(), "假淘宝");
    EXPECT_TRUE(engine().shown_html().empty());
    app.visit("http://ta0bao.com/other");
    EXPECT_TRUE(engine().shown_html().empty());
    app.visit("http://unlisted.example/");

    // Nothing of the choice was written down. The history holds the pages seen, as for any page.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app.dir.path())) {
        if (!entry.is_regular_file() || entry.path().filename().string().rfind("history.db", 0) == 0)
            continue;
        EXPECT_EQ(app.fs.read(entry.path()).find("ta0bao"), std::string::npos) << entry.path();
    }
    test::HeadlessApp next_run;
    next_run.start();
    next_run.visit(fake);
    EXPECT_FALSE(next_run.engine().shown_html().empty());
}

TEST_F(LookalikeWarning, OnlyTheShownWarningsOwnLinksAct)
{
    app.start();
    app.visit(fake);
    const std::string first_go = link("go");
    app.visit("http://unlisted.example/");
    app.visit(fake); // a second warning, with links of its own
    const std::string shown_go = link("go");
    ASSERT_NE(first_go, shown_go);
    const size_t loads = engine().navigations().size();
    for (const std::string& forged : { first_go, std::string("zeph-warning:00000000/continue"),
             shown_go.substr(0, shown_go.size() - 1), std::string("zeph-warning:/continue") }) {
        SCOPED_TRACE(forged);
        follow(forged);
        EXPECT_EQ(app.view().address(), fake);
        EXPECT_FALSE(engine().shown_html().empty());
    }
    EXPECT_EQ(engine().navigations().size(), loads + 4); // the forged links and nothing more
}

// What the top bar needs to show a page at risk: that it was reached past a warning.
TEST_F(LookalikeWarning, APageReachedPastTheWarningIsKnownAsSuch)
{
    app.start();
    app.visit(fake);
    EXPECT_FALSE(continued_past_warning(app.main(), fake)) << "still only warned about";
    follow(link("go"));
    EXPECT_TRUE(continued_past_warning(app.main(), fake));
    EXPECT_TRUE(continued_past_warning(app.main(), "https://TA0BAO.com./other"))
        << "the host, as the engine writes it";
    EXPECT_FALSE(continued_past_warning(app.main(), "https://www.taobao.com/"));
    EXPECT_FALSE(continued_past_warning(app.main(), "http://www.ta0bao.com/")) << "another host";
}

TEST_F(LookalikeWarning, GenuineAndUnrelatedHostsLoadUnheld)
{
    app.start();
    for (const char* address : { "https://www.taobao.com/", "http://item.taobao.com/item.htm?id=1",
             "http://example.org/", "http://127.0.0.1:8080/", "about:blank" }) {
        SCOPED_TRACE(address);
        app.visit(address);
        EXPECT_TRUE(engine().shown_html().empty());
        EXPECT_EQ(app.view().address(), address);
    }
}

TEST_F(LookalikeWarning, SubframesAreNotHeld)
{
    app.start();
    app.visit("https://www.taobao.com/");
    EXPECT_TRUE(engine().navigate_subframe(fake));
    app.settle();
    EXPECT_TRUE(engine().shown_html().empty());
    EXPECT_EQ(app.view().address(), "https://www.taobao.com/");
    EXPECT_EQ(title(), "淘宝网");
}

} // namespace
} // namespace zeph::browse
