#pragma once

// One peer per control: it owns the control's widgets, copies the model into them when a
// property changes and turns the widgets' signals into the model's user input.

#include "toolkit/control.h"
#include "toolkit/gtk/absolute_layout.h"
#include "toolkit/gtk/gtk_backend.h"

#include <gtkmm/widget.h>
#include <sigc++/trackable.h>

#include <functional>
#include <memory>
#include <vector>

namespace zeph::gtk {

class WindowPeer;

// Trackable so that work queued for the main loop is dropped with the peer.
class WidgetPeer : public ControlPeer, public sigc::trackable {
public:
    WidgetPeer(WindowPeer& window, Control& control);
    ~WidgetPeer() override = default;

    Control& control() const { return m_control; }
    // The widget that is placed in the parent's layout.
    virtual Gtk::Widget& outer() = 0;
    // The widget that carries the control's name for assistive tools.
    virtual Gtk::Widget& named() { return outer(); }
    // Where controls declared inside this one go (a page of a page control, a group box).
    virtual AbsoluteLayout* inner_layout(int page)
    {
        (void)page;
        return nullptr;
    }

    void property_changed(Property) final;
    // Copies every property into the widgets; called once the window's widgets all exist.
    void sync_all();

protected:
    // Copies one kind-specific property into the widgets.
    virtual void refresh(Property) { }
    // What refresh() handles beyond the property table's notices for the kind, for sync_all().
    virtual std::vector<Property> unlisted_properties() const { return {}; }

    // Applies the control's font and text colour to `widget` (CSS node `node`), now and whenever
    // they change.
    void style_text(Gtk::Widget& widget, const char* node);

    // Runs a click's handler from the main loop once the click's signal has returned: an
    // assistive tool that pressed the control waits for that return, and a handler that opens
    // a modal window or a message box would otherwise hold it until it closes. It still runs
    // before any later input, and not at all if the peer is gone by then.
    void after_click(std::function<void()> handler);

    // While the model is being copied into the widgets, their signals are not user input.
    class Syncing {
    public:
        explicit Syncing(WidgetPeer& peer)
            : m_peer(peer)
        {
            ++m_peer.m_syncing;
        }
        ~Syncing() { --m_peer.m_syncing; }
        Syncing(const Syncing&) = delete;
        Syncing& operator=(const Syncing&) = delete;

    private:
        WidgetPeer& m_peer;
    };
    bool syncing() const { return m_syncing > 0; }

    WindowPeer& m_window;
    Control& m_control;

private:
    int m_syncing = 0;
    Gtk::Widget* m_text_widget = nullptr;
    const char* m_text_node = nullptr;
};

std::unique_ptr<WidgetPeer> make_peer(WindowPeer& window, Control& control, const WebOptions& options);

} // namespace zeph::gtk
