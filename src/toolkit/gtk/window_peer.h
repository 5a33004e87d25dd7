#pragma once

// The widgets of one window: a Gtk::Window holding an absolute layout with one peer per control,
// in declaration order (later controls on top).

#include "toolkit/gtk/absolute_layout.h"
#include "toolkit/gtk/control_peers.h"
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
    void show(Gtk::Window* owner);
    // Destroy was requested: hide, and end a modal loop of this window.
    void hide();
    // Runs a nested main loop until the window is destroyed.
    void run_modal();

    // Puts the widget of `control` where the model says, and again every control that lies
    // on it: those inside a page or group box move with their layout, the others by hand.
    void place(Control& control);

private:
    void place_one(Control& control);
    void paint_background(const Cairo::RefPtr<Cairo::Context>&, int width, int height);
    void apply_shape();
    bool on_configure(GdkEventConfigure*);
    bool on_key_press(GdkEventKey*);
    void on_active_changed();

    Window& m_model;
    Gtk::Window m_window;
    AbsoluteLayout m_root;
    Glib::RefPtr<Gdk::Pixbuf> m_background;
    std::vector<std::unique_ptr<WidgetPeer>> m_peers;
    std::map<const Control*, WidgetPeer*> m_peer_of;
    std::map<const WidgetPeer*, AbsoluteLayout*> m_layout_of;
    GMainLoop* m_modal_loop = nullptr;
    std::optional<std::pair<int, int>> m_reported_size;
    bool m_active = false;
};

} // namespace zeph::gtk
