// The size of a resizable window as the window system gives it: a minimum that holds on every
// step of a drag.

#include "backend_fixture.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace zeph::gtk {
namespace {

using test::find_by_id;
using test::spin_for;
using test::spin_until;
using test::widget;
using test::window_manager_running;

constexpr int min_width = 760;
constexpr int min_height = 680;

class WindowSizeTest : public test::GtkBackendTest {
protected:
    // A resizable window whose size-changed handler springs back below the minimum, as the
    // main window's does.
    Window& show_resizable()
    {
        desktop.register_window("main",
            { [] {
                 WindowDecl decl = window("main", 1000, 740)
                                       .caption("main")
                                       .frame(Frame::Resizable)
                                       .min_size(min_width, min_height);
                 return decl;
             },
                [this](Window& w) {
                    w.on_size_changed = [&w, this] {
                        sizes.emplace_back(w.width(), w.height());
                        if (w.width() <= min_width)
                            w.set_width(min_width);
                        if (w.height() <= min_height)
                            w.set_height(min_height);
                    };
                } });
        return show("main");
    }

    // The window's size on the X server, as a user sees it.
    static std::pair<int, int> server_size()
    {
        GdkWindow* window = gtk_widget_get_window(widget("main"));
        ::Window root;
        int x, y;
        unsigned width, height, border, depth;
        XGetGeometry(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &root, &x, &y, &width, &height,
            &border, &depth);
        return { static_cast<int>(width), static_cast<int>(height) };
    }

    // A resize from outside the program: the window manager's, or another client's.
    static void resize_from_outside(int width, int height)
    {
        GdkWindow* window = gtk_widget_get_window(widget("main"));
        XResizeWindow(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), width, height);
        XFlush(GDK_WINDOW_XDISPLAY(window));
    }

    void drag();

    std::vector<std::pair<int, int>> sizes;
};

// Drags the window's edge in steps, some below the minimum; after each step the window is at
// least the minimum on the server and in the model.
void WindowSizeTest::drag()
{
    Window& w = show_resizable();
    const std::pair<int, int> steps[] = { { 900, 700 }, { 740, 700 }, { 730, 700 }, { 720, 690 },
        { 720, 670 }, { 700, 660 }, { 1000, 740 }, { 700, 740 } };
    for (auto [width, height] : steps) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        resize_from_outside(width, height);
        std::pair<int, int> expected { std::max(width, min_width), std::max(height, min_height) };
        spin_until([&] { return server_size() == expected && w.width() == expected.first; }, 2000);
        spin_for(100);
        EXPECT_EQ(server_size(), expected);
        EXPECT_EQ(w.width(), expected.first);
        EXPECT_EQ(w.height(), expected.second);
    }
}

TEST_F(WindowSizeTest, MinimumHoldsOnEveryStepOfADrag)
{
    drag();
    if (window_manager_running()) {
        // The manager keeps to the window's minimum-size hint: no smaller size ever arrives.
        for (auto [width, height] : sizes) {
            EXPECT_GE(width, min_width);
            EXPECT_GE(height, min_height);
        }
    }
}

TEST_F(WindowSizeTest, MinimumHoldsOnEveryStepOfADragOnABareDisplay)
{
    if (!window_manager_running()) {
        // Nothing keeps to the hint here: the size-changed handler springs the window back.
        drag();
        return;
    }
    // The shared display has a window manager; this test runs again on a display of its own.
    std::string command = "xvfb-run -a -s '-screen 0 1600x1000x24' /proc/" + std::to_string(getpid())
        + "/exe --gtest_filter=WindowSizeTest.MinimumHoldsOnEveryStepOfADragOnABareDisplay >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace
} // namespace zeph::gtk
