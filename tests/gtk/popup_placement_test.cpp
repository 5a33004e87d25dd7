// Popups place themselves from the main window's position, which is its outer frame's: where a
// window manager draws a title bar, a popup placed below a control lands below that control.

#include "backend_fixture.h"

#include "toolkit/popup.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zeph::gtk {
namespace {

using test::spin_for;
using test::spin_until;
using test::widget;

// Where the popup goes relative to the main window, as a handler computes it.
constexpr int offset_left = 150;
constexpr int offset_top = 90;

GdkRectangle frame_of(const std::string& id)
{
    GdkRectangle frame {};
    gdk_window_get_frame_extents(gtk_widget_get_window(widget(id)), &frame);
    return frame;
}

class PopupPlacementTest : public test::GtkBackendTest { };

TEST_F(PopupPlacementTest, PopupLandsWhereTheHandlerPutItFromTheFramePosition)
{
    if (!test::window_manager_running())
        GTEST_SKIP() << "needs a window manager that frames the windows (scripts/with-window-manager)";
    declare("main", {}, nullptr, Frame::Resizable);
    declare(
        "popup", { button("entry", 0, 0, 100, 30).style(ButtonStyle::MenuEntry).caption("菜单项") },
        [this](Window& popup) {
            popup.on_got_focus = [this, &popup] {
                Window& main = *desktop.find_window("main");
                popup.set_screen_position(main.left() + offset_left, main.top() + offset_top);
            };
        },
        Frame::None);
    Window& main = show("main");
    main.set_screen_position(200, 150);
    ASSERT_TRUE(spin_until([] { return frame_of("main").x == 200 && frame_of("main").y == 150; }, 3000))
        << "the frame went to " << frame_of("main").x << ", " << frame_of("main").y;
    spin_for(100);
    GdkRectangle frame = frame_of("main");
    int client_x = 0, client_y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget("main")), &client_x, &client_y);
    ASSERT_GT(client_y, frame.y) << "the manager drew no title bar; nothing to tell apart";
    EXPECT_EQ(main.left(), frame.x);
    EXPECT_EQ(main.top(), frame.y);

    show("popup");
    auto popup_at = [] {
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget("popup")), &x, &y);
        return std::pair { x, y };
    };
    const std::pair expected { frame.x + offset_left, frame.y + offset_top };
    spin_until([&] { return popup_at() == expected; }, 3000);
    EXPECT_EQ(popup_at(), expected);
}

// Everywhere the popup's window is seen on screen from its first mapping on, in root coordinates.
// Configure events before the mapping are the window manager framing it, off screen.
struct SeenAt {
    bool mapped = false;
    std::vector<std::pair<int, int>> places;

    static gboolean on_map(GtkWidget* window, GdkEvent*, gpointer data)
    {
        static_cast<SeenAt*>(data)->mapped = true;
        return record(window, nullptr, data);
    }

    static gboolean record(GtkWidget* window, GdkEvent*, gpointer data)
    {
        auto* seen = static_cast<SeenAt*>(data);
        if (GdkWindow* gdk = gtk_widget_get_window(window); gdk && seen->mapped) {
            int x = 0, y = 0;
            gdk_window_get_origin(gdk, &x, &y);
            seen->places.emplace_back(x, y);
        }
        return FALSE;
    }
};

TEST_F(PopupPlacementTest, AnchoredPopupIsAtItsAnchorFromItsFirstAppearance)
{
    if (!test::window_manager_running())
        GTEST_SKIP() << "needs a window manager that places windows (scripts/with-window-manager)";
    static constexpr PopupAnchor anchor { "main", ControlName<Control>("anchor"), offset_left, offset_top };
    declare("main", { button("anchor", 40, 30, 80, 24).caption("锚") }, nullptr, Frame::Resizable);
    declare(
        "popup", { button("entry", 0, 0, 100, 30).style(ButtonStyle::MenuEntry).caption("菜单项") },
        [](Window& popup) { bind_popup(popup, anchor); }, Frame::None);
    Window& main = show("main");
    main.set_screen_position(300, 260);
    ASSERT_TRUE(spin_until([] { return frame_of("main").x == 300 && frame_of("main").y == 260; }, 3000));
    spin_for(100);

    SeenAt seen;
    ASSERT_NE(desktop.load_window("popup"), nullptr);
    GtkWidget* popup = widget("popup");
    g_signal_connect(popup, "map-event", G_CALLBACK(SeenAt::on_map), &seen);
    g_signal_connect(popup, "configure-event", G_CALLBACK(SeenAt::record), &seen);
    ASSERT_TRUE(spin_until([popup] { return gtk_widget_get_mapped(popup); }, 3000));
    spin_for(300);

    // The anchor control's corner is the frame's corner moved by the control's place.
    const std::pair expected { 300 + 40 + offset_left, 260 + 30 + offset_top };
    ASSERT_FALSE(seen.places.empty()) << "the popup was never seen on screen";
    for (const auto& place : seen.places)
        EXPECT_EQ(place, expected) << "seen at " << place.first << ", " << place.second;
}

} // namespace
} // namespace zeph::gtk
