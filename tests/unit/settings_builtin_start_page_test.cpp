/*
 * Checks the built-in start page by the HTML that the headless engine was given, searching it for
 * fragments. One part settles when the page shows: with no saved start page and no address given
 * at start, and only until the first visit. The other part settles what goes into it: the site
 * links, the search prefix of the saved engine and the escaping of hand-edited values. Settings,
 * files and the start address are set before start(), because the page is already there when
 * start() returns.
 */
#include "search_test_app.h"
#include "settings/builtin_start_page.h"

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

// Empty as soon as a real address is loaded, which is how the tests tell the built-in page from a
// visited one.
std::string shown(const SearchApp& app) { return app.engine().shown_html(); }

bool has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

TEST(SettingsBuiltinStartPage, AFirstStartShowsTheSitesAndASearchBox)
{
    SearchApp app;
    app.start();
    const std::string html = shown(app);
    // Showing the built-in page does not count as a navigation, and it leaves the address bar and
    // the view's address empty.
    EXPECT_TRUE(app.navigations().empty());
    EXPECT_TRUE(has(html, "<title>起始页</title>"));
    // The five sites of the start-page choice, with the addresses that choice would save.
    const char* links[] = {
        "<a href=\"http://www.uc123.com\">UC导航</a>",
        "<a href=\"http://hao.360.com\">360网址安全导航</a>",
        "<a href=\"http://hao.qq.com/?k0000000000\">QQ导航</a>",
        "<a href=\"http://www.hao123.com\">hao123导航</a>",
        "<a href=\"http://www.2345.com/?k0000000000\">2345网址导航</a>",
    };
    for (const char* link : links)
        EXPECT_TRUE(has(html, link)) << link;
    EXPECT_TRUE(has(html, "id=\"words\""));
    // No engine saved yet: the box searches with the first engine.
    EXPECT_TRUE(has(html, "const prefix = \"https://www.baidu.com/s?wd=\";"));
    EXPECT_TRUE(has(html, "src=\"data:image/png;base64,iVBORw0KGgo")) << "the logo is inside the page";
    EXPECT_EQ(app.edit_of("地址栏").content(), "");
    EXPECT_EQ(app.view().address(), "");
}

// An empty home.htl acts like a missing one. An address in home.htl or one given at start is
// navigated to instead, and then no built-in HTML is shown.
TEST(SettingsBuiltinStartPage, WhatDecidesWhetherItShows)
{
    struct Case {
        const char* name;
        std::optional<std::string> home_htl;
        std::optional<std::string> given; // on the command line
        std::string navigation; // empty: the built-in page shows
    };
    const Case cases[] = {
        { "no home.htl", std::nullopt, std::nullopt, "" },
        { "an empty home.htl", "", std::nullopt, "" },
        { "a saved start page", "http://start.example/", std::nullopt, "http://start.example/" },
        { "an address given at start", std::nullopt, "http://given.example/", "http://given.example/" },
    };
    for (const Case& c : cases) {
        SearchApp app;
        if (c.home_htl)
            app.write("/home.htl", *c.home_htl);
        app.context.start_address = c.given;
        app.start();
        if (c.navigation.empty()) {
            EXPECT_TRUE(app.navigations().empty()) << c.name;
            EXPECT_TRUE(has(shown(app), "<title>起始页</title>")) << c.name;
        } else {
            EXPECT_EQ(app.last_navigation(), c.navigation) << c.name;
            EXPECT_EQ(shown(app), "") << c.name;
        }
    }
}

TEST(SettingsBuiltinStartPage, TheSavedEngineSearches)
{
    SearchApp app;
    // Row 3 is used because the fallback is the first engine, which could not be told from a saved
    // one.
    app.write("/soy.dll", app.prefix(3));
    app.start();
    EXPECT_TRUE(has(shown(app), "const prefix = \"" + app.prefix(3) + "\";"));
}

// settings.ini and soy.dll are edited by hand: nothing in them becomes markup or script.
TEST(SettingsBuiltinStartPage, HandEditedValuesStayData)
{
    // Each value tries to break out of a different place: a script address as a link target, a
    // quote that would end an href attribute, and a closing script tag inside a string.
    SearchApp app;
    app.settings.start_uc = "javascript:alert(1)";
    app.settings.start_360 = "http://x.example/\"><script>alert(2)</script>";
    app.write("/soy.dll", "http://e.example/?q=\"</script><script>alert(3)//");
    app.start();
    const std::string html = shown(app);
    EXPECT_FALSE(has(html, "javascript:")) << "a script address gets no link";
    EXPECT_FALSE(has(html, "alert(2)</script>"));
    // Inside an attribute the quote and angle brackets turn into HTML entities, so the value
    // cannot end the attribute or open a tag.
    EXPECT_TRUE(has(html, "href=\"http://x.example/&quot;&gt;&lt;script&gt;"));
    EXPECT_FALSE(has(html, "</script><script>alert(3)"));
    EXPECT_TRUE(has(html, "const prefix = \"http://e.example/?q=\\u0022\\u003c/script\\u003e"));

    SearchApp other;
    other.write("/soy.dll", "javascript:alert(4);//");
    other.start();
    EXPECT_TRUE(has(shown(other), "const prefix = \"https://www.baidu.com/s?wd=\";"))
        << "a prefix that is no web address falls back to the first engine";
}

// Both sides are checked, since the built-in HTML has to go and the view has to take on the
// visited address.
TEST(SettingsBuiltinStartPage, TheFirstPageVisitedReplacesIt)
{
    SearchApp app;
    app.start();
    app.visit("http://a.example/");
    EXPECT_EQ(shown(app), "");
    EXPECT_EQ(app.view().address(), "http://a.example/");
}

} // namespace
} // namespace zeph::test
