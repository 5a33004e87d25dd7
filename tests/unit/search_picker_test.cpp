/*
 * Drives the engine picker popup the way a user would: a click on the engine button opens it, then
 * a row is clicked or the popup loses activation, and the tests look at what changed. Two states
 * are kept apart throughout: the current engine, seen in the core edit and the button picture, and
 * the default, seen in /soy.dll and the option centre marks. Each test builds its own SearchApp,
 * and /soy.dll is written before start() where a stored default is wanted.
 */
#include "search_test_app.h"

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

using search::engine_rows;

// Row numbers in engine_rows. The same number selects prefix(), logo() and the place of the 1 in a
// mark string, so Sogou as row 2 reads "0010".
constexpr int Baidu = 0, Sogou = 2, Bing = 3;

// Throws when no window is found, because callers get a reference and have no null to test; the
// exception fails the test that called. Once the popup has closed, ask app.window() again instead
// of using this reference.
Window& open_picker(SearchApp& app)
{
    app.button_of("我的搜索引擎").user_click();
    Window* picker = app.window("引擎选择窗口");
    if (!picker)
        throw std::runtime_error("the picker did not open");
    return *picker;
}

// Writes one character per row in table order, so a single comparison also catches two rows
// checked at once or none.
std::string picker_marks(const Window& picker)
{
    std::string marks;
    for (const auto& row : engine_rows)
        marks += picker.get<SuperButton>(row.picker_button).checked() ? '1' : '0';
    return marks;
}

TEST(SearchPicker, IsABorderlessModelessPopupWithFourEntries)
{
    SearchApp app;
    app.start();
    Window& picker = open_picker(app);
    EXPECT_EQ(picker.frame(), Frame::None);
    EXPECT_EQ(picker.caption(), "菜单");
    EXPECT_EQ(picker.width(), 141);
    EXPECT_EQ(picker.height(), 137);
    EXPECT_FALSE(picker.modal());
    // One top per row of engine_rows, so both must grow together. The tops are 32 apart and an
    // entry is 26 high, which leaves a gap of 6; the last entry ends at 104 + 26 = 130, within the
    // height of 137.
    const int tops[] = { 8, 40, 72, 104 };
    for (size_t row = 0; row < engine_rows.size(); ++row) {
        const auto& entry = picker.get<SuperButton>(engine_rows[row].picker_button);
        EXPECT_EQ(entry.rect(), (Rect { 0, tops[row], 140, 26 })) << engine_rows[row].caption;
        EXPECT_EQ(entry.caption(), engine_rows[row].caption);
        EXPECT_EQ(entry.tooltip(), "使用此引擎");
    }
}

struct MarkCase {
    const char* name;
    // No value means the file is not written at all, which is a different start from an empty
    // file.
    std::optional<std::string> file;
    const char* marks;
};

// The mark follows the picture of 我的搜索引擎, not the prefix.
TEST(SearchPicker, MarksTheEngineWhosePictureIsShown)
{
    // The table is built before any app exists, so the prefixes come from default settings instead
    // of app.prefix().
    Settings defaults;
    const MarkCase cases[] = {
        { "no soy.dll: the built Baidu logo, though the prefix is empty", std::nullopt, "1000" },
        { "unknown prefix: Baidu logo", std::string("https://x.example/?q="), "1000" },
        { "Sogou default", search::engine_prefix(defaults, Sogou), "0010" },
        { "Bing default", search::engine_prefix(defaults, Bing), "0001" },
    };
    for (const auto& c : cases) {
        SearchApp app;
        if (c.file)
            app.write("/soy.dll", *c.file);
        app.start();
        EXPECT_EQ(picker_marks(open_picker(app)), c.marks) << c.name;
    }
}

// Starts with Bing stored and picks Sogou, so the two states differ: edit and picture move to row
// 2 while file and option marks stay at row 3.
TEST(SearchPicker, SwitchingChangesTheCurrentEngineButNotTheDefault)
{
    SearchApp app;
    app.write("/soy.dll", app.prefix(Bing));
    app.start();

    Window& picker = open_picker(app);
    picker.get<SuperButton>("搜狗引擎").user_click();
    app.settle();

    EXPECT_EQ(app.window("引擎选择窗口"), nullptr);
    EXPECT_EQ(app.engine_picture(), app.logo(Sogou));
    EXPECT_EQ(app.core(), app.prefix(Sogou));
    EXPECT_EQ(app.read("/soy.dll"), app.prefix(Bing));
    EXPECT_EQ(app.option_marks(), "0001");

    app.edit_of("搜索栏").user_type("abc");
    // Key 13 submits the typed words; the address is the prefix of the engine just picked with
    // "abc" appended, which shows that the switch reaches the search itself.
    app.edit_of("搜索栏").user_key(13);
    EXPECT_EQ(app.last_navigation(), app.prefix(Sogou) + "abc");

    // Opened again, the picker marks the engine now current.
    EXPECT_EQ(picker_marks(open_picker(app)), "0010");
}

TEST(SearchPicker, SwitchingWithoutSoyDllWritesNoFile)
{
    SearchApp app;
    app.start();
    open_picker(app).get<SuperButton>("必应引擎").user_click();
    app.settle();
    EXPECT_FALSE(app.exists("/soy.dll"));
    EXPECT_EQ(app.core(), app.prefix(Bing));
    // The option centre still shows the default that applies, unsaved as it is.
    EXPECT_EQ(app.option_marks(), "1000");
}

// The file's text is carried by hand from the first app to the second, and nothing else is, so the
// picked Baidu is lost and the stored Bing returns.
TEST(SearchPicker, ARestartBringsTheDefaultBack)
{
    std::string dir_file;
    {
        SearchApp first;
        first.write("/soy.dll", first.prefix(Bing));
        first.start();
        open_picker(first).get<SuperButton>("百度引擎").user_click();
        first.settle();
        // Without this check the test could pass although the pick never took effect, since the
        // second app expects Bing either way.
        ASSERT_EQ(first.core(), first.prefix(Baidu));
        dir_file = first.read("/soy.dll");
    }
    SearchApp second;
    second.write("/soy.dll", dir_file);
    second.start();
    EXPECT_EQ(second.core(), second.prefix(Bing));
    EXPECT_EQ(second.engine_picture(), second.logo(Bing));
}

struct PlaceCase {
    int main_left, main_top, left, top;
};

// Left is the window's left + 975 - 2 and top is the window's top + 36 + 54. A window at 300, 120
// gives 1273 and 210; one at -40, -10 gives 933 and 80, so nothing is clamped at the screen edge.
TEST(SearchPicker, PlacesItselfUnderTheEngineButtonOnFocus)
{
    const PlaceCase cases[] = {
        { 50, 50, 50 + 975 - 2, 50 + 36 + 54 },
        { 0, 0, 973, 90 },
        { 300, 120, 1273, 210 },
        { -40, -10, 933, 80 },
    };
    for (const auto& c : cases) {
        SearchApp app;
        app.start();
        app.main().user_move(c.main_left, c.main_top);
        Window& picker = open_picker(app);
        // The position is read only after the focus event, which is what the placement hangs on.
        picker.user_focus();
        EXPECT_EQ(picker.left(), c.left) << c.main_left << "," << c.main_top;
        EXPECT_EQ(picker.top(), c.top) << c.main_left << "," << c.main_top;
    }
}

TEST(SearchPicker, PlacementFollowsTheButtonWhenTheWindowIsNarrower)
{
    SearchApp app;
    app.start();
    // Moves the button itself while the window stays at left 50, so a fixed offset of 975 would
    // fail here: the expected left is 50 + 485 - 2 = 533.
    app.button_of("我的搜索引擎").set_left(485);
    Window& picker = open_picker(app);
    picker.user_focus();
    EXPECT_EQ(picker.left(), 50 + 485 - 2);
}

// Sogou is stored so that a wrongly applied first row would show up as a change in the edit and
// the picture.
TEST(SearchPicker, DeactivationClosesItWithoutAChange)
{
    SearchApp app;
    app.write("/soy.dll", app.prefix(Sogou));
    app.start();
    Window& picker = open_picker(app);
    picker.user_deactivate();
    app.settle();
    EXPECT_EQ(app.window("引擎选择窗口"), nullptr);
    EXPECT_EQ(app.core(), app.prefix(Sogou));
    EXPECT_EQ(app.engine_picture(), app.logo(Sogou));
    EXPECT_TRUE(app.boxes().empty());
}

} // namespace
} // namespace zeph::test
