/*
 * Drives the whole headless program through page visits, the history page, the menu and a second
 * start, and checks what ends up in memory, on the page and in history.db. Each test starts the
 * program and then loads the history, and only then visits pages; the clock is app.now, which the
 * tests set by hand to place visits on chosen days. A look at the file always follows flush(),
 * because a separate store reads it. LaterRun copies the file into a second program to play the
 * next start.
 */
#include "history/history_lines.h"
#include "pages.h"
#include "platform/sqlite_history_store.h"
#include "support/headless_app.h"
#include "toolkit/controls.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>

namespace zeph {
namespace {

constexpr std::int64_t hour = 3600;

// An ordinary loaded page: the last field stays false, since true marks the engine's error page in
// the cases below.
ScriptedPage titled(const char* title) { return { title, {}, false }; }

// Reads the file through a store of its own while the program is still running, so it sees only
// what was flushed before the call. An address stored twice is returned twice, which lets callers
// count duplicates.
std::vector<std::string> addresses_in(const std::string& db)
{
    SqliteHistoryStore store(db);
    store.open();
    std::vector<std::string> addresses;
    for (const Visit& visit : store.read_all().visits)
        addresses.push_back(visit.address);
    return addresses;
}

// Local noon of the app's day, so that a few hours either way stay on it.
std::int64_t local_noon(std::int64_t time) { return history::local_day_start(time) + 12 * hour; }

class HistoryApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Noon is set before the start so that the date cannot change during a test: a visit an
        // hour earlier is still today, and one 24 hours earlier falls around yesterday's noon.
        app.now = local_noon(app.now);
        app.start();
        app.load_history();
    }
    std::string db() const { return app.dir.path() + "/history.db"; }
    Window& main() { return app.main(); }
    void open_page() { ASSERT_TRUE(main().user_shortcut({ .key = "h", .ctrl = true })); }
    // Gives the page as the user sees it, one string per row: a visit as its address, taken from
    // the tooltip, and a day heading as its caption in brackets. A string that begins with a
    // bracket is therefore a heading.
    std::vector<std::string> shown_rows()
    {
        std::vector<std::string> rows;
        // Controls are numbered from 1 and the vector from 0, so rows[i] belongs to the controls
        // numbered i + 1. Rows after the sixteenth are not read.
        for (int row = 1; row <= 16; ++row) {
            const std::string n = std::to_string(row);
            // The first hidden time label ends the list, which relies on the page filling its rows
            // from the top without gaps.
            if (!main().get<Control>("历史时间" + n).visible())
                break;
            auto& entry = main().get<SuperButton>("历史条目" + n);
            rows.push_back(entry.visible() ? entry.tooltip()
                                           : "[" + main().get<Control>("历史时间" + n).caption() + "]");
        }
        return rows;
    }
    test::HeadlessApp app;
};

// One address, what the engine shows for it and whether it belongs in the history. A page with an
// empty title is expected to be listed under its address.
struct RecordCase {
    const char* why;
    const char* address;
    ScriptedPage page;
    bool recorded;
};

class HistoryRecording : public HistoryApp, public ::testing::WithParamInterface<RecordCase> { };

TEST_P(HistoryRecording, KeepsOnlyPagesTheUserSawFromAServer)
{
    // The page is served before the visit, so that the engine has the title or the error flag
    // ready when the address is loaded.
    const RecordCase& c = GetParam();
    app.backend.web.serve(c.address, c.page);
    app.visit(c.address);
    const HistoryEntry* entry = app.history.find(c.address);
    EXPECT_EQ(entry != nullptr, c.recorded);
    if (entry) {
        EXPECT_EQ(entry->visit.title, c.page.title.empty() ? c.address : c.page.title);
    }
    app.history.flush();
    std::vector<std::string> stored = addresses_in(db());
    // Counting instead of searching also catches an address that was stored twice.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), c.address), c.recorded ? 1 : 0);
}

// The error page has an https address and a title like the first case, so only its flag can keep
// it out. A file: address is recorded, while about: and data: addresses are not.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryRecording,
    ::testing::Values(
        RecordCase { "a page with a Chinese title", "https://news.example/今日", titled("今日新闻"), true },
        RecordCase { "a plain http page without a title", "http://plain.example/", {}, true },
        RecordCase { "a local file", "file:///tmp/page.html", titled("本地"), true },
        RecordCase { "the engine's error page", "https://down.example/",
            ScriptedPage { "无法访问", {}, true }, false },
        RecordCase { "a blank page", "about:blank", {}, false },
        RecordCase { "a data address", "data:text/html,<p>x", {}, false }),
    test::CaseName());

// The setting is written before the start, so no part of the run works without it. The last page
// is checked besides the visits, because it too would give the address away.
TEST(HistoryOff, NothingOfTheVisitsIsWritten)
{
    test::HeadlessApp app;
    app.write("/browsing.ini", "keep_history=off\n");
    app.start();
    app.load_history();
    app.visit("https://private.example/");
    EXPECT_TRUE(app.history.entries().empty());
    app.history.flush();
    SqliteHistoryStore store(app.dir.path() + "/history.db");
    store.open();
    StoredHistory stored = store.read_all();
    EXPECT_TRUE(stored.visits.empty());
    EXPECT_TRUE(stored.last_page.empty());
}

// The second visit comes 60 seconds later and must update the one entry: a count of 2 and the
// later time, first in memory and after the flush in the file.
TEST_F(HistoryApp, AVisitAgainCountsAndTheFileHoldsIt)
{
    app.backend.web.serve("https://a.example/", titled("甲站"));
    app.visit("https://a.example/");
    app.now += 60;
    app.visit("https://a.example/");
    const HistoryEntry* entry = app.history.find("https://a.example/");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->visit.visit_count, 2);
    EXPECT_EQ(entry->visit.last_visit, app.now);
    app.history.flush();
    SqliteHistoryStore store(db());
    store.open();
    StoredHistory stored = store.read_all();
    ASSERT_FALSE(stored.visits.empty());
    EXPECT_EQ(stored.visits[0].address, "https://a.example/");
    EXPECT_EQ(stored.visits[0].title, "甲站");
    EXPECT_EQ(stored.visits[0].visit_count, 2);
    EXPECT_EQ(stored.last_page, "https://a.example/");
}

// The visits are made oldest first, with the clock set before each, so the page has to reverse
// them: today's heading, news, Bank, then yesterday's heading and the old page.
TEST_F(HistoryApp, PageListsDaysNewestFirstAndNarrowsAsTheUserTypes)
{
    const std::int64_t today = app.now;
    app.now = today - 24 * hour;
    app.backend.web.serve("https://old.example/", titled("昨天的页面"));
    app.visit("https://old.example/");
    app.now = today - hour;
    app.backend.web.serve("https://Bank.example/login", titled("网上银行"));
    app.visit("https://Bank.example/login");
    app.now = today;
    app.backend.web.serve("https://news.example/", titled("新闻 Today"));
    app.visit("https://news.example/");

    open_page();
    auto& tabs = main().get<PageControl>("浏览选择夹");
    EXPECT_EQ(tabs.current_page(), page::History);
    const std::string start = app.view().start_address();
    std::vector<std::string> rows = shown_rows();
    // Two headings and three visits make at least five rows. Yesterday's rows are addressed from
    // the end, so their position does not depend on how many rows today has.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], "[" + history::day_name(history::local_day_start(today), today) + "]");
    EXPECT_EQ(rows[0].rfind("[今天 - ", 0), 0u);
    EXPECT_EQ(rows[1], "https://news.example/");
    EXPECT_EQ(rows[2], "https://Bank.example/login");
    EXPECT_EQ(rows.back(), "https://old.example/");
    EXPECT_EQ(rows[rows.size() - 2].rfind("[昨天 - ", 0), 0u);

    struct Filter {
        const char* typed;
        std::vector<std::string> rows;
    };
    // The first filter matches a title, the second an address and the third a title again, the
    // last two in another letter case. A day without a match loses its heading too, so yesterday's
    // is in none of the results.
    const Filter filters[] = {
        { "银行",
            { "[" + history::day_name(history::local_day_start(today), today) + "]",
                "https://Bank.example/login" } },
        { "bank",
            { "[" + history::day_name(history::local_day_start(today), today) + "]",
                "https://Bank.example/login" } },
        { "TODAY",
            { "[" + history::day_name(history::local_day_start(today), today) + "]",
                "https://news.example/" } },
        { "nothing like it", {} },
    };
    // The order counts: the last filter matches nothing, and the checks of the empty-page hint
    // after the loop need that state.
    for (const Filter& filter : filters) {
        main().get<EditBox>("历史搜索框").user_replace(filter.typed);
        EXPECT_EQ(shown_rows(), filter.rows) << filter.typed;
    }
    EXPECT_TRUE(main().get<Control>("历史空白提示").visible());
    EXPECT_EQ(main().get<Control>("历史空白提示").caption(), "没有找到相符的网页");

    // The filter leaves today's heading in row 1 and the bank in row 2, hence the entry numbered
    // 2.
    main().get<EditBox>("历史搜索框").user_replace("银行");
    app.click(main(), "历史条目2");
    EXPECT_EQ(tabs.current_page(), page::Browsing);
    EXPECT_EQ(app.engine().navigations().back(), "https://Bank.example/login");
}

TEST_F(HistoryApp, DeletingAVisitADayOrEverythingReachesTheFile)
{
    const std::int64_t today = app.now;
    for (int i = 0; i < 3; ++i) {
        app.now = today - 24 * hour + i;
        app.visit("https://yesterday" + std::to_string(i) + ".example/");
    }
    // The test does not move the clock between these two visits, so the one made later must still
    // be listed first.
    app.now = today;
    app.visit("https://keep.example/");
    app.visit("https://drop.example/");

    // Each clearing also clears the view's own steps: none is left to go back to.
    auto forgotten = [this] {
        // Counts every such command since the start, so the expected number rises by one with each
        // clearing: 0, 1, 2, 3.
        const auto& commands = app.engine().commands();
        return std::count(commands.begin(), commands.end(), BrowserCommand::ForgetHistory);
    };
    open_page();
    std::vector<std::string> rows = shown_rows();
    ASSERT_EQ(rows[1], "https://drop.example/");
    EXPECT_EQ(forgotten(), 0);
    app.click(main(), "历史操作2");
    EXPECT_EQ(app.history.find("https://drop.example/"), nullptr);
    EXPECT_EQ(forgotten(), 1);
    // The view still shows drop.example after its entry is deleted. With a step left, Back would
    // navigate to another page and the last navigation would change.
    main().get<HtmlView>("青鸢浏览框").command(BrowserCommand::Back);
    app.settle();
    EXPECT_EQ(app.engine().navigations().back(), "https://drop.example/") << "a step back after clearing";
    rows = shown_rows();
    ASSERT_EQ(rows[1], "https://keep.example/");

    // The heading of yesterday clears that day and nothing else.
    size_t heading = 0;
    // Starts after today's heading in row 0 and keeps the last heading found; 0 therefore means
    // that yesterday has none. A heading at index 2 has the button 历史操作3.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].front() == '[')
            heading = i;
    ASSERT_GT(heading, 0u);
    EXPECT_EQ(main().get<SuperButton>("历史操作" + std::to_string(heading + 1)).caption(), "清除当天");
    app.click(main(), ("历史操作" + std::to_string(heading + 1)).c_str());
    app.history.flush();
    std::vector<std::string> stored = addresses_in(db());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "https://keep.example/"), 1)
        << ::testing::PrintToString(rows);
    // This loop would also pass on an empty file, which the count of keep.example above rules out.
    for (const std::string& address : stored)
        EXPECT_EQ(address.find("yesterday"), std::string::npos) << address;
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "https://drop.example/"), 0)
        << ::testing::PrintToString(stored);
    EXPECT_EQ(forgotten(), 2);

    app.click(main(), "清除全部历史");
    EXPECT_EQ(forgotten(), 3);
    EXPECT_TRUE(app.history.entries().empty());
    EXPECT_TRUE(shown_rows().empty());
    app.history.flush();
    EXPECT_TRUE(addresses_in(db()).empty());

    app.click(main(), "关闭历史记录");
    EXPECT_TRUE(main().get<PageControl>("浏览选择夹").page_hidden(page::History));
}

TEST_F(HistoryApp, MenuEntryOpensThePage)
{
    Window& menu = app.open_menu();
    app.click(menu, "历史记录");
    EXPECT_EQ(main().get<PageControl>("浏览选择夹").current_page(), page::History);
    EXPECT_EQ(app.window("菜单窗口"), nullptr);
}

// Runs one start of the program on the data folder of `first`, as a later run would.
struct LaterRun {
    // Only copies files and does not start the program; the caller flushes the earlier run first
    // and starts this one afterwards. If there is no journal, its copy is an empty file.
    explicit LaterRun(test::HeadlessApp& earlier)
    {
        // The journal too: the earlier run still has the file open.
        for (const char* suffix : { "", "-wal" }) {
            std::ifstream in(earlier.dir.path() + "/history.db" + suffix, std::ios::binary);
            std::ofstream(app.dir.path() + "/history.db" + suffix, std::ios::binary) << in.rdbuf();
        }
    }
    test::HeadlessApp app;
};

TEST(RestoreBar, OffersTheLastPageOnlyAfterARunThatDidNotEndNormally)
{
    // Both passes make the same visit and differ only in end_run(), which has to come before the
    // flush so that the normal end is in the copied file.
    for (bool ended_normally : { false, true }) {
        test::HeadlessApp first;
        first.start();
        first.load_history();
        first.backend.web.serve("https://work.example/doc", titled("写到一半的文档"));
        first.visit("https://work.example/doc");
        if (ended_normally)
            first.history.end_run();
        first.history.flush();

        LaterRun later(first);
        later.app.start();
        Window& main = later.app.main();
        auto& bar = main.get<PictureBox>("恢复浏览条");
        EXPECT_FALSE(bar.visible());
        // Taken while the bar is still hidden, as the position the view must return to once the
        // bar is gone.
        const int view_top = later.app.view().top();
        later.app.load_history();
        EXPECT_EQ(bar.visible(), !ended_normally);
        if (ended_normally)
            continue;
        EXPECT_EQ(main.get<Control>("恢复浏览地址").caption(), "https://work.example/doc");
        // The view has to move down by at least the bar's height, or the bar would cover the top
        // of the page.
        EXPECT_GE(later.app.view().top(), view_top + bar.height());
        later.app.click(main, "恢复上次浏览的页面");
        EXPECT_FALSE(bar.visible());
        EXPECT_EQ(later.app.view().top(), view_top);
        EXPECT_EQ(later.app.engine().navigations().back(), "https://work.example/doc");
    }
}

TEST(DamagedHistory, IsMovedAsideAndTheUserToldOnce)
{
    test::HeadlessApp first;
    // An SQLite file begins with a fixed text header, so 3000 equal bytes cannot be opened as a
    // database.
    std::ofstream(first.dir.path() + "/history.db", std::ios::binary) << std::string(3000, '\x13');
    first.start();
    first.load_history();
    ASSERT_EQ(first.boxes().size(), 1u);
    EXPECT_NE(first.boxes()[0].text.find("history.db.damaged-"), std::string::npos);
    first.visit("https://after.example/");
    first.history.flush();

    // The second run gets the file that replaced the damaged one: it shows no box and knows the
    // visit made after the damage.
    LaterRun later(first);
    later.app.start();
    later.app.load_history();
    EXPECT_TRUE(later.app.boxes().empty());
    EXPECT_NE(later.app.history.find("https://after.example/"), nullptr);
}

} // namespace
} // namespace zeph
