// 菜单窗口 and 关注窗口 on the whole program: the entries as built and what each does, the
// placement under 选项中心 and closing on deactivation.

#include "pages.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace zeph {
namespace {

using namespace std::string_literals;

// Starts the program once per test. The order of the members matters: main and tabs refer to
// objects inside app, so app must be constructed before them and destroyed after them.
class MenuWindow : public ::testing::Test {
protected:
    MenuWindow()
        : main(app.start())
        , tabs(main.get<PageControl>("浏览选择夹"))
    {
    }

    // Opens the menu and then plays the focus event, because the menu takes its place under the
    // button on focus and not on opening.
    Window& open_menu()
    {
        Window& menu = app.open_menu();
        menu.user_focus();
        return menu;
    }
    void click(Window& w, const char* button) { app.click(w, button); }
    ScriptedEngine& engine() const { return app.engine(); }

    test::HeadlessApp app;
    Window& main;
    PageControl& tabs;
};

TEST_F(MenuWindow, FrameAndEntriesAsBuilt)
{
    Window& menu = open_menu();
    EXPECT_EQ(menu.caption(), "菜单");
    EXPECT_EQ(menu.frame(), Frame::None);
    EXPECT_EQ(menu.width(), 260);
    EXPECT_EQ(menu.height(), 437);
    EXPECT_FALSE(app.backend.shown().back().modal);
    struct Entry {
        const char* name;
        int top;
        std::string caption;
        const char* tooltip;
    };
    // Captions are compared exactly, so the trailing spaces are part of what is expected. The
    // control 关于我们 bears the caption 关注我们; tests click by control name, not by caption.
    const Entry entries[] = {
        { "新建窗口", 35, "+ 新建窗口" + std::string(29, ' '), "新建一个窗口" },
        { "保存网页", 63, "保存网页" + std::string(26, ' '), "保存当前网页" },
        { "打印网页", 91, "打 印" + std::string(31, ' '), "打印当前页面" },
        { "安全中心", 122, "安全中心" + std::string(26, ' '), "访问安全中心" },
        { "选项设置", 151, "选项设置" + std::string(26, ' '), "自定义您的选项设置" },
        { "分享按钮", 180, "分享网页" + std::string(26, ' '), "通过二维码分享网页链接" },
        { "帮助中心", 209, "帮助中心" + std::string(26, ' '), "帮助中心" },
        { "官方网站", 240, "官方网站" + std::string(26, ' '), "访问我们官网" },
        { "关于我们", 268, "关注我们" + std::string(26, ' '), "关注我们微信公众平台" },
        { "历史记录", 381, "历史记录" + std::string(26, ' '), "查看浏览过的网页 (Ctrl+H)" },
        { "收藏夹", 409, "收藏夹" + std::string(28, ' '), "查看和整理收藏的网页" },
    };
    for (const Entry& e : entries) {
        auto& button = menu.get<SuperButton>(e.name);
        // Every entry spans the full 260 of the window. The lowest starts at 409 and ends at 435,
        // inside the height of 437.
        EXPECT_EQ(button.rect(), (Rect { 0, e.top, 260, 26 })) << e.name;
        EXPECT_EQ(button.caption(), e.caption) << e.name;
        EXPECT_EQ(button.tooltip(), e.tooltip) << e.name;
    }
    EXPECT_TRUE(menu.get<SuperButton>("超级按钮11").disabled());
    EXPECT_EQ(menu.get<Label>("版本").caption(), "当前版本");
    EXPECT_EQ(menu.get<Label>("版本号").caption(), "7.0.106.2016");
    for (const char* line : { "左边框", "顶部边框", "右边框", "底部边框" })
        EXPECT_NE(menu.find(line), nullptr) << line;
}

TEST_F(MenuWindow, PlacesItselfUnderTheMenuButtonOnFocus)
{
    struct Case {
        int main_left, main_top, button_left;
    };
    // With the window at 50, 50 and the button at 1196, the menu belongs at 50 + 1196 - 214 = 1032
    // from the left and 50 + 30 + 62 = 142 from the top. The last case moves only the button, to
    // 706, which gives 492 and 92.
    const Case cases[] = { { 50, 50, 1196 }, { 300, 120, 1196 }, { 0, 0, 706 } };
    for (const Case& c : cases) {
        main.user_move(c.main_left, c.main_top);
        main.get<SuperButton>("选项中心").set_left(c.button_left);
        Window& menu = open_menu();
        EXPECT_EQ(menu.left(), c.main_left + c.button_left - 214);
        EXPECT_EQ(menu.top(), c.main_top + 30 + 62);
        // Closes this round's menu, so that the next round opens one that is placed anew.
        menu.user_deactivate();
        app.settle();
    }
}

// Closing has two stages: the window can no longer be found right after the deactivation, and its
// release is checked once the pending work has run. The menu reference must not be used after
// settle().
TEST_F(MenuWindow, ClosesWhenItLosesActivation)
{
    Window& menu = open_menu();
    menu.user_deactivate();
    EXPECT_EQ(app.window("菜单窗口"), nullptr);
    app.settle();
    EXPECT_EQ(app.backend.released().back(), "菜单窗口");
}

TEST_F(MenuWindow, NewWindowStartsTheRunningExecutableWhateverItsName)
{
    for (const std::string& executable : { app.dir.path() + "/ZephBrowser", "/opt/other/青鸢浏览器"s }) {
        app.process.executable = executable;
        // Emptied in each round, so that the count of 1 below covers this click alone.
        app.process.started.clear();
        Window& menu = open_menu();
        click(menu, "新建窗口");
        ASSERT_EQ(app.process.started.size(), 1u);
        EXPECT_EQ(app.process.started[0], executable);
        EXPECT_EQ(app.window("菜单窗口"), &menu); // it closes on losing activation
        menu.user_deactivate();
        app.settle();
    }
}

TEST_F(MenuWindow, SaveAndPrintUseTheViewsCommands)
{
    Window& menu = open_menu();
    // Commands are counted from here, since the view may have received some during the start.
    // Saving leaves the menu open, so the same menu can be clicked again; printing closes it.
    size_t before = engine().commands().size();
    click(menu, "保存网页");
    ASSERT_EQ(engine().commands().size(), before + 1);
    EXPECT_EQ(engine().commands().back(), BrowserCommand::SaveAs);
    EXPECT_EQ(app.window("菜单窗口"), &menu);

    click(menu, "打印网页");
    ASSERT_EQ(engine().commands().size(), before + 2);
    EXPECT_EQ(engine().commands().back(), BrowserCommand::Print);
    EXPECT_EQ(app.window("菜单窗口"), nullptr);
}

TEST_F(MenuWindow, SidePageEntriesShowTheirPageAndClose)
{
    // The page must be unhidden as well as current, and the menu must be gone, so each round opens
    // a new one.
    for (auto [entry, page] :
        { std::pair { "安全中心", page::SecurityCentre }, std::pair { "选项设置", page::OptionCentre } }) {
        Window& menu = open_menu();
        click(menu, entry);
        EXPECT_FALSE(tabs.page_hidden(page)) << entry;
        EXPECT_EQ(tabs.current_page(), page) << entry;
        EXPECT_EQ(app.window("菜单窗口"), nullptr) << entry;
    }
}

TEST_F(MenuWindow, WebsiteEntryClosesFirstAndLoadsTheSiteBehindTheCurrentPage)
{
    // Set after the program has started, so the entry must read the address when it is clicked.
    // Another page is made current first, to show that loading the site does not switch to the
    // browsing page.
    app.settings.website = "https://publisher.example/";
    tabs.set_page_hidden(page::OptionCentre, false);
    tabs.set_current_page(page::OptionCentre);
    Window& menu = open_menu();
    bool menu_gone_at_navigation = false;
    // Looks for the menu at the moment of navigation. A check after the click could not tell
    // whether the menu closed before the load or after it.
    main.get<HtmlView>("青鸢浏览框").on_about_to_navigate = [&] {
        menu_gone_at_navigation = app.window("菜单窗口") == nullptr;
        return Answer::None;
    };
    click(menu, "官方网站");
    EXPECT_TRUE(menu_gone_at_navigation);
    EXPECT_EQ(engine().navigations().back(), "https://publisher.example/");
    EXPECT_EQ(tabs.current_page(), page::OptionCentre);
}

TEST_F(MenuWindow, InertEntriesDoNothing)
{
    Window& menu = open_menu();
    // The counts are taken with the menu already open, so any window or command that appears later
    // comes from the two clicks.
    size_t shown = app.backend.shown().size();
    size_t commands = engine().commands().size();
    click(menu, "帮助中心");
    click(menu, "超级按钮11");
    EXPECT_EQ(app.window("菜单窗口"), &menu);
    EXPECT_EQ(app.backend.shown().size(), shown);
    EXPECT_EQ(engine().commands().size(), commands);
    EXPECT_TRUE(app.process.started.empty());
    EXPECT_TRUE(app.boxes().empty());
}

TEST_F(MenuWindow, ShareEntryOpensTheShareWindowModal)
{
    // A bare window is registered under the name, since the test only asks which window is opened
    // and whether it is modal.
    app.desktop.register_window("分享窗口",
        { [] {
             WindowDecl decl = window("分享窗口", 0, 0);
             return decl;
         },
            nullptr });
    Window& menu = open_menu();
    click(menu, "分享按钮");
    EXPECT_EQ(app.backend.shown().back().name, "分享窗口");
    EXPECT_TRUE(app.backend.shown().back().modal);
}

TEST_F(MenuWindow, FollowUsOpensTheStaticWindowWithTheSitesCode)
{
    app.settings.website = "https://publisher.example/";
    std::string caption, letter, picture;
    // The callback runs while the modal window is open and copies out what the checks need,
    // because the window is only at hand there.
    app.backend.on_modal("关注窗口", [&](Window& follow) {
        caption = follow.caption();
        letter = follow.get<Label>("透明标签4").caption();
        picture = follow.get<PictureBox>("图片框1").picture();
    });
    Window& menu = open_menu();
    click(menu, "关于我们");
    EXPECT_EQ(app.backend.shown().back().name, "关注窗口");
    EXPECT_TRUE(app.backend.shown().back().modal);
    EXPECT_EQ(caption, "关注我们");
    EXPECT_TRUE(letter.starts_with("       为了给您带来更好的体验"));
    EXPECT_TRUE(letter.ends_with("感谢您的进言。"));
    // Bytes 16 to 23 of a PNG hold width and height, four bytes each with the highest first, and
    // 0x8C is 140. The expected bytes need the s suffix, as a plain literal would end at its first
    // zero.
    ASSERT_TRUE(picture.starts_with("\x89PNG"));
    // As large as its 140 x 140 box, so that it is shown unscaled: the PNG header's size.
    EXPECT_EQ(picture.substr(16, 8), "\x00\x00\x00\x8C\x00\x00\x00\x8C"s);
}

} // namespace
} // namespace zeph
