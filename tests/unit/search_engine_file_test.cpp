#include "search/engine_file.h"
#include "search/engines.h"
#include "search_test_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zeph::test {
namespace {

using search::engine_rows;

constexpr int Baidu = 0, So360 = 1, Sogou = 2, Bing = 3;

TEST(SearchEngineTable, DefaultPrefixesAreHttpsAndEndInTheQueryKey)
{
    Settings settings;
    const char* expected[] = {
        "https://www.baidu.com/s?wd=",
        "https://www.so.com/s?q=",
        "https://www.sogou.com/web?query=",
        "https://cn.bing.com/search?q=",
    };
    for (int row = 0; row < search::engine_count; ++row)
        EXPECT_EQ(search::engine_prefix(settings, row), expected[row]) << engine_rows[row].caption;
}

TEST(SearchEngineTable, EndpointFromSettingsIsUsedExactly)
{
    Settings settings;
    settings.search_sogou = "http://127.0.0.1:8080";
    EXPECT_EQ(search::engine_prefix(settings, Sogou), "http://127.0.0.1:8080/web?query=");
    EXPECT_EQ(search::engine_of_prefix(settings, "http://127.0.0.1:8080/web?query="), Sogou);
    // No https form is made up for a plain endpoint, and the default host no longer counts.
    EXPECT_EQ(search::engine_of_prefix(settings, "https://127.0.0.1:8080/web?query="), std::nullopt);
    EXPECT_EQ(search::engine_of_prefix(settings, "https://www.sogou.com/web?query="), std::nullopt);
}

TEST(SearchEngineTable, LogosAreDistinct20By21Pngs)
{
    SearchApp app;
    for (int row = 0; row < search::engine_count; ++row) {
        EXPECT_EQ(png_size(app.logo(row)), std::make_pair(20u, 21u)) << engine_rows[row].logo;
        for (int other = 0; other < row; ++other)
            EXPECT_NE(app.logo(row), app.logo(other))
                << engine_rows[row].logo << " vs " << engine_rows[other].logo;
    }
}

// The option centre's four buttons: the clicked one ends up the only checked one, soy.dll holds
// exactly its prefix, and the current engine follows.
TEST(SearchDefaultEngine, EachButtonWritesItsPrefixExactly)
{
    for (int row = 0; row < search::engine_count; ++row) {
        SearchApp app;
        app.start();
        app.open_option_centre();
        app.main().get(engine_rows[row].option_button).user_click();

        std::string marks = "0000";
        marks[row] = '1';
        EXPECT_EQ(app.option_marks(), marks) << engine_rows[row].caption;
        EXPECT_EQ(app.read("/soy.dll"), app.prefix(row)) << engine_rows[row].caption;
        EXPECT_EQ(app.read("/soy.dll").size(), app.prefix(row).size());
        EXPECT_EQ(app.engine_picture(), app.logo(row));
        EXPECT_EQ(app.core(), app.prefix(row));
        EXPECT_TRUE(app.boxes().empty());
    }
}

TEST(SearchDefaultEngine, SwitchingAndReclickingKeepsExactlyOneChecked)
{
    SearchApp app;
    app.start();
    app.open_option_centre();
    app.button_of("选择必应").user_click();
    app.button_of("选择搜狗").user_click();
    EXPECT_EQ(app.option_marks(), "0010");
    EXPECT_EQ(app.read("/soy.dll"), app.prefix(Sogou));

    // Clicking the checked button again would uncheck it; it stays checked and writes again.
    app.write("/soy.dll", "stale");
    app.button_of("选择搜狗").user_click();
    EXPECT_EQ(app.option_marks(), "0010");
    EXPECT_EQ(app.read("/soy.dll"), app.prefix(Sogou));
    EXPECT_EQ(app.core(), app.prefix(Sogou));
}

TEST(SearchDefaultEngine, FailedWriteIsReportedAndChangesNothing)
{
    SearchApp app;
    app.write("/soy.dll", app.prefix(Bing));
    app.start();
    app.open_option_centre();
    ASSERT_EQ(app.option_marks(), "0001");
    app.fs.fail_writes_to(app.files.path("/soy.dll"));

    app.button_of("选择搜狗").user_click();

    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
    EXPECT_NE(app.boxes()[0].text.find("未能保存"), std::string::npos);
    // The stored default, the buttons, the picture and the prefix all still say Bing.
    EXPECT_EQ(app.read("/soy.dll"), app.prefix(Bing));
    EXPECT_EQ(app.option_marks(), "0001");
    EXPECT_EQ(app.engine_picture(), app.logo(Bing));
    EXPECT_EQ(app.core(), app.prefix(Bing));

    // Re-clicking the stored default when the write fails leaves it checked too.
    app.button_of("选择必应").user_click();
    EXPECT_EQ(app.option_marks(), "0001");
}

struct RestoreCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no soy.dll
    std::optional<int> engine; // the engine shown and checked, nullopt: none
    std::string core; // the prefix after start; "=row" for the row's own
    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<RestoreCase> restore_cases()
{
    Settings defaults;
    auto prefix = [&](int row) { return search::engine_prefix(defaults, row); };
    return {
        // Nothing saved: Baidu, whose logo the engine button shows from the start, searches.
        { "no file", std::nullopt, Baidu, prefix(Baidu) },
        { "empty file", std::string(), Baidu, prefix(Baidu) },
        { "Baidu", prefix(Baidu), Baidu, prefix(Baidu) },
        { "360", prefix(So360), So360, prefix(So360) },
        { "Sogou", prefix(Sogou), Sogou, prefix(Sogou) },
        { "Bing", prefix(Bing), Bing, prefix(Bing) },
        { "CR LF after the Baidu prefix", prefix(Baidu) + "\r\n", std::nullopt, prefix(Baidu) + "\r\n" },
        { "360, a zero byte and more", prefix(So360) + std::string("\0junk", 5), So360, prefix(So360) },
        { "unknown prefix kept for searching", "https://search.example/?q=", std::nullopt,
            "https://search.example/?q=" },
        { "upper case is another text", "HTTPS://WWW.BAIDU.COM/s?wd=", std::nullopt,
            "HTTPS://WWW.BAIDU.COM/s?wd=" },
        // Files written when the prefixes were plain HTTP still name their engine; searches go out
        // over https from then on.
        { "plain-HTTP Sogou file", "http://www.sogou.com/web?query=", Sogou, prefix(Sogou) },
        { "plain-HTTP Bing file", "http://cn.bing.com/search?q=", Bing, prefix(Bing) },
        { "invalid GB18030", "\x81\x20\xFF", std::nullopt, "\xEF\xBF\xBD \xEF\xBF\xBD" },
    };
}

class RestoreAtStart : public testing::TestWithParam<RestoreCase> { };

TEST_P(RestoreAtStart, EachFileState)
{
    const RestoreCase& c = GetParam();
    SearchApp app;
    if (c.file)
        app.write("/soy.dll", *c.file);
    app.start();

    std::string marks = "0000";
    if (c.engine)
        marks[*c.engine] = '1';
    EXPECT_EQ(app.option_marks(), marks);
    EXPECT_EQ(app.engine_picture(), app.logo(c.engine.value_or(Baidu)));
    EXPECT_EQ(app.core(), c.core);
    // Nothing is written at start.
    EXPECT_EQ(app.exists("/soy.dll"), c.file.has_value());
    if (c.file) {
        EXPECT_EQ(app.read("/soy.dll"), *c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SearchRestoreAtStart, RestoreAtStart, testing::ValuesIn(restore_cases()), CaseName());

TEST(SearchRestoreAtStart, ASettingsEndpointIsRecognisedAsGiven)
{
    SearchApp app;
    app.settings.search_bing = "http://127.0.0.1:9/bing";
    app.write("/soy.dll", "http://127.0.0.1:9/bing/search?q=");
    app.start();
    EXPECT_EQ(app.option_marks(), "0001");
    EXPECT_EQ(app.core(), "http://127.0.0.1:9/bing/search?q=");
}

TEST(SearchRestoreAtStart, AFewMegabytesOfBytesStartCleanly)
{
    SearchApp app;
    std::string junk(3 << 20, '\0');
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>(1 + (i * 131) % 255);
    app.write("/soy.dll", junk);
    app.start();
    EXPECT_EQ(app.option_marks(), "0000");
    EXPECT_EQ(app.engine_picture(), app.logo(Baidu));
    EXPECT_FALSE(app.core().empty());
}

} // namespace
} // namespace zeph::test
