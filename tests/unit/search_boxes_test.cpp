#include "search_test_app.h"

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

constexpr int Enter = 13;
constexpr int Bing = 3;

enum class Send { EnterInTopBar, EnterInNavigation, QuickSearchButton };

struct SearchCase {
    const char* name;
    Send send;
    std::string prefix; // content of 搜索引擎核心
    std::string words;
    std::string address;
};

// The address is the prefix and the words joined, nothing inserted, trimmed or escaped.
TEST(SearchBoxes, EveryWayOfSendingBuildsTheAddressAsTyped)
{
    const std::string bing = "https://cn.bing.com/search?q=";
    const SearchCase cases[] = {
        { "top bar", Send::EnterInTopBar, bing, "abc", bing + "abc" },
        { "navigation Enter", Send::EnterInNavigation, bing, "abc", bing + "abc" },
        { "navigation button", Send::QuickSearchButton, bing, "abc", bing + "abc" },
        { "spaces kept", Send::EnterInTopBar, bing, "  two  words ", bing + "  two  words " },
        { "Chinese unescaped", Send::EnterInNavigation, bing, "青鸢 浏览器", bing + "青鸢 浏览器" },
        { "symbols unescaped", Send::QuickSearchButton, bing, "a&b=c#d%20", bing + "a&b=c#d%20" },
        { "empty words: the prefix alone", Send::EnterInTopBar, bing, "", bing },
        { "empty prefix: the words as an address", Send::EnterInNavigation, "", "example.org/x",
            "example.org/x" },
        { "both empty", Send::QuickSearchButton, "", "", "" },
        { "a hand-made prefix with CR LF", Send::EnterInTopBar, bing + "\r\n", "abc", bing + "\r\nabc" },
    };
    for (const auto& c : cases) {
        SearchApp app;
        app.start();
        app.edit_of("搜索引擎核心").set_content(c.prefix);
        const char* field = c.send == Send::EnterInTopBar ? "搜索栏" : "导航搜索";
        if (c.send != Send::EnterInTopBar)
            app.tabs().user_select_page(page::Navigation);
        app.edit_of(field).user_type(c.words);
        size_t before = app.navigations().size();

        if (c.send == Send::QuickSearchButton)
            app.button_of("快速搜索").user_click();
        else
            app.edit_of(field).user_key(Enter);

        ASSERT_EQ(app.navigations().size(), before + 1) << c.name;
        EXPECT_EQ(app.last_navigation(), c.address) << c.name;
        EXPECT_EQ(app.edit_of(field).content(), c.words) << c.name << ": the field keeps its text";
    }
}

TEST(SearchBoxes, OtherKeysOnlyEdit)
{
    SearchApp app;
    app.start();
    app.tabs().user_select_page(page::Navigation);
    size_t before = app.navigations().size();
    for (const char* field : { "搜索栏", "导航搜索" }) {
        app.edit_of(field).user_type("abc");
        const int keys[] = { 'a', 9, 27, 10, 32, 108 };
        for (int key : keys)
            app.edit_of(field).user_key(key);
        EXPECT_EQ(app.edit_of(field).content(), "abc") << field;
    }
    EXPECT_EQ(app.navigations().size(), before);
    EXPECT_EQ(app.tabs().current_page(), page::Navigation);
}

TEST(SearchBoxes, TopBarLeavesTheCurrentPageNavigationPageShowsResults)
{
    SearchApp app;
    app.write("/soy.dll", app.prefix(Bing));
    app.start();

    app.tabs().user_select_page(page::Navigation);
    app.edit_of("搜索栏").user_type("abc");
    app.edit_of("搜索栏").user_key(Enter);
    EXPECT_EQ(app.last_navigation(), app.prefix(Bing) + "abc");
    EXPECT_EQ(app.tabs().current_page(), page::Navigation);

    // From a side page too: the view loads out of sight.
    app.open_option_centre();
    app.edit_of("搜索栏").user_key(Enter);
    EXPECT_EQ(app.tabs().current_page(), page::OptionCentre);

    app.tabs().user_select_page(page::Navigation);
    app.edit_of("导航搜索").user_type("xyz");
    app.button_of("快速搜索").user_click();
    EXPECT_EQ(app.last_navigation(), app.prefix(Bing) + "xyz");
    EXPECT_EQ(app.tabs().current_page(), page::Browsing);
}

TEST(SearchBoxes, SearchButtonAndEngineIconDoNothing)
{
    SearchApp app;
    app.start();
    app.tabs().user_select_page(page::Navigation);
    app.edit_of("搜索栏").user_type("abc");
    size_t before = app.navigations().size();
    app.button_of("搜索按钮").user_click();
    EXPECT_EQ(app.navigations().size(), before);
    EXPECT_EQ(app.tabs().current_page(), page::Navigation);
    EXPECT_EQ(app.desktop.windows().size(), 1u);
}

} // namespace
} // namespace zeph::test
