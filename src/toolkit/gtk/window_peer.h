#pragma once

// The widgets of one window: a Gtk::Window holding an absolute layout with one peer per control,
// in declaration order (later controls on top). The web views come first, so that a created
// handler can start a load before anything else is built; the controls that show are built when
// the window is shown, those on pages not shown yet in short idle slices after it, or at once
// when their page is shown.

#include "toolkit/gtk/absolute_layout.h"
#include "toolkit/gtk/control_peers.h"
#include "toolkit/gtk/device_pictures.h"
#include "toolkit/gtk/gtk_backend.h"
#include "toolkit/window.h"

#include <glib.h>
#include <gtkmm/window.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zeph::gtk {

class WindowPeer final : public ControlPeer {
public:
    WindowPeer(Window&, const WebOptions&);
    ~WindowPeer() override;
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    Window& model() const { return m_model; }
    Gtk::Window& gtk_window() { return m_window; }

    void property_changed(Property) override;
    // Builds every control that shows, then shows the window.
    void show(Gtk::Window* owner);
    // Destroy was requested: hide, and end a modal loop of this window.
    void hide();
    // Runs a nested main loop until the window is destroyed.
    void run_modal();

    // Puts the widget of `control` where the model says, and again every control that lies
    // on it: those inside a page or group box move with their layout, the others by hand.
    void place(Control& control);

private:
    // True when `control` lies on a page that is not the current one, counting page `page` of
    // `opening` as current (it is about to be).
    static bool off_screen(const Control& control, const PageControl* opening = nullptr, int page = -1);
    void build(Control& control);
    void build_where(const PageControl* opening, int page);
    static gboolean build_in_idle(gpointer self);
    void place_one(Control& control);
    void paint_background(const Cairo::RefPtr<Cairo::Context>&, int width, int height);
    void apply_shape();
    bool on_configure(GdkEventConfigure*);
    bool on_key_press(GdkEventKey*);
    void on_active_changed();
    void watch_history_buttons();
    static void on_history_button(GtkGestureMultiPress*, gint presses, gdouble x, gdouble y, gpointer self);

    Window& m_model;
    WebOptions m_options;
    Gtk::Window m_window;
    AbsoluteLayout m_root;
    // Made at the first paint for the window's scale, again when the picture or the scale changes.
    DevicePicture m_background;
    int m_background_scale = 0;
    std::vector<std::unique_ptr<WidgetPeer>> m_peers;
    std::map<const Control*, WidgetPeer*> m_peer_of;
    std::map<const WidgetPeer*, AbsoluteLayout*> m_layout_of;
    // Web views made ahead of their turn, not placed yet.
    std::map<const Control*, std::unique_ptr<WidgetPeer>> m_early;
    // In declaration order, so that parents come before their children.
    std::vector<Control*> m_unbuilt;
    std::vector<sigc::connection> m_page_watches;
    guint m_idle_build = 0;
    bool m_building = false;
    GMainLoop* m_modal_loop = nullptr;
    std::optional<std::pair<int, int>> m_reported_size;
    bool m_active = false;
    GtkGesture* m_history_buttons = nullptr;
};

} // namespace zeph::gtk
