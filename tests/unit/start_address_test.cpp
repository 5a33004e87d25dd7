/*
 * Checks which address the program opens and in which window. An address given in the context
 * before the start wins over the one saved in /home.htl; later, take_over_start passes an address
 * to a program that is already running, raising its main window or opening a new one if it has
 * been closed. Files and context are set before start(), which acts on them, and settle() runs
 * after each take-over before the outcome is read.
 */
#include "app/external_start.h"
#include "pages.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace zeph {
namespace {

constexpr const char* saved_start = "http://start.example";

// Addresses in the order they were loaded: front() is what the start opened, back() the latest.
const std::vector<std::string>& navigations(test::HeadlessApp& app) { return app.engine().navigations(); }

TEST(StartAddress, GivenAddressReplacesTheSavedStartPageAndNothingIsWritten)
{
    test::HeadlessApp app;
    app.write("/home.htl", saved_start);
    app.context.start_address = "http://given.example/页";
    app.start();
    ASSERT_FALSE(navigations(app).empty());
    EXPECT_EQ(navigations(app).front(), "http://given.example/页");
    // The given address holds for this run alone: the saved page must survive unchanged.
    EXPECT_EQ(app.read("/home.htl"), saved_start);
    EXPECT_FALSE(app.exists("/home.inf"));
}

TEST(StartAddress, WithoutOneTheSavedStartPageOpens)
{
    test::HeadlessApp app;
    app.write("/home.htl", saved_start);
    app.start();
    ASSERT_FALSE(navigations(app).empty());
    EXPECT_EQ(navigations(app).front(), saved_start);
}

TEST(TakeOverStart, AddressOpensInTheRunningWindowOnTheBrowsingPage)
{
    test::HeadlessApp app;
    app.write("/home.htl", saved_start);
    Window& main = app.start();
    auto& tabs = main.get<PageControl>("浏览选择夹");
    // The tab is unhidden before it is selected, so the take-over really has another page to
    // leave.
    tabs.set_page_hidden(page::OptionCentre, false);
    tabs.set_current_page(page::OptionCentre);
    // The start has already shown a window, so the take-over is measured as one more than this
    // count.
    size_t shown = app.backend.shown().size();

    app::take_over_start(app.context, "http://handed.example/");
    app.settle();
    EXPECT_EQ(navigations(app).back(), "http://handed.example/");
    EXPECT_EQ(tabs.current_page(), page::Browsing);
    // Brought to the front, and no second main window.
    ASSERT_EQ(app.backend.shown().size(), shown + 1);
    EXPECT_EQ(app.backend.shown().back().name, "主窗口");
    EXPECT_EQ(app.desktop.windows().size(), 1u);
    EXPECT_EQ(app.read("/home.htl"), saved_start);
}

TEST(TakeOverStart, WithoutAddressOnlyRaisesTheWindow)
{
    test::HeadlessApp app;
    app.write("/home.htl", saved_start);
    app.start();
    // Counted after the start, which has loaded the saved page itself.
    size_t loads = navigations(app).size();
    app::take_over_start(app.context, std::nullopt);
    app.settle();
    EXPECT_EQ(navigations(app).size(), loads);
    EXPECT_EQ(app.backend.shown().back().name, "主窗口");
}

TEST(TakeOverStart, ClosedMainWindowIsOpenedAgainWithTheAddress)
{
    test::HeadlessApp app;
    app.write("/home.htl", saved_start);
    Window& menu_owner = app.start();
    // A popup keeps the program running after the main window has gone.
    app.desktop.load_window("菜单窗口");
    app.desktop.destroy_window(menu_owner);
    app.settle();
    ASSERT_EQ(app.window("主窗口"), nullptr);

    app::take_over_start(app.context, "http://handed.example/");
    app.settle();
    ASSERT_NE(app.window("主窗口"), nullptr);
    // The new window's first load is the handed address, so the saved page is not opened before
    // it.
    EXPECT_EQ(navigations(app).front(), "http://handed.example/");
    EXPECT_FALSE(app.context.start_address); // the next window opens the saved page again
}

} // namespace
} // namespace zeph
