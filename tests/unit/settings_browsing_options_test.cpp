#include "search_test_app.h"
#include "settings/browsing_options.h"

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

CheckBox& history_box(SearchApp& app) { return app.main().get<CheckBox>("插件5"); }

TEST(SettingsBrowsingOptions, HistoryIsKeptUntilTheBoxIsCleared)
{
    SearchApp app;
    app.start();
    EXPECT_TRUE(settings::keeps_history(app.context));
    EXPECT_TRUE(history_box(app).checked());
    EXPECT_FALSE(app.exists(settings::browsing_options_file)) << "nothing written before a click";

    app.open_option_centre(1);
    history_box(app).user_click();
    EXPECT_FALSE(settings::keeps_history(app.context));
    history_box(app).user_click();
    EXPECT_TRUE(settings::keeps_history(app.context));
    EXPECT_TRUE(app.boxes().empty());
}

TEST(SettingsBrowsingOptions, TheChoiceSurvivesARestart)
{
    std::string stored;
    {
        SearchApp first;
        first.start();
        first.open_option_centre(1);
        history_box(first).user_click();
        stored = first.read(settings::browsing_options_file);
    }
    SearchApp second;
    second.write(settings::browsing_options_file, stored);
    second.start();
    EXPECT_FALSE(history_box(second).checked());
    EXPECT_FALSE(settings::keeps_history(second.context));
}

// A hand-edited or damaged file: readable lines count, the rest falls back to the default.
TEST(SettingsBrowsingOptions, UnreadableLinesKeepTheDefault)
{
    struct Case {
        const char* file;
        bool keeps;
    };
    const Case cases[] = {
        { "", true },
        { "keep_history=off", false },
        { "keep_history=off\r\n", false },
        { "other=1\nkeep_history=off\n", false },
        { "keep_history=no\n", true },
        { "keep_history\n", true },
        { "keep_history =off\n", true },
    };
    for (const Case& c : cases) {
        SearchApp app;
        app.write(settings::browsing_options_file, c.file);
        app.start();
        EXPECT_EQ(settings::keeps_history(app.context), c.keeps) << '"' << c.file << '"';
        EXPECT_EQ(history_box(app).checked(), c.keeps) << '"' << c.file << '"';
    }
}

TEST(SettingsBrowsingOptions, AFailedWriteSaysSoAndLeavesTheBoxAsStored)
{
    SearchApp app;
    app.start();
    app.fs.fail_all_writes(true);
    app.open_option_centre(1);
    history_box(app).user_click();

    EXPECT_TRUE(history_box(app).checked());
    EXPECT_TRUE(settings::keeps_history(app.context));
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
}

} // namespace
} // namespace zeph::test
