/*
 * Checks where the main window's controls land after the user resizes it. Each test starts a
 * headless app, calls user_resize() and compares control rectangles read afterwards, or the
 * window's own size, with expected numbers. Two tests pin exact places at one size each, and the
 * others check rules: the page area touches the right and bottom edges, the address bar stays
 * clear of the splitter, and a window under 760 x 680 springs back to that minimum.
 */
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <string>

namespace zeph {
namespace {

struct Expect {
    const char* control;
    // A pointer to a member of Rect, so a table row can choose left, top, width or height;
    // expect_layout() reads it with ".*".
    int Rect::*field;
    int value;
};

// All rows fail on the same EXPECT line, so the message adds the size and the control's name to
// tell them apart.
void expect_layout(Window& main, const std::vector<Expect>& expected, const char* where)
{
    for (const Expect& e : expected)
        EXPECT_EQ(main.get<Control>(e.control).rect().*(e.field), e.value) << where << ": " << e.control;
}

// The page control, at left -1 and top 72, reaches the right and bottom edges of the client
// area; the view fills the page below the tab strip.
TEST(ResizeLayout, DesignSizeGivesTheDesignPlaces)
{
    test::HeadlessApp app;
    Window& main = app.start();
    main.user_resize(1250, 740);
    // The page control starts at -1 and 72, so its width is 1250 + 1 = 1251 and its height 740 -
    // 72 = 668. The view starts 1 below the tab strip, which is why its height is 668 less the
    // strip and 1 more.
    expect_layout(main,
        {
            { "浏览选择夹", &Rect::left, -1 },
            { "浏览选择夹", &Rect::top, 72 },
            { "浏览选择夹", &Rect::width, 1251 },
            { "浏览选择夹", &Rect::height, 668 },
            { "青鸢浏览框", &Rect::top, 1 },
            { "青鸢浏览框", &Rect::width, 1251 },
            { "青鸢浏览框", &Rect::height, 668 - PageControl::tab_strip_height - 1 },
            { "地址栏", &Rect::width, 620 },
            { "选项中心", &Rect::left, 1197 },
            { "搜索栏", &Rect::left, 1000 },
            { "我的搜索引擎", &Rect::left, 975 },
            { "分隔条2", &Rect::left, 965 },
            { "设置左侧图", &Rect::height, 1250 }, // follows the width, not the height
            { "设置顶部图", &Rect::width, 1251 }, // its page's width: no strip at the right edge
            { "历史顶部图", &Rect::width, 1251 },
            { "收藏顶部图", &Rect::width, 1251 },
            { "清除全部历史", &Rect::left, 960 },
            { "关闭历史记录", &Rect::left, 1150 },
            { "导入收藏夹", &Rect::left, 850 },
            { "导出收藏夹", &Rect::left, 960 },
            { "关闭收藏夹", &Rect::left, 1150 },
        },
        "1250 x 740");
}

TEST(ResizeLayout, DependentStepsReadTheValuesJustWritten)
{
    test::HeadlessApp app;
    Window& main = app.start();
    main.user_resize(1600, 900);
    const Rect& frame = main.get<Control>("导航搜索底图").rect();
    EXPECT_EQ(frame.width, 1450);
    // Buttons at the right keep their distance from that edge: 清除全部历史 is at 960 in a window 1250
    // wide and at 1310 in one 1600 wide, 290 short of the width both times. 导航搜索 is expected
    // relative to the frame's new left, so a step that used the frame's old place would show up
    // here.
    expect_layout(main,
        {
            { "顶部框", &Rect::width, 1600 },
            { "分隔条", &Rect::width, 1601 }, // as wide as its page
            { "青鸢浏览框", &Rect::height, 900 - 72 - PageControl::tab_strip_height - 1 },
            { "导航搜索", &Rect::width, 1390 },
            { "导航搜索", &Rect::left, frame.left + 40 },
            { "快速搜索", &Rect::left, 1450 },
            { "搜索按钮", &Rect::left, 1510 },
            { "保存设置按钮", &Rect::left, 1420 },
            { "退出设置按钮", &Rect::left, 1510 },
            { "关闭页面按钮", &Rect::left, 1440 },
            { "刷新监测", &Rect::left, 1400 },
            { "顶部图片", &Rect::width, 1540 },
            { "关闭", &Rect::left, 1545 },
            { "设置顶部图", &Rect::width, 1601 }, // as wide as its page, which starts at -1
            { "历史顶部图", &Rect::width, 1601 },
            { "收藏顶部图", &Rect::width, 1601 },
            { "清除全部历史", &Rect::left, 1310 },
            { "关闭历史记录", &Rect::left, 1500 },
            { "导入收藏夹", &Rect::left, 1200 },
            { "导出收藏夹", &Rect::left, 1310 },
            { "关闭收藏夹", &Rect::left, 1500 },
        },
        "1600 x 900");
    // Left edges the layout does not own stay where they were.
    EXPECT_EQ(main.get<Control>("后退").left(), 82);
    EXPECT_EQ(main.get<Control>("铭牌标识").left(), 233);
}

struct SpringCase {
    int width, height;
    int width_after, height_after;
    friend void PrintTo(const SpringCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }
};

// Each side springs back by itself: 700 x 740 becomes 760 wide and keeps its height. A side
// exactly at the minimum, or one pixel above it, must not change.
const SpringCase spring_cases[] = {
    { 700, 740, 760, 740 },
    { 760, 740, 760, 740 },
    { 1250, 600, 1250, 680 },
    { 500, 500, 760, 680 },
    { 761, 681, 761, 681 },
};

class TooSmall : public testing::TestWithParam<SpringCase> { };

TEST_P(TooSmall, SpringsBackToTheMinimum)
{
    const SpringCase& c = GetParam();
    test::HeadlessApp app;
    Window& main = app.start();
    main.user_resize(c.width, c.height);
    EXPECT_EQ(main.width(), c.width_after);
    EXPECT_EQ(main.height(), c.height_after);
}

INSTANTIATE_TEST_SUITE_P(ResizeLayout, TooSmall, testing::ValuesIn(spring_cases),
    [](const testing::TestParamInfo<SpringCase>& info) {
        // Test names may hold only letters, digits and underscores, so this gives "700x740" and
        // not the "700 x 740" that PrintTo writes.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(ResizeLayout, PageAreaReachesTheEdgesAtEverySize)
{
    test::HeadlessApp app;
    Window& main = app.start();
    // Only the first element names its type; the others are brace lists converted to the same
    // pair. No size is below the minimum, since springing back would make the requested numbers
    // wrong to compare with.
    for (auto [width, height] : { std::pair { 760, 680 }, { 761, 681 }, { 1250, 740 }, { 1920, 1080 } }) {
        main.user_resize(width, height);
        const Rect& tabs = main.get<Control>("浏览选择夹").rect();
        const Rect& view = main.get<Control>("青鸢浏览框").rect();
        EXPECT_EQ(tabs.left + tabs.width, width) << width << " x " << height;
        EXPECT_EQ(tabs.top + tabs.height, height) << width << " x " << height;
        // The view's page starts under the tab strip, at the page control's left.
        EXPECT_EQ(tabs.left + view.left + view.width, width) << width << " x " << height;
        // Adds up offsets from the client area's top. At 740 high that is 72, the strip, 1, and a
        // view height of 668 less the strip and 1, which makes 740 whatever the strip's height.
        EXPECT_EQ(tabs.top + PageControl::tab_strip_height + view.top + view.height, height)
            << width << " x " << height;
    }
}

TEST(ResizeLayout, AtTheNarrowestTheAddressBarStillEndsBeforeTheEngineSplitter)
{
    test::HeadlessApp app;
    Window& main = app.start();
    main.user_resize(760, 740);
    const Rect& bar = main.get<Control>("地址栏").rect();
    // The bar gives up all of the width the window loses: from 1250 to 760 is 490 less, and 620 -
    // 490 = 130.
    EXPECT_EQ(bar.width, 130);
    EXPECT_LT(bar.left + bar.width, main.get<Control>("分隔条2").left());
}

} // namespace
} // namespace zeph
