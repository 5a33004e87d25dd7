/*
 * Checks address suggestions at two levels. Ranking fills a History directly and compares the
 * order in which a Suggester returns addresses. SuggestionList types into the address bar of a
 * headless application and reads the rows, the completed text and the resulting navigation. In
 * both, the visits recorded in SetUp decide the order and the ties, so another visit there can
 * change the expected results of several tests.
 */
#include "history/suggestions.h"
#include "support/headless_app.h"
#include "support/no_history_store.h"
#include "toolkit/controls.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <functional>

namespace zeph {
namespace {

class Ranking : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loading is finished before anything is recorded, so the entries below are all that the
        // history holds.
        history.load(nullptr);
        history.finish_loading();
        // The counts are chosen to oppose the ranking: for "news" the blog has the most visits, 9,
        // yet comes third because only its title matches, behind a host with 5 visits and one with
        // a single visit.
        visit("https://www.news.example/", "新闻首页", 5);
        visit("https://newsletter.example/join", "Letters", 1);
        visit("https://blog.example/today", "今日 News 摘要", 9);
        visit("https://shop.example/?q=news", "购物", 2);
        visit("https://bank.example/login", "某某银行 登录", 3);
        // The same address is both visited and a favourite, which is what lets the tests see that
        // it is offered once.
        history.add_favourite("我的银行", "https://bank.example/login", "金融");
        history.add_favourite("网络新闻", "https://portal.example/", "");
    }
    void visit(const std::string& address, const std::string& title, int times)
    {
        for (int i = 0; i < times; ++i)
            history.record_visit(address, title);
    }
    // A new Suggester is made for each call, so no answer is narrowed down from an earlier one.
    std::vector<std::string> answer(const std::string& typed)
    {
        std::vector<std::string> addresses;
        for (const history::Suggestion& s : history::Suggester(history).suggest(typed))
            addresses.push_back(s.address);
        return addresses;
    }
    NoHistoryStore store;
    // Store and clock are declared before the history, which uses both, so they are built first
    // and destroyed last. The clock moves on at each reading, starting with 1001, so no two
    // readings are equal.
    std::int64_t clock = 1000;
    History history { store, [this] { return ++clock; } };
};

// Upper and lower case give the same answers. For "新闻" the favourite portal, never visited, goes
// before the news page with 5 visits, as both match by title.
TEST_F(Ranking, HostsTypedFromTheirStartComeFirstThenTitlesThenAddresses)
{
    struct Case {
        const char* typed;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Hosts from their start (www. skipped), more visited first; then the title; then the address.
        { "news",
            { "https://www.news.example/", "https://newsletter.example/join", "https://blog.example/today",
                "https://shop.example/?q=news" } },
        { "NEWS",
            { "https://www.news.example/", "https://newsletter.example/join", "https://blog.example/today",
                "https://shop.example/?q=news" } },
        // A favourite goes before a visit of the same standing, and comes once.
        { "银行", { "https://bank.example/login" } },
        { "ban", { "https://bank.example/login" } },
        { "新闻", { "https://portal.example/", "https://www.news.example/" } },
        // Found in the address as typed, www. and all.
        { "www.news", { "https://www.news.example/" } },
        { "nothing", {} },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(c.typed), c.expected) << c.typed;
}

TEST_F(Ranking, AtMostEightWithTheTypedPartWhereItWasFound)
{
    // With the four matches from SetUp this makes 24 candidates, well over the limit.
    for (int i = 0; i < 20; ++i)
        visit("https://news" + std::to_string(i) + ".example/", "", 1);
    EXPECT_EQ(answer("news").size(), history::most_suggestions);

    // Position and length count bytes, as substr needs them, and in_title tells which of the two
    // strings they refer to. "今日" is two characters but six bytes.
    auto found = history::Suggester(history).suggest("今日");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].in_title);
    EXPECT_EQ(found[0].title.substr(found[0].at, found[0].length), "今日");
    found = history::Suggester(history).suggest("JOIN");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].in_title);
    // The range yields the stored spelling "join", not the typed "JOIN".
    EXPECT_EQ(found[0].address.substr(found[0].at, found[0].length), "join");
    // The host newsletter.example contains "letter" too, but not at its start, so the title
    // "Letters" is the better match and is the one marked.
    found = history::Suggester(history).suggest("letter");
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found[0].by_host == false && found[0].in_title);
    EXPECT_EQ(found[0].title.substr(found[0].at, found[0].length), "Letter");
}

TEST_F(Ranking, TypingOnAnswersAsAFreshLookWouldAndSeesChangesMeanwhile)
{
    // This one is kept from key to key and may reuse its last answer; the fresh ones made in the
    // loop cannot, so any difference between them comes from the reuse.
    history::Suggester typing(history);
    const std::string word = "newsletter";
    for (size_t n = 1; n <= word.size(); ++n) {
        auto narrowed = typing.suggest(word.substr(0, n));
        auto fresh = history::Suggester(history).suggest(word.substr(0, n));
        ASSERT_EQ(narrowed.size(), fresh.size()) << n;
        for (size_t i = 0; i < fresh.size(); ++i)
            EXPECT_EQ(narrowed[i].address, fresh[i].address) << n;
        // The visit falls between "news" and "newsl". An answer narrowed only from the four-letter
        // result would lack the new page, and the comparison at the fifth letter would fail.
        if (n == 4) {
            // A page seen while typing is offered on the next key.
            visit("https://newsletters.example/", "", 20);
        }
    }
    EXPECT_EQ(typing.suggest("newsletter").front().address, "https://newsletters.example/");
}

class SuggestionList : public ::testing::Test {
protected:
    static constexpr int up = static_cast<int>(KeyCode::Up);
    static constexpr int down = static_cast<int>(KeyCode::Down);
    static constexpr int del = static_cast<int>(KeyCode::Delete);
    void SetUp() override
    {
        app.start();
        app.load_history();
        for (const char* address :
            { "https://www.news.example/", "https://newsletter.example/", "https://blog.example/" })
            app.visit(address);
        // The last visit leaves the view on a page that matches none of the words typed in these
        // tests. Each of the other pages has been visited once, so the two "news" hosts are tied.
        app.visit("https://start.example/");
    }
    Window& main() { return app.main(); }
    EditBox& bar() { return main().get<EditBox>("地址栏"); }
    bool open() { return main().get<PictureBox>("地址建议框").visible(); }
    std::string row(int n) { return main().get<SuperButton>("地址建议" + std::to_string(n)).caption(); }
    test::HeadlessApp app;
};

TEST_F(SuggestionList, TypingOffersDownAndEnterOpenEscapeCloses)
{
    EXPECT_FALSE(open());
    // The box is emptied first, because typing adds to what it already holds.
    bar().user_replace("");
    bar().user_type("new");
    ASSERT_TRUE(open());
    // The row's caption puts the matched part in corner brackets. Two hosts match "new", so the
    // third row stays hidden.
    EXPECT_NE(row(1).find("「new」"), std::string::npos);
    EXPECT_FALSE(main().get<SuperButton>("地址建议3").visible());

    // The result of user_key tells whether the list took the key. The first press chooses row 1
    // and the second row 2; a chosen row's caption begins with the arrow mark.
    EXPECT_TRUE(bar().user_key(down));
    EXPECT_TRUE(bar().user_key(down));
    EXPECT_EQ(row(2).rfind("▶", 0), 0u);
    EXPECT_TRUE(bar().user_key(up));
    EXPECT_EQ(row(1).rfind("▶", 0), 0u);
    // The tooltip carries the plain address, without brackets or arrow. It is read before Enter
    // closes the list.
    const std::string chosen = main().get<SuperButton>("地址建议1").tooltip();
    bar().user_key(static_cast<int>(KeyCode::Enter));
    app.settle();
    EXPECT_FALSE(open());
    EXPECT_EQ(app.engine().navigations().back(), chosen);

    bar().user_type("x");
    bar().user_replace("blog");
    ASSERT_TRUE(open());
    EXPECT_TRUE(bar().user_key(static_cast<int>(KeyCode::Escape)));
    EXPECT_FALSE(open());
    // With the list closed, Escape and the arrows are the box's again.
    EXPECT_FALSE(bar().user_key(static_cast<int>(KeyCode::Escape)));
    EXPECT_FALSE(bar().user_key(down));
}

TEST_F(SuggestionList, DeleteRemovesTheChosenVisitAndAClickOpens)
{
    bar().user_replace("news");
    ASSERT_TRUE(open());
    bar().user_key(down);
    const std::string first = main().get<SuperButton>("地址建议1").tooltip();
    // With a row chosen, Delete removes that visit from the history instead of editing the text.
    // The list stays open and the next row moves up.
    EXPECT_TRUE(bar().user_key(del));
    EXPECT_EQ(app.history.find(first), nullptr);
    ASSERT_TRUE(open());
    EXPECT_NE(main().get<SuperButton>("地址建议1").tooltip(), first);

    const std::string next = main().get<SuperButton>("地址建议1").tooltip();
    app.click(main(), "地址建议1");
    EXPECT_FALSE(open());
    EXPECT_EQ(app.engine().navigations().back(), next);
    // The page's own address in the box is no typing.
    EXPECT_FALSE(open());
}

TEST_F(SuggestionList, TheLeadingHostIsCompletedAfterTheCaretAndADeletionIsLeftAlone)
{
    auto& box = bar();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* content;
        // The index in the content where the added text begins, which equals the length of what
        // was typed: "BL" becomes "BLog.example" with 2, and the typed capitals are kept.
        size_t completed_from;
    };
    const size_t none = std::string::npos;
    auto type_afresh = [&box](const char* text) {
        box.user_replace("");
        box.user_type(text);
    };
    // The steps share one box and depend on their order. Typing "o" after "BL" replaces the
    // selected "og.example", so the text is completed again from 3.
    const Step steps[] = {
        { "one host leads", [&] { type_afresh("BL"); }, "BLog.example", 2 },
        { "the next key replaces the completion", [&] { box.user_type("o"); }, "BLog.example", 3 },
        // The box's own Backspace takes the selected completion away.
        { "a deletion is not completed again", [&] { box.user_replace("BLo"); }, "BLo", none },
        { "typing on completes again", [&] { box.user_type("g"); }, "BLog.example", 4 },
        { "nothing left to complete", [&] { box.user_replace("blog.example"); }, "blog.example", none },
        { "two hosts visited alike: neither leads", [&] { type_afresh("new"); }, "new", none },
        { "a text in the middle of a host", [&] { type_afresh("og"); }, "og", none },
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(box.content(), step.content) << step.what;
        EXPECT_EQ(box.completion_from(), step.completed_from) << step.what;
    }
    EXPECT_TRUE(open()) << "the list is offered beside the completion";

    for (int i = 0; i < 2; ++i)
        app.visit("https://www.news.example/");
    box.user_replace("");
    box.user_type("ne");
    EXPECT_EQ(box.content(), "news.example") << "visited twice as often as any other: it leads";
    box.user_key(static_cast<int>(KeyCode::Enter));
    app.settle();
    EXPECT_NE(app.engine().navigations().back().find("news.example"), std::string::npos);
}

// Opening the list chooses no row, so Enter belongs to the box's own text. The comparison looks
// for that text inside the address, since the address may have a scheme in front.
TEST_F(SuggestionList, EnterWithNothingChosenGoesWhereTyped)
{
    bar().user_replace("newsletter.ex");
    ASSERT_TRUE(open());
    bar().user_key(static_cast<int>(KeyCode::Enter));
    app.settle();
    EXPECT_FALSE(open());
    EXPECT_NE(app.engine().navigations().back().find("newsletter.ex"), std::string::npos);
}

} // namespace
} // namespace zeph
