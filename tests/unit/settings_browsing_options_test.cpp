/*
 * Follows the browsing options from the option centre's boxes to the stored file, the engine's
 * options and the questions asked at start. A restart is played by reading the options file from
 * one SearchApp and writing it into a second before its start(). Whatever the start itself looks
 * at, such as the file, the default-browser state or the lack of acceleration, has to be set
 * before start(). The later tests cover failed writes, the history record and becoming the default
 * browser.
 */
#include "search_test_app.h"
#include "settings/browsing_options.h"

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

// Looked up anew at each use, so the helper serves the first and the second app of a restart
// alike.
CheckBox& history_box(SearchApp& app) { return app.main().get<CheckBox>("插件5"); }

// Clicks twice, so that clearing and setting are both seen through keeps_history(), and neither
// may raise a message box.
TEST(SettingsBrowsingOptions, HistoryIsKeptUntilTheBoxIsCleared)
{
    SearchApp app;
    app.start();
    EXPECT_TRUE(settings::keeps_history(app.context));
    EXPECT_TRUE(history_box(app).checked());
    EXPECT_FALSE(app.exists(settings::browsing_options_file)) << "nothing written before a click";

    // Section 1 holds the history box, and it is brought to the front before the click as a user
    // would have to do.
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
        // The text is taken out while the first app still exists, because its files are reached
        // through that object.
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
    // Only the exact key with a known value counts. A missing last newline, a CRLF ending or a
    // foreign line before it does no harm, but "no" is not "off", and a space before the equals
    // sign makes the key a different one, so those keep the default of true.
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

// The box must not show a choice that was not stored: after the failed write it is checked again,
// history is still kept and one error box tells the user.
TEST(SettingsBrowsingOptions, AFailedWriteSaysSoAndLeavesTheBoxAsStored)
{
    SearchApp app;
    app.start();
    // Set after start() so that the click's write is the one that fails.
    app.fs.fail_all_writes(true);
    app.open_option_centre(1);
    history_box(app).user_click();

    EXPECT_TRUE(history_box(app).checked());
    EXPECT_TRUE(settings::keeps_history(app.context));
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
}

// Every kept box: shown as stored, stored when clicked, shown so again after a restart, and the
// engine hears of it at once.
TEST(SettingsBrowsingOptions, EveryKeptBoxIsStoredAndAppliedAtOnce)
{
    // A row gives the control's name, the section it sits in and its value with no file present;
    // the expected value after the click is the opposite of by_default.
    struct Case {
        const char* control;
        int section;
        bool by_default;
        bool EngineOptions::*engine; // null: not the engine's
    };
    // Both defaults occur in the table, so a box that merely starts unchecked, or an engine option
    // left at false, cannot pass for a stored one.
    const Case cases[] = {
        { "插件5", 1, true, &EngineOptions::keeps_data },
        { "实验室功能选择框3", 2, false, &EngineOptions::clears_cache_at_exit },
        { "GPS", 0, false, &EngineOptions::allows_location },
        { "插件8", 1, false, nullptr },
        { "实验室功能选择框5", 2, false, &EngineOptions::hardware_acceleration },
        { "插件6", 1, true, nullptr },
    };
    // The names belong to two kinds of control, so the lookup asks for the common base and the
    // cast decides. Anything that is not a CheckBox is taken for a SuperButton, and a third kind
    // in the table would need a branch of its own here.
    auto checked = [](SearchApp& app, const char* name) {
        Control& control = app.main().get<Control>(name);
        if (auto* box = dynamic_cast<CheckBox*>(&control))
            return box->checked();
        return static_cast<SuperButton&>(control).checked();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        std::string stored;
        {
            SearchApp first;
            first.start();
            EXPECT_EQ(checked(first, c.control), c.by_default);
            // A null member pointer must not be applied to an object, so rows without an engine
            // option skip this check.
            if (c.engine) {
                EXPECT_EQ(first.backend.engine_options().*c.engine, c.by_default) << "told at start";
            }
            first.open_option_centre(c.section);
            Control& control = first.main().get<Control>(c.control);
            if (auto* box = dynamic_cast<CheckBox*>(&control))
                box->user_click();
            else
                static_cast<SuperButton&>(control).user_click();
            // Read before the restart, so a box that changes only on the next start fails here.
            EXPECT_EQ(checked(first, c.control), !c.by_default);
            if (c.engine) {
                EXPECT_EQ(first.backend.engine_options().*c.engine, !c.by_default) << "told at the click";
            }
            EXPECT_TRUE(first.boxes().empty());
            stored = first.read(settings::browsing_options_file);
        }
        SearchApp second;
        second.write(settings::browsing_options_file, stored);
        second.start();
        EXPECT_EQ(checked(second, c.control), !c.by_default) << "after a restart";
    }
}

TEST(SettingsBrowsingOptions, WithoutHistoryNoAddressIsRecorded)
{
    SearchApp app;
    app.start();
    app.visit("http://a.example/");
    EXPECT_EQ(app.read("/URL_data.dll"), "http://a.example/");

    app.open_option_centre(1);
    history_box(app).user_click();
    app.visit("http://b.example/");
    EXPECT_EQ(app.read("/URL_data.dll"), "http://a.example/") << "the record stops where it was";
    EXPECT_EQ(app.edit_of("地址栏").content(), "http://b.example/");
}

// changes counts attempts and not successes: the case where the desktop refuses expects 1 as well,
// followed by the failure text.
struct DefaultBrowserCase {
    const char* name;
    bool option_on;
    bool already_default;
    MessageAnswer answer;
    bool refuses;
    std::vector<std::string> boxes; // titles and texts, in order
    int changes;
};

// Walks the branches of the start check in turn: option off, already the default, user declines,
// user accepts, desktop refuses. Only the last three get as far as the question.
TEST(SettingsBrowsingOptions, TheStartAsksOnceToBecomeTheDefaultBrowser)
{
    const std::string question = "青鸢安全浏览器现在不是默认浏览器。要把它设为默认浏览器吗？";
    const DefaultBrowserCase cases[] = {
        { "option off: nothing is checked", false, false, MessageAnswer::Yes, false, {}, 0 },
        { "already the default", true, true, MessageAnswer::Yes, false, {}, 0 },
        { "asked, and the user says no", true, false, MessageAnswer::No, false, { question }, 0 },
        { "asked, and the user says yes", true, false, MessageAnswer::Yes, false,
            { question, "已将青鸢安全浏览器设为默认浏览器。" }, 1 },
        { "the desktop refuses", true, false, MessageAnswer::Yes, true,
            { question, "未能设为默认浏览器：桌面没有登记本浏览器，或拒绝了这项修改。" }, 1 },
    };
    for (const DefaultBrowserCase& c : cases) {
        SCOPED_TRACE(c.name);
        SearchApp app;
        if (c.option_on)
            app.write(settings::browsing_options_file, "check_default_browser=on\n");
        // The fake desktop's state and the user's answer are in place before start(), since the
        // question is raised and answered during it.
        app.default_browser.is_ours = c.already_default;
        app.default_browser.refuses = c.refuses;
        app.backend.answer = c.answer;
        app.start();
        std::vector<std::string> texts;
        for (const auto& box : app.boxes())
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.boxes);
        if (!c.boxes.empty()) {
            // The first box is the question with its yes and no buttons; a second one, where there
            // is one, only reports the outcome.
            EXPECT_EQ(app.boxes()[0].flags, MessageQuestion | MessageYesNo);
        }
        EXPECT_EQ(app.default_browser.changes, c.changes);
        // With the option on, the desktop is asked exactly once, even where the browser already is
        // the default and no box follows.
        EXPECT_EQ(app.default_browser.checks, c.option_on ? 1 : 0);

        // A second window of the same run does not ask again.
        app.backend.clear_message_boxes();
        // The earlier boxes were cleared first, so a box found now could only come from this
        // second window.
        app.desktop.load_window("主窗口");
        app.settle();
        EXPECT_TRUE(app.boxes().empty());
    }
}

// The first click makes the change and the second finds it done: the counter stays at 1, yet each
// click is answered with a box of its own.
TEST(SettingsBrowsingOptions, TheButtonMakesItTheDefaultBrowser)
{
    SearchApp app;
    app.start();
    app.open_option_centre(1);
    app.button_of("超级按钮5").user_click();
    EXPECT_EQ(app.default_browser.changes, 1);
    app.button_of("超级按钮5").user_click();
    EXPECT_EQ(app.default_browser.changes, 1) << "already the default";
    ASSERT_EQ(app.boxes().size(), 2u);
    EXPECT_EQ(app.boxes()[0].text, "已将青鸢安全浏览器设为默认浏览器。");
    EXPECT_EQ(app.boxes()[1].text, "青鸢安全浏览器已经是默认浏览器。");
}

// The file says on, but the machine decides: the box is disabled and unchecked, its tooltip gives
// the reason and the engine is told false.
TEST(SettingsBrowsingOptions, AccelerationIsGreyedWhereTheMachineHasNoUsableGpu)
{
    SearchApp app;
    app.write(settings::browsing_options_file, "hardware_acceleration=on\n");
    app.backend.accelerates = false;
    app.start();
    auto& box = app.main().get<CheckBox>("实验室功能选择框5");
    EXPECT_TRUE(box.disabled());
    EXPECT_FALSE(box.checked());
    EXPECT_NE(box.tooltip().find("显卡"), std::string::npos) << box.tooltip();
    EXPECT_FALSE(app.backend.engine_options().hardware_acceleration);
    app.open_option_centre(0);
    // The saved-settings report must agree with the greyed box and not with the file, so it lists
    // the option as off and adds why.
    app.button_of("保存设置按钮").user_click();
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_NE(
        app.boxes()[0].text.find("开启M-Z7内核引擎：关（本机的网页引擎以处理器绘制网页"), std::string::npos)
        << app.boxes()[0].text;
}

} // namespace
} // namespace zeph::test
