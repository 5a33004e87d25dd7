#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace zeph {
namespace {

struct Expect {
    const char* control;
    int Rect::*field;
    int value;
};

void expect_layout(Window& main, const std::vector<Expect>& expected, const char* where)
{
    for (const Expect& e : expected)
        EXPECT_EQ(main.get<Control>(e.control).rect().*(e.field), e.value) << where << ": " << e.control;
}

TEST(ResizeLayout, DesignSizeGivesTheDesignPlaces)
{
    test::HeadlessApp app;
    Window& main = app.start();
    main.user_resize(1250, 740);
    expect_layout(main,
        {
            { "浏览选择夹", &Rect::top, 72 },
            { "浏览选择夹", &Rect::width, 1239 },
            { "浏览选择夹", &Rect::height, 690 },
            { "青鸢浏览框", &Rect::width, 1239 },
            { "青鸢浏览框", &Rect::height, 601 },
            { "地址栏", &Rect::width, 620 },
            { "选项中心", &Rect::left, 1197 },
            { "搜索栏", &Rect::left, 1000 },
            { "我的搜索引擎", &Rect::left, 975 },
            { "分隔条2", &Rect::left, 965 },
            { "设置左侧图", &Rect::height, 1250 }, // follows the width, not the height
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
    expect_layout(main,
        {
            { "顶部框", &Rect::width, 1600 },
            { "分隔条", &Rect::width, 1600 },
            { "青鸢浏览框", &Rect::height, 900 - 50 - 89 },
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
            { "设置顶部图", &Rect::width, 1600 },
        },
        "1600 x 900");
    // Left edges the layout does not own stay where they were.
    EXPECT_EQ(main.get<Control>("后退").left(), 82);
    EXPECT_EQ(main.get<Control>("铭牌标识").left(), 233);
}

TEST(ResizeLayout, TooSmallSpringsBackToTheMinimum)
{
    struct Case {
        int width, height;
        int width_after, height_after;
    };
    const Case cases[] = {
        { 700, 740, 760, 740 },
        { 760, 740, 760, 740 },
        { 1250, 600, 1250, 680 },
        { 500, 500, 760, 680 },
        { 761, 681, 761, 681 },
    };
    for (const Case& c : cases) {
        test::HeadlessApp app;
        Window& main = app.start();
        main.user_resize(c.width, c.height);
        EXPECT_EQ(main.width(), c.width_after) << c.width << " x " << c.height;
        EXPECT_EQ(main.height(), c.height_after) << c.width << " x " << c.height;
    }
}

TEST(ResizeLayout, AtTheNarrowestTheAddressBarStillEndsBeforeTheEngineSplitter)
{
    test::HeadlessApp app;
    Window& main = app.start();
    main.user_resize(760, 740);
    const Rect& bar = main.get<Control>("地址栏").rect();
    EXPECT_EQ(bar.width, 130);
    EXPECT_LT(bar.left + bar.width, main.get<Control>("分隔条2").left());
}

} // namespace
} // namespace zeph
