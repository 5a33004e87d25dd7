/*
 * Tests how words typed into the two search fields become the address that is opened.
 * send_search() types and sends them in one of three ways and returns the last address recorded;
 * query_value() then parses it as a server reading a form would, so the encoding is checked from
 * both ends. Two tables supply awkward words and awkward engine prefixes. The other tests cover
 * keys that must not search, which page comes to the front, and the engine used on a first start.
 */
#include "platform/codec.h"
#include "search_test_app.h"
#include "unit/case_names.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zeph::test {
namespace {

constexpr int Enter = 13;
constexpr int Bing = 3;

enum class Send { EnterInTopBar, EnterInNavigation, QuickSearchButton };

// Types `words` into the field that `send` uses and sends them; returns the address opened.
std::string send_search(SearchApp& app, Send send, const std::string& words)
{
    // The top bar can be used from any page, while 导航搜索 and its button belong to the navigation
    // page, which is therefore selected first.
    const char* field = send == Send::EnterInTopBar ? "搜索栏" : "导航搜索";
    if (send != Send::EnterInTopBar)
        app.tabs().user_select_page(page::Navigation);
    app.edit_of(field).user_replace(words);
    // Counted after the typing, so the "+ 1" below shows that the sending itself opened exactly
    // one address.
    size_t before = app.navigations().size();
    if (send == Send::QuickSearchButton)
        app.button_of("快速搜索").user_click();
    else
        app.edit_of(field).user_key(Enter);
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion may only stand in a function
    // that returns void.
    EXPECT_EQ(app.navigations().size(), before + 1);
    EXPECT_EQ(app.edit_of(field).content(), words) << "the field keeps its text";
    return app.last_navigation();
}

// What an engine reads from the query: the value of `key` under form rules ("+" is a space).
std::optional<std::string> query_value(const std::string& address, const std::string& key)
{
    size_t mark = address.find('?');
    if (mark == std::string::npos)
        return std::nullopt;
    // -1 makes GLib read up to the terminating zero. Under form rules "%2B" comes back as "+" but
    // a bare "+" as a space, so an unescaped "C++" would read back as "C" and two spaces.
    GHashTable* params
        = g_uri_parse_params(address.c_str() + mark + 1, -1, "&", G_URI_PARAMS_WWW_FORM, nullptr);
    if (!params)
        return std::nullopt;
    std::optional<std::string> value;
    // The table owns the string found, so it is copied into value before the table is released.
    if (auto* found = static_cast<const char*>(g_hash_table_lookup(params, key.c_str())))
        value = found;
    g_hash_table_unref(params);
    return value;
}

struct WordsCase {
    const char* name;
    const char* words;
    const char* encoded;
    friend void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }
};

// Each row holds text that would change its meaning if sent raw: "a=b&wd=c" would add a second
// parameter named wd. Spaces become "%20", not "+", and Chinese is escaped byte by byte as UTF-8,
// so 青 gives %E9%9D%92. The last row makes sure that nothing is escaped without need.
const WordsCase words_cases[] = {
    { "plus signs", "C++", "C%2B%2B" },
    { "hash", "C#", "C%23" },
    { "ampersand", "AT&T", "AT%26T" },
    { "percent sign", "100%", "100%25" },
    { "plus between words", "a+b", "a%2Bb" },
    { "query syntax", "a=b&wd=c", "a%3Db%26wd%3Dc" },
    { "Chinese", "青鸢", "%E9%9D%92%E9%B8%A2" },
    { "runs of spaces", "  two  words ", "%20%20two%20%20words%20" },
    { "Chinese, space and question mark", "青鸢 浏览器?",
        "%E9%9D%92%E9%B8%A2%20%E6%B5%8F%E8%A7%88%E5%99%A8%3F" },
    { "slash and backslash", "x/y\\z", "x%2Fy%5Cz" },
    { "unreserved characters", "safe-._~09AZaz", "safe-._~09AZaz" },
};

class WordsArriveAsTyped : public testing::TestWithParam<WordsCase> { };

// Reserved characters, a percent sign, spaces and Chinese reach every engine as typed, whichever
// way the search is sent and whichever engine the picker has made current.
TEST_P(WordsArriveAsTyped, ByEveryPathAndEngine)
{
    const WordsCase& c = GetParam();
    // One query key per row of search::engine_rows, in the same order. An engine added to the
    // table needs its key here, or the loop reads past the end.
    const char* keys[] = { "wd", "q", "query", "q" };
    SearchApp app;
    app.start();
    for (int row = 0; row < search::engine_count; ++row) {
        app.button_of("我的搜索引擎").user_click();
        ASSERT_NE(app.window("引擎选择窗口"), nullptr);
        app.window("引擎选择窗口")->get<SuperButton>(search::engine_rows[row].picker_button).user_click();
        app.settle();
        // Stops the test if the pick did not take effect, since the comparisons below would
        // otherwise run against the previous engine.
        ASSERT_EQ(app.core(), app.prefix(row));
        for (Send send : { Send::EnterInTopBar, Send::EnterInNavigation, Send::QuickSearchButton }) {
            // The path is the number of the Send value: 0 is Enter in the top bar, 1 Enter in the
            // navigation field, 2 the quick search button.
            SCOPED_TRACE(::testing::Message()
                << search::engine_rows[row].caption << ", path " << static_cast<int>(send));
            std::string address = send_search(app, send, c.words);
            EXPECT_EQ(address, app.prefix(row) + c.encoded);
            EXPECT_EQ(query_value(address, keys[row]), std::string(c.words));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SearchBoxes, WordsArriveAsTyped, testing::ValuesIn(words_cases), CaseName());

struct PrefixCase {
    const char* name;
    std::string prefix; // content of 搜索引擎核心
    std::string words;
    std::string address;
    friend void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }
};

// Has to stay above prefix_cases: objects in one source file are initialised in order, and the
// table copies this string.
const std::string bing = "https://cn.bing.com/search?q=";
// Words are escaped only when a prefix stands before them: "a b" becomes "a%20b" after the CR LF,
// but stays as typed in the row with an empty prefix.
const PrefixCase prefix_cases[] = {
    { "empty words: the prefix alone", bing, "", bing },
    // No engine to ask: the field works as an address bar.
    { "empty prefix: the words as an address", "", "example.org/a b?c=d#e", "example.org/a b?c=d#e" },
    { "both empty", "", "", "" },
    { "a hand-made prefix with CR LF", bing + "\r\n", "a b", bing + "\r\na%20b" },
};

class SearchPrefix : public testing::TestWithParam<PrefixCase> { };

TEST_P(SearchPrefix, IsKeptAsItIs)
{
    const PrefixCase& c = GetParam();
    SearchApp app;
    app.start();
    // start() fills this field with the prefix of the saved or default engine, so the test's own
    // prefix has to be set afterwards.
    app.edit_of("搜索引擎核心").set_content(c.prefix);
    // send_search() also expects one new navigation per call, so even the row with both parts
    // empty must open an address, the empty one.
    for (Send send : { Send::EnterInTopBar, Send::EnterInNavigation, Send::QuickSearchButton })
        EXPECT_EQ(send_search(app, send, c.words), c.address) << "path " << static_cast<int>(send);
}

INSTANTIATE_TEST_SUITE_P(SearchBoxes, SearchPrefix, testing::ValuesIn(prefix_cases), CaseName());

TEST(SearchBoxes, OtherKeysOnlyEdit)
{
    SearchApp app;
    app.start();
    app.tabs().user_select_page(page::Navigation);
    size_t before = app.navigations().size();
    for (const char* field : { "搜索栏", "导航搜索" }) {
        app.edit_of(field).user_type("abc");
        // None of these equals 13, the code that sends. Both fields are tried before the
        // navigation count is compared, so a search from either would show.
        const int keys[] = { 'a', 9, 27, 10, 32, 108 };
        for (int key : keys)
            app.edit_of(field).user_key(key);
        EXPECT_EQ(app.edit_of(field).content(), "abc") << field;
    }
    EXPECT_EQ(app.navigations().size(), before);
    EXPECT_EQ(app.tabs().current_page(), page::Navigation);
}

TEST(SearchBoxes, ResultsShowUnlessASidePageIsOpen)
{
    SearchApp app;
    // Written before start(), which reads the file to choose the current engine.
    app.write("/soy.dll", app.prefix(Bing));
    app.start();

    // From the navigation page the top bar's results come to the front.
    app.tabs().user_select_page(page::Navigation);
    app.edit_of("搜索栏").user_type("abc");
    app.edit_of("搜索栏").user_key(Enter);
    EXPECT_EQ(app.last_navigation(), app.prefix(Bing) + "abc");
    EXPECT_EQ(app.tabs().current_page(), page::Browsing);

    // From a side page the view loads out of sight and the side page stays.
    app.open_option_centre();
    // Nothing is typed here: the field still holds "abc", because sending a search does not clear
    // it.
    app.edit_of("搜索栏").user_key(Enter);
    EXPECT_EQ(app.tabs().current_page(), page::OptionCentre);

    app.tabs().user_select_page(page::Navigation);
    app.edit_of("导航搜索").user_type("xyz");
    app.button_of("快速搜索").user_click();
    EXPECT_EQ(app.last_navigation(), app.prefix(Bing) + "xyz");
    EXPECT_EQ(app.tabs().current_page(), page::Browsing);
}

TEST(SearchBoxes, SearchButtonSearchesTheTopBarsWords)
{
    SearchApp app;
    app.start();
    app.tabs().user_select_page(page::Navigation);
    // Typed into the top bar while the navigation page is in front. The button has to take these
    // words and not those of 导航搜索, which this test never fills.
    app.edit_of("搜索栏").user_type("天气 北京");
    app.button_of("搜索按钮").user_click();
    EXPECT_EQ(app.last_navigation(), app.prefix(0) + "%E5%A4%A9%E6%B0%94%20%E5%8C%97%E4%BA%AC");
    EXPECT_EQ(app.tabs().current_page(), page::Browsing);
    EXPECT_EQ(app.edit_of("搜索栏").content(), "天气 北京");
}

// On a first start nothing names the engine yet: the words still go to the engine the button
// shows, never to an address made of them.
TEST(SearchBoxes, FirstStartSearchesWithTheEngineShown)
{
    for (const char* words : { "中国", "abc", "天气 北京" }) {
        // A new app for each word, so that every pass is a first start with no saved engine.
        SearchApp app;
        app.start();
        ASSERT_FALSE(app.exists("/soy.dll"));
        ASSERT_EQ(app.engine_picture(), app.logo(0));
        // Uses the program's own encoder for the expected address, so this checks which engine is
        // asked; the encoding itself is pinned by the literals in words_cases.
        EXPECT_EQ(send_search(app, Send::EnterInTopBar, words), app.prefix(0) + zeph::percent_encoded(words))
            << words;
    }
}

} // namespace
} // namespace zeph::test
