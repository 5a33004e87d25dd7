// The navigation bar, the page tabs and the window-wide shortcuts of 主窗口, on the whole program.

#include "browse/shortcuts.h"
#include "pages.h"
#include "search/engines.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using namespace zeph;
using namespace std::string_literals;

// Every test gets a fresh instance of this fixture, so each starts with the whole program newly
// started. Tests act through the controls as a user would, then compare what the scripted engine
// recorded. Those records only grow within a test, which is why most tests note a size first and
// expect it to rise by an exact number.
class BrowseNavigation : public ::testing::Test {
protected:
    // The main window that app.start() returns is the source of the other three references, each
    // looked up by the control's name.
    BrowseNavigation()
        : main(app.start())
        , view(main.get<HtmlView>("青鸢浏览框"))
        , tabs(main.get<PageControl>("浏览选择夹"))
        , address_bar(main.get<EditBox>("地址栏"))
    {
    }

    ScriptedEngine& engine() const { return app.engine(); }
    std::string last_navigation() const
    {
        const auto& all = engine().navigations();
        return all.empty() ? "<none>" : all.back();
    }
    // Settles after the click, so callers can check the outcome at once. Tests that must see the
    // state before settling call user_click() themselves.
    void click(const char* button)
    {
        main.get<SuperButton>(button).user_click();
        app.settle();
    }
    // Replaces the whole text of the address bar before Enter, so nothing of an earlier case is
    // left in it.
    void press_enter_with(const std::string& typed)
    {
        address_bar.user_replace(typed);
        address_bar.user_key(static_cast<int>(KeyCode::Enter));
        app.settle();
    }

    // Must stay the first member: members are initialised in the order declared, and the
    // references below are taken from the window this object starts. It is also destroyed last.
    test::HeadlessApp app;
    Window& main;
    HtmlView& view;
    PageControl& tabs;
    EditBox& address_bar;
};

TEST_F(BrowseNavigation, ButtonsSendTheirCommandAndKeepTheCurrentPage)
{
    struct Case {
        const char* button;
        BrowserCommand command;
    };
    const Case cases[] = {
        { "后退", BrowserCommand::Back },
        { "前进", BrowserCommand::Forward },
        { "刷新", BrowserCommand::Refresh },
        { "停止网页访问进程", BrowserCommand::Stop },
    };
    // With a side page current, a button that switched to the browsing page would be noticed; from
    // the browsing page it would not.
    open_side_page(main, page::OptionCentre);
    for (const Case& c : cases) {
        size_t before = engine().commands().size();
        // Clicked directly instead of through click(): the command has to be recorded by the time
        // user_click() returns, before the program settles.
        main.get<SuperButton>(c.button).user_click();
        // An assertion that ends the test, because back() on the next line would otherwise read an
        // older command or an empty list.
        ASSERT_EQ(engine().commands().size(), before + 1) << c.button;
        EXPECT_EQ(engine().commands().back(), c.command) << c.button;
        EXPECT_EQ(tabs.current_page(), page::OptionCentre) << c.button;
        app.settle();
    }
}

// Two loads leave a and b in the history, with b shown. The view's address is compared, not the
// recorded command, so the step through the history must really have happened.
TEST_F(BrowseNavigation, BackAndForwardWalkTheViewsHistory)
{
    press_enter_with("http://a.example/");
    press_enter_with("http://b.example/");
    click("后退");
    EXPECT_EQ(view.address(), "http://a.example/");
    click("前进");
    EXPECT_EQ(view.address(), "http://b.example/");
}

TEST_F(BrowseNavigation, WhileLoadingOnlyStopCanBeClicked)
{
    // 刷新 covers 停止网页访问进程; a download start hides it and the click lands on stop.
    view.raise_download_started();
    // The rest of the test depends on this: only a hidden 刷新 leaves the stop button open to the
    // click.
    ASSERT_FALSE(main.get<SuperButton>("刷新").visible());
    size_t before = engine().commands().size();
    // The click on the hidden button must send nothing. Both clicks come before the count, so a
    // refresh that got through would make it before + 2 instead of before + 1.
    main.get<SuperButton>("刷新").user_click();
    main.get<SuperButton>("停止网页访问进程").user_click();
    ASSERT_EQ(engine().commands().size(), before + 1);
    EXPECT_EQ(engine().commands().back(), BrowserCommand::Stop);
}

TEST_F(BrowseNavigation, EnterLoadsAnAddressOrSearchesTheWords)
{
    // Taken from the program's settings at index 0, so the expected addresses below follow the
    // configured prefix instead of repeating it.
    const std::string baidu = search::engine_prefix(app.settings, 0);
    struct Case {
        const char* name;
        std::string typed;
        std::string loaded;
        int page_before;
        int page_after;
    };
    // Blanks at both ends go first, then the text is loaded as it stands or appended to the search
    // prefix percent-encoded as UTF-8. A space becomes %20 and a plus %2B, so " c++ 教程 " ends up
    // as c%2B%2B%20 followed by six encoded bytes for 教程. An address without a scheme is passed on
    // without one.
    const Case cases[] = {
        { "plain address", "http://a.example/", "http://a.example/", page::Browsing, page::Browsing },
        { "blanks around an address are dropped", " \twww.example.com \n", "www.example.com", page::Browsing,
            page::Browsing },
        { "ideographic space around an address", "\u3000example.org/a\u3000", "example.org/a", page::Browsing,
            page::Browsing },
        { "empty address", "", "", page::Browsing, page::Browsing },
        { "Chinese words", "天气预报", baidu + "%E5%A4%A9%E6%B0%94%E9%A2%84%E6%8A%A5", page::Browsing,
            page::Browsing },
        { "words with a space", "hello world", baidu + "hello%20world", page::Browsing, page::Browsing },
        { "words that are no host", " c++ 教程 ", baidu + "c%2B%2B%20%E6%95%99%E7%A8%8B", page::Browsing,
            page::Browsing },
        { "side page stays current", "http://b.example/", "http://b.example/", page::UserCentre,
            page::UserCentre },
        { "navigation page gives way to what loads", "http://c.example/", "http://c.example/",
            page::Navigation, page::Browsing },
        { "a search from the navigation page shows too", "abc", baidu + "abc", page::Navigation,
            page::Browsing },
    };
    for (const Case& c : cases) {
        // Set for every case, since the page left current by the case before would otherwise
        // decide the result.
        open_side_page(main, c.page_before);
        size_t before = engine().navigations().size();
        press_enter_with(c.typed);
        // Holds for the empty address too: Enter on an empty bar still makes one navigation, to
        // "".
        ASSERT_EQ(engine().navigations().size(), before + 1) << c.name;
        EXPECT_EQ(last_navigation(), c.loaded) << c.name;
        EXPECT_EQ(tabs.current_page(), c.page_after) << c.name;
    }
}

TEST_F(BrowseNavigation, AddressBarSearchesWithTheCurrentEngine)
{
    // Changed after the program has started, so the prefix must be read when Enter is pressed. The
    // words are appended to it encoded, with %20 between 天气 and 北京.
    main.get<EditBox>("搜索引擎核心").set_content("https://search.example/?q=");
    press_enter_with("天气 北京");
    EXPECT_EQ(last_navigation(), "https://search.example/?q=%E5%A4%A9%E6%B0%94%20%E5%8C%97%E4%BA%AC");
}

TEST_F(BrowseNavigation, OtherKeysAreLeftToTheAddressBar)
{
    size_t before = engine().navigations().size();
    // The text is an address that Enter would load, so a key wrongly taken for Enter would add a
    // navigation, and one taken for Escape would replace the text.
    address_bar.user_replace("http://a.example/");
    for (int key : { int('a'), 9, 10 })
        address_bar.user_key(key);
    app.settle();
    EXPECT_EQ(engine().navigations().size(), before);
    EXPECT_EQ(address_bar.content(), "http://a.example/");
}

TEST_F(BrowseNavigation, AddressBarShowsThePageDecodedAndEscapeGivesItBack)
{
    app.visit("https://zh.wikipedia.org/wiki/%E4%B8%AD%E5%9B%BD");
    EXPECT_EQ(address_bar.content(), "https://zh.wikipedia.org/wiki/中国");
    // Counted after the visit, so that only a load caused by Escape could change it.
    size_t before = engine().navigations().size();
    address_bar.user_replace("half-typed");
    address_bar.user_key(static_cast<int>(KeyCode::Escape));
    app.settle();
    EXPECT_EQ(address_bar.content(), "https://zh.wikipedia.org/wiki/中国");
    EXPECT_EQ(engine().navigations().size(), before) << "Escape loads nothing";
    // What is shown loads the same page again.
    address_bar.user_key(static_cast<int>(KeyCode::Enter));
    app.settle();
    // The decoded text is what gets loaded. Its Chinese characters must not turn it into a search,
    // as they do for words that form no address.
    EXPECT_EQ(last_navigation(), "https://zh.wikipedia.org/wiki/中国");
}

TEST_F(BrowseNavigation, HomeOpensTheTextOfHomeHtlOnTheBrowsingPage)
{
    struct Case {
        const char* name;
        std::optional<std::string> file; // nullopt: no home.htl
        std::string expected;
    };
    // A missing and an empty file both load "". The s suffix is needed for the zero byte case:
    // without it the string would end at that byte and the second address would never reach the
    // file. Unlike text typed in the address bar, the file's text keeps its outer blanks.
    const Case cases[] = {
        { "no file", std::nullopt, "" },
        { "empty file", "", "" },
        { "plain address", "http://www.hao123.com", "http://www.hao123.com" },
        { "text ends at a zero byte", "http://a.example/\0http://b.example/"s, "http://a.example/" },
        { "GB18030 bytes", "http://\xc0\xfd\xd7\xd3.\xb2\xe2\xca\xd4/", "http://例子.测试/" },
        { "kept as written", " http://a.example/ \n", " http://a.example/ \n" },
    };
    for (const Case& c : cases) {
        // Clears the file of the case before, so "no file" really means none; removing a file that
        // does not exist is no error. The file changes between clicks, so 主页 has to read it on
        // each click.
        std::filesystem::remove(app.files.path("/home.htl"));
        if (c.file)
            app.write("/home.htl", *c.file);
        // Starts away from the browsing page, so that the switch to it can be seen.
        open_side_page(main, page::SecurityCentre);
        size_t before = engine().navigations().size();
        click("主页");
        ASSERT_EQ(engine().navigations().size(), before + 1) << c.name;
        EXPECT_EQ(last_navigation(), c.expected) << c.name;
        EXPECT_EQ(tabs.current_page(), page::Browsing) << c.name;
        // Home makes the browsing page current; the security centre's tab stays.
        EXPECT_FALSE(tabs.page_hidden(page::SecurityCentre)) << c.name;
    }
}

TEST_F(BrowseNavigation, MenuButtonLoadsTheMenuModeless)
{
    // Has to be registered before the click, which loads a window by this name.
    app.desktop.register_window("菜单窗口",
        { [] {
             WindowDecl decl = window("菜单窗口", 260, 380);
             return decl;
         },
            nullptr });
    click("选项中心");
    // Checked with the window still open after the click has returned and the program has settled.
    ASSERT_NE(app.window("菜单窗口"), nullptr);
    EXPECT_EQ(app.backend.shown().back().name, "菜单窗口");
    EXPECT_FALSE(app.backend.shown().back().modal);
    EXPECT_EQ(tabs.current_page(), page::Browsing);
}

TEST_F(BrowseNavigation, SidePagesOpenShownAndCurrentAndCloseInEitherOrder)
{
    auto visible = [this](int page) { return !tabs.page_hidden(page); };
    // The start state: only the navigation and browsing pages, the browsing page current.
    EXPECT_TRUE(visible(page::Navigation) && visible(page::Browsing));
    // Side pages exist from the start but are hidden; opening one shows its tab and makes it
    // current.
    for (int side : { page::UserCentre, page::OptionCentre, page::SecurityCentre })
        EXPECT_FALSE(visible(side)) << side;
    EXPECT_EQ(tabs.current_page(), page::Browsing);

    // The security centre's order (browsing page first) and the option centre's (hide first);
    // hiding the current page first passes through page 0 but ends on the browsing page all the same.
    enum class Order { BrowsingFirst, HideFirst };
    for (Order order : { Order::BrowsingFirst, Order::HideFirst }) {
        for (int side : { page::UserCentre, page::OptionCentre, page::SecurityCentre }) {
            // A second side page that must survive the closing of the first. It is the security
            // centre, except when that is the page being closed; then it is the user centre.
            int other = side == page::SecurityCentre ? page::UserCentre : page::SecurityCentre;
            // Opened first, so that the page to be closed is the current one when the closing
            // begins.
            open_side_page(main, other);
            open_side_page(main, side);
            EXPECT_TRUE(visible(side) && visible(other)) << side;
            EXPECT_EQ(tabs.current_page(), side);
            if (order == Order::BrowsingFirst) {
                tabs.set_current_page(page::Browsing);
                tabs.set_page_hidden(side, true);
            } else {
                tabs.set_page_hidden(side, true);
                tabs.set_current_page(page::Browsing);
            }
            EXPECT_FALSE(visible(side)) << side;
            EXPECT_TRUE(visible(other)) << side;
            EXPECT_EQ(tabs.current_page(), page::Browsing) << side;
            // Puts the tabs back to the start state for the next round. The browsing page is
            // already current, so hiding this one moves nothing.
            tabs.set_page_hidden(other, true);
        }
    }
}

TEST_F(BrowseNavigation, NoNavigationActionHidesAPageOrShowsASidePage)
{
    // One side page is open and two are hidden, so the checks at the end catch both a page wrongly
    // hidden and one wrongly shown. Which page is current may change on the way, as with 主页.
    open_side_page(main, page::OptionCentre);
    press_enter_with("http://a.example/");
    for (const char* button : { "后退", "前进", "刷新", "停止网页访问进程", "主页", "选项中心" })
        click(button);
    for (const char* key : { "f5", "escape", "f6" })
        main.user_shortcut({ .key = key });
    main.user_shortcut({ .key = "home", .alt = true });
    // A page asking for a new window is held to the same rule as the user's own actions.
    app.engine().open_new_window("http://popup.example/");
    app.settle();

    EXPECT_FALSE(tabs.page_hidden(page::Navigation));
    EXPECT_FALSE(tabs.page_hidden(page::Browsing));
    EXPECT_FALSE(tabs.page_hidden(page::OptionCentre));
    EXPECT_TRUE(tabs.page_hidden(page::UserCentre));
    EXPECT_TRUE(tabs.page_hidden(page::SecurityCentre));
}

TEST_F(BrowseNavigation, Shortcuts)
{
    // What a chord is expected to do. The loop also checks that none of the other effects took
    // place.
    enum class Effect { Command, FocusAddressBar, FocusSearchBox, Home, FullScreen, NewWindow, None };
    struct Case {
        const char* name;
        KeyChord chord;
        Effect effect;
        // Compared only when the effect is Command; for the other effects this default has no
        // meaning.
        BrowserCommand command = BrowserCommand::Find;
        bool loading = false;
    };
    // Modifiers have to match exactly: Alt+Left goes back while Ctrl+Alt+Left does nothing, and
    // adding Shift to Ctrl+N leaves the key unused.
    const Case cases[] = {
        { "Ctrl+L", { .key = "l", .ctrl = true }, Effect::FocusAddressBar },
        { "F6", { .key = "f6" }, Effect::FocusAddressBar },
        { "Ctrl+K", { .key = "k", .ctrl = true }, Effect::FocusSearchBox },
        { "Ctrl+E", { .key = "e", .ctrl = true }, Effect::FocusSearchBox },
        { "F5", { .key = "f5" }, Effect::Command, BrowserCommand::Refresh },
        { "Ctrl+R", { .key = "r", .ctrl = true }, Effect::Command, BrowserCommand::Refresh },
        { "Shift+F5", { .key = "f5", .shift = true }, Effect::Command,
            BrowserCommand::RefreshBypassingCache },
        { "Ctrl+F5", { .key = "f5", .ctrl = true }, Effect::Command, BrowserCommand::RefreshBypassingCache },
        { "Ctrl+Shift+R", { .key = "r", .ctrl = true, .shift = true }, Effect::Command,
            BrowserCommand::RefreshBypassingCache },
        { "Ctrl+P", { .key = "p", .ctrl = true }, Effect::Command, BrowserCommand::Print },
        { "Ctrl+S", { .key = "s", .ctrl = true }, Effect::Command, BrowserCommand::SaveAs },
        { "mouse back button", { .key = "back" }, Effect::Command, BrowserCommand::Back },
        { "mouse forward button", { .key = "forward" }, Effect::Command, BrowserCommand::Forward },
        { "F11", { .key = "f11" }, Effect::FullScreen },
        { "Ctrl+N", { .key = "n", .ctrl = true }, Effect::NewWindow },
        { "Shift+Ctrl+N is no new window", { .key = "n", .ctrl = true, .shift = true }, Effect::None },
        { "F5 while loading", { .key = "f5" }, Effect::Command, BrowserCommand::Refresh, true },
        { "Esc while loading", { .key = "escape" }, Effect::Command, BrowserCommand::Stop, true },
        // Nothing to stop: the page and its dialogs get Esc.
        { "Esc while idle", { .key = "escape" }, Effect::None },
        { "Alt+Left", { .key = "left", .alt = true }, Effect::Command, BrowserCommand::Back },
        { "Alt+Right", { .key = "right", .alt = true }, Effect::Command, BrowserCommand::Forward },
        { "Alt+Home", { .key = "home", .alt = true }, Effect::Home },
        { "Ctrl+F", { .key = "f", .ctrl = true }, Effect::Command, BrowserCommand::Find },
        { "Ctrl+plus", { .key = "plus", .ctrl = true }, Effect::Command, BrowserCommand::ZoomIn },
        { "Ctrl+minus", { .key = "minus", .ctrl = true }, Effect::Command, BrowserCommand::ZoomOut },
        { "Ctrl+0", { .key = "0", .ctrl = true }, Effect::Command, BrowserCommand::ZoomReset },
        { "f", { .key = "f" }, Effect::None },
        // Plain keys belong to the focused control: an edit box needs them.
        { "l", { .key = "l" }, Effect::None },
        { "Left", { .key = "left" }, Effect::None },
        { "Right", { .key = "right" }, Effect::None },
        { "Home", { .key = "home" }, Effect::None },
        { "Ctrl+Alt+Left", { .key = "left", .ctrl = true, .alt = true }, Effect::None },
    };
    // Gives Alt+Home a known address to load.
    app.write("/home.htl", "http://home.example/");
    app.process.executable = "/opt/zeph/ZephBrowser";
    int focus_requests = 0, search_focus_requests = 0;
    // Counts the requests for focus, so a shortcut that asked twice would fail as well as one that
    // did not ask.
    address_bar.on_focus_request = [&] { ++focus_requests; };
    main.get<EditBox>("搜索栏").on_focus_request = [&] { ++search_focus_requests; };
    for (const Case& c : cases) {
        // Repeated for each case, because Alt+Home leaves the browsing page current.
        open_side_page(main, page::UserCentre);
        // Lists, counters and the full screen state carry over from case to case, so each case is
        // measured against its own starting values.
        size_t commands = engine().commands().size();
        size_t navigations = engine().navigations().size();
        int focused = focus_requests, search_focused = search_focus_requests;
        const bool full_screen = main.full_screen();
        const size_t started = app.process.started.size();
        if (c.loading)
            view.raise_download_started();

        bool used = main.user_shortcut(c.chord);
        app.settle();

        // The return value tells whether the chord was used up. For an unused one it must be
        // false, so that the key can still go to the focused control.
        EXPECT_EQ(used, c.effect != Effect::None) << c.name;
        EXPECT_EQ(focus_requests - focused, c.effect == Effect::FocusAddressBar ? 1 : 0) << c.name;
        EXPECT_EQ(search_focus_requests - search_focused, c.effect == Effect::FocusSearchBox ? 1 : 0)
            << c.name;
        // The inequality works as a toggle: F11 must flip the state, any other chord must keep it.
        // After F11 has turned it on, later cases expect true != false, which is still true.
        EXPECT_EQ(main.full_screen(), full_screen != (c.effect == Effect::FullScreen)) << c.name;
        // A new window shows up as one more started process, not as a window of this program.
        EXPECT_EQ(app.process.started.size(), started + (c.effect == Effect::NewWindow ? 1 : 0)) << c.name;
        if (c.effect == Effect::Command) {
            ASSERT_EQ(engine().commands().size(), commands + 1) << c.name;
            EXPECT_EQ(engine().commands().back(), c.command) << c.name;
        } else {
            EXPECT_EQ(engine().commands().size(), commands) << c.name;
        }
        if (c.effect == Effect::Home) {
            ASSERT_EQ(engine().navigations().size(), navigations + 1) << c.name;
            EXPECT_EQ(last_navigation(), "http://home.example/") << c.name;
            EXPECT_EQ(tabs.current_page(), page::Browsing) << c.name;
        } else {
            EXPECT_EQ(engine().navigations().size(), navigations) << c.name;
            EXPECT_EQ(tabs.current_page(), page::UserCentre) << c.name;
        }
        // Ends the loading state a case may have begun. "Esc while idle" comes right after "Esc
        // while loading" and would send Stop without this.
        view.raise_document_ready(view.address());
    }
}

TEST_F(BrowseNavigation, FullScreenKeyTogglesAndFollowsTheWindowManager)
{
    // The states run on, off by the window manager, on, off. A program that kept a flag of its own
    // would get the second F11 wrong, taking the window to be still in full screen.
    EXPECT_TRUE(main.user_shortcut({ .key = "f11" }));
    EXPECT_TRUE(main.full_screen());
    // The window manager let the window out of full screen by itself: F11 enters it again.
    main.user_full_screen(false);
    EXPECT_TRUE(main.user_shortcut({ .key = "f11" }));
    EXPECT_TRUE(main.full_screen());
    EXPECT_TRUE(main.user_shortcut({ .key = "f11" }));
    EXPECT_FALSE(main.full_screen());
}

// Does without the fixture, because each key closes the main window and so needs a program of its
// own.
TEST(BrowseCloseKeys, CloseTheWindowAsItsCloseButtonWould)
{
    for (const char* key : { "w", "q" }) {
        test::HeadlessApp app;
        Window& main = app.start();
        EXPECT_TRUE(main.user_shortcut({ .key = key, .ctrl = true })) << key;
        app.settle();
        // Looked up by name, since the reference main is of no use once the window has closed.
        EXPECT_EQ(app.window("主窗口"), nullptr) << key;
    }
}

TEST_F(BrowseNavigation, WindowTitleIsThePagesFollowedByTheProgramsName)
{
    // Served before the visits, so that the pages have their titles when they load. The second has
    // an empty title on purpose.
    app.backend.web.serve("http://a.example/", { "示例页面", "", false });
    app.backend.web.serve("http://untitled.example/", { "", "", false });
    app.visit("http://a.example/");
    EXPECT_EQ(main.caption(), "示例页面 - 青鸢安全浏览器");
    // A page without a title goes by its address, as in 网页标题.
    app.visit("http://untitled.example/");
    EXPECT_EQ(main.caption(), "http://untitled.example/ - 青鸢安全浏览器");
    EXPECT_EQ(main.get<Label>("网页标题").caption(), "http://untitled.example/");
    // A title a script sets later is followed too.
    view.raise_title_changed("新标题");
    EXPECT_EQ(main.caption(), "新标题 - 青鸢安全浏览器");
}

TEST_F(BrowseNavigation, ShortcutsOfSeveralOwnersShareTheWindow)
{
    std::vector<std::string> seen;
    // Added after the program has set up its own shortcuts, which have to go on working beside
    // these.
    browse::add_shortcut(main, { .key = "f1" }, [&] { seen.push_back("help"); });
    // A chord added later is tried first, so an owner can take over a key.
    browse::add_shortcut(main, { .key = "f5" }, [&] { seen.push_back("own f5"); });
    size_t commands = engine().commands().size();

    EXPECT_TRUE(main.user_shortcut({ .key = "f1" }));
    EXPECT_TRUE(main.user_shortcut({ .key = "f5" }));
    EXPECT_TRUE(main.user_shortcut({ .key = "left", .alt = true })); // still browse's
    EXPECT_FALSE(main.user_shortcut({ .key = "f" }));

    EXPECT_EQ(seen, (std::vector<std::string> { "help", "own f5" }));
    // The one new command comes from Alt+Left. Had F5 also reached the shortcut it took over,
    // there would be two.
    ASSERT_EQ(engine().commands().size(), commands + 1);
    EXPECT_EQ(engine().commands().back(), BrowserCommand::Back);
}

TEST(BrowseShortcutDispatcher, KeepsAHandlerAssignedBefore)
{
    test::HeadlessApp app;
    Window& main = app.start();
    std::vector<std::string> earlier;
    // Assigned straight to the window after the start, in place of the handler there. It claims
    // only f1 and records each key that reaches it.
    main.on_shortcut = [&](const KeyChord& chord) {
        earlier.push_back(chord.key);
        return chord.key == "f1";
    };
    bool added = false;
    browse::add_shortcut(main, { .key = "k", .ctrl = true }, [&] { added = true; });
    // A chord that does not apply now passes the key on.
    bool declined_ran = false;
    // The last argument says whether the chord applies now. As it returns false, f1 must go on to
    // the earlier handler and still count as used.
    browse::add_shortcut(
        main, { .key = "f1" }, [&] { declined_ran = true; }, [] { return false; });

    EXPECT_TRUE(main.user_shortcut({ .key = "f1" }));
    EXPECT_FALSE(main.user_shortcut({ .key = "f2" }));
    EXPECT_TRUE(main.user_shortcut({ .key = "k", .ctrl = true }));
    EXPECT_TRUE(added);
    EXPECT_FALSE(declined_ran);
    // Ctrl+K is absent because the added shortcut took it first; the earlier handler sees only
    // what the added ones leave. It declined f2, which is why that key was reported unused.
    EXPECT_EQ(earlier, (std::vector<std::string> { "f1", "f2" }));
}

} // namespace
