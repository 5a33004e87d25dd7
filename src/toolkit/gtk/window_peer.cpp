/*
 * Mirrors a Window model in a GTK window: property changes flow from the model to GTK, while
 * moves, sizes, focus, shortcuts and close requests flow back. Widgets are built in stages to show
 * the window early: web views in the constructor, controls on visible pages in show(), the others
 * in idle slices or when their notebook page opens. A control waits in m_unbuilt until build()
 * takes it, and place_one() then finds the layout that holds it. A modal window runs a nested main
 * loop, which hiding or destroying the window ends.
 */
#include "toolkit/gtk/window_peer.h"

#include "toolkit/gtk/key_codes.h"
#include "toolkit/gtk/start_watch.h"
#include "toolkit/gtk/widget_style.h"
#include "toolkit/gtk/window_shape.h"
#include "toolkit/start_marks.h"

#include <gdkmm/general.h>
#include <gtk/gtk.h>
#include <gtkmm/notebook.h>

#include <algorithm>

namespace zeph::gtk {

namespace {

// X11 numbers the side buttons of a mouse 8 (back) and 9 (forward).
constexpr guint mouse_back_button = 8;
constexpr guint mouse_forward_button = 9;

// Strict: a control is not its own ancestor, so place() does not place the same control twice.
bool is_ancestor(const Control& ancestor, const Control& control)
{
    for (const Control* c = control.parent(); c; c = c->parent()) {
        if (c == &ancestor)
            return true;
    }
    return false;
}

} // namespace

WindowPeer::WindowPeer(Window& window, const WebOptions& options)
    : m_model(window)
    , m_options(options)
{
    m_window.set_title(window.caption());
    set_accessible_id(m_window, window.name());
    property_changed(Property::Icon);
    switch (window.frame()) {
    case Frame::Resizable:
        m_window.set_default_size(window.width(), window.height());
        property_changed(Property::MinSize);
        break;
    case Frame::Fixed:
        m_window.set_resizable(false);
        // A window that cannot be resized takes its size from its content's request, so the size
        // is set on the root layout and not as a default size.
        m_root.set_request(window.width(), window.height());
        break;
    case Frame::None:
        // A popup placed by code: no title bar, no task bar entry.
        m_window.set_decorated(false);
        m_window.set_resizable(false);
        m_window.set_skip_taskbar_hint(true);
        m_window.set_skip_pager_hint(true);
        m_root.set_request(window.width(), window.height());
        break;
    }
    m_window.move(window.left(), window.top());
    m_root.paint_background
        = [this](const auto& cr, int width, int height) { paint_background(cr, width, height); };
    m_window.add(m_root);
    m_root.show();

    for (const auto& control : window.controls()) {
        // Web views are listed here as well; build() later takes their early peer instead of
        // making a second one.
        m_unbuilt.push_back(control.get());
        if (control->kind() != ControlKind::HtmlView)
            continue;
        if (auto peer = make_peer(*this, *control, m_options)) {
            start_marks::mark("web context made");
            watch_first_load(peer->outer().gobj());
            m_early[control.get()] = std::move(peer);
        }
    }
    window.set_peer(this);
    apply_shape();
    watch_mapping(GTK_WIDGET(m_window.gobj()));

    // Returning true keeps GTK from destroying the window, which leaves the model to decide what a
    // close request does.
    m_window.signal_delete_event().connect([this](GdkEventAny*) {
        m_model.user_close();
        return true;
    });
    // The false here and on the next line puts our handlers ahead of GTK's own, so a shortcut is
    // seen before the focused widget gets the key.
    m_window.signal_configure_event().connect(sigc::mem_fun(*this, &WindowPeer::on_configure), false);
    m_window.signal_key_press_event().connect(sigc::mem_fun(*this, &WindowPeer::on_key_press), false);
    m_window.property_is_active().signal_changed().connect(
        sigc::mem_fun(*this, &WindowPeer::on_active_changed));
    m_window.signal_window_state_event().connect([this](GdkEventWindowState* event) {
        // State events also come for focus, maximising and the like; the mask lets through just
        // those where full screen changed.
        if (event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
            m_model.user_full_screen(event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN);
        return false;
    });
    watch_history_buttons();
}

// The mouse's back and forward buttons, wherever the pointer is: seen in the capture phase,
// before the web view or a control under the pointer takes the press.
void WindowPeer::watch_history_buttons()
{
    m_history_buttons = gtk_gesture_multi_press_new(GTK_WIDGET(m_window.gobj()));
    // Button 0 listens to all buttons, since one gesture has to serve both side buttons;
    // on_history_button sorts them out.
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(m_history_buttons), 0);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(m_history_buttons), GTK_PHASE_CAPTURE);
    g_signal_connect(m_history_buttons, "pressed", G_CALLBACK(on_history_button), this);
}

void WindowPeer::on_history_button(GtkGestureMultiPress* gesture, gint, gdouble, gdouble, gpointer data)
{
    auto* self = static_cast<WindowPeer*>(data);
    const char* key = nullptr;
    switch (gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture))) {
    case mouse_back_button:
        key = "back";
        break;
    case mouse_forward_button:
        key = "forward";
        break;
    default:
        // Denying the sequence lets the press go on to the widget under the pointer, so ordinary
        // clicks still work.
        gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_DENIED);
        return;
    }
    // The press is swallowed when the model used the shortcut, and passed on otherwise.
    if (self->m_model.user_shortcut({ .key = key }))
        gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
    else
        gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_DENIED);
}

WindowPeer::~WindowPeer()
{
    g_signal_handlers_disconnect_by_data(m_history_buttons, this);
    g_object_unref(m_history_buttons);
    // A pending idle build would otherwise run with a pointer to a freed peer.
    if (m_idle_build)
        g_source_remove(m_idle_build);
    // These handlers capture this, so they go while their notebooks are still alive; the loop
    // below frees the widgets.
    for (auto& watch : m_page_watches)
        watch.disconnect();
    if (m_modal_loop) {
        g_main_loop_quit(m_modal_loop);
        g_main_loop_unref(m_modal_loop);
    }
    m_model.set_peer(nullptr);
    // Peers go in the reverse of their building order. Each control loses its pointer, and the
    // layout forgets the widget, before the peer is freed.
    for (auto it = m_peers.rbegin(); it != m_peers.rend(); ++it) {
        WidgetPeer& peer = **it;
        peer.control().set_peer(nullptr);
        if (AbsoluteLayout* layout = m_layout_of[&peer])
            layout->forget(peer.outer());
        it->reset();
    }
}

void WindowPeer::property_changed(Property property)
{
    switch (property) {
    case Property::Caption:
        m_window.set_title(m_model.caption());
        break;
    case Property::Geometry: {
        // For the other frames the root's request is the window's size; for a resizable one it is
        // the minimum size, which must not change here.
        if (m_model.frame() != Frame::Resizable)
            m_root.set_request(m_model.width(), m_model.height());
        int width = 0, height = 0;
        m_window.get_size(width, height);
        // When the window already has the model's size, as after a drag it reported itself,
        // nothing is asked for.
        if (width != m_model.width() || height != m_model.height()) {
            // GTK refuses a width or height below 1.
            const int new_width = std::max(1, m_model.width()), new_height = std::max(1, m_model.height());
            m_window.resize(new_width, new_height);
            // GTK asks the window system only when the size differs from the one it asked for
            // last; a size that came from outside since (a drag) would stay. Ask it directly.
            if (auto window = m_window.get_window())
                window->resize(new_width, new_height);
        }
        break;
    }
    case Property::ScreenPosition:
        m_window.move(m_model.left(), m_model.top());
        break;
    case Property::Picture:
        // Dropping the cached surface makes the next draw build it from the new picture.
        m_background = {};
        m_root.queue_draw();
        break;
    case Property::Shape:
        apply_shape();
        break;
    case Property::Icon:
        if (auto icon = pixbuf_from_bytes(m_model.icon()))
            m_window.set_icon(icon);
        else
            gtk_window_set_icon(m_window.gobj(), nullptr);
        break;
    case Property::BackgroundColour:
        m_root.queue_draw();
        break;
    case Property::FullScreen:
        if (m_model.full_screen())
            m_window.fullscreen();
        else
            m_window.unfullscreen();
        break;
    case Property::MinSize:
        if (m_model.frame() == Frame::Resizable)
            m_root.set_request(m_model.min_width(), m_model.min_height());
        break;
    default:
        break;
    }
}

// Walks up from the control and checks each page control on the way. A control on page 2 while
// page 0 is current is off screen, unless that page control is the one opening, at page 2. With
// nested page controls every level has to pass. A negative page number means the child belongs to
// no single page and is skipped.
bool WindowPeer::off_screen(const Control& control, const PageControl* opening, int page)
{
    for (const Control* c = &control; c->parent(); c = c->parent()) {
        auto* pages = dynamic_cast<const PageControl*>(c->parent());
        if (!pages || c->page() < 0 || c->page() == pages->current_page())
            continue;
        if (pages != opening || c->page() != page)
            return true;
    }
    return false;
}

void WindowPeer::build(Control& control)
{
    // Taken off the list before anything can fail, so a control that gets no peer is not tried
    // again and build_in_idle comes to an end.
    std::erase(m_unbuilt, &control);
    std::unique_ptr<WidgetPeer> peer;
    if (auto early = m_early.find(&control); early != m_early.end()) {
        peer = std::move(early->second);
        m_early.erase(early);
    } else {
        peer = make_peer(*this, control, m_options);
    }
    if (!peer)
        return;
    // Placing and filling widgets can make a notebook switch pages by itself; the flag keeps that
    // from starting another build inside this one.
    m_building = true;
    // place_one looks the peer up in this map, so the entry has to come first.
    m_peer_of[&control] = peer.get();
    place_one(control);
    peer->sync_all();
    control.set_peer(peer.get());
    m_building = false;
    if (auto* notebook = dynamic_cast<Gtk::Notebook*>(&peer->outer())) {
        // The cast is unchecked: a peer whose outer widget is a notebook must belong to a
        // PageControl.
        const auto* pages = static_cast<const PageControl*>(&control);
        // Runs before GTK maps the page, so that it shows complete.
        m_page_watches.push_back(
            notebook->signal_switch_page().connect([this, pages](Gtk::Widget*, guint page) {
                if (!m_building)
                    build_where(pages, static_cast<int>(page));
            }));
    }
    m_peers.push_back(std::move(peer));
}

void WindowPeer::build_where(const PageControl* opening, int page)
{
    // Goes through a copy, because build() erases from m_unbuilt.
    for (Control* control : std::vector<Control*>(m_unbuilt)) {
        if (!off_screen(*control, opening, page))
            build(*control);
    }
}

gboolean WindowPeer::build_in_idle(gpointer data)
{
    // Short slices: the page loading meanwhile, and the user, wait for no more than one.
    constexpr gint64 slice_us = 3000;
    auto* self = static_cast<WindowPeer*>(data);
    const gint64 start = g_get_monotonic_time();
    // Time is checked between controls, not within one: a control that takes 10 ms is finished,
    // and the slice ends after it.
    while (!self->m_unbuilt.empty() && g_get_monotonic_time() - start < slice_us)
        self->build(*self->m_unbuilt.front());
    if (!self->m_unbuilt.empty())
        return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE ends the source, so its id is cleared for the destructor, which
    // would otherwise remove a source that is gone.
    self->m_idle_build = 0;
    start_marks::mark("every control built");
    return G_SOURCE_REMOVE;
}

void WindowPeer::show(Gtk::Window* owner)
{
    // With no page control opening, just the pages that are current now count as visible.
    build_where(nullptr, -1);
    start_marks::mark("shown controls built");
    // Idle priority lies below GTK's redrawing, so the window can paint first. The id check keeps
    // a second show() from adding another source.
    if (!m_unbuilt.empty() && !m_idle_build)
        m_idle_build = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, build_in_idle, this, nullptr);
    if (m_model.modal()) {
        m_window.set_modal(true);
        if (owner && owner != &m_window) {
            m_window.set_transient_for(*owner);
            // Dialogs open over the middle of the window they belong to.
            int left = 0, top = 0, width = 0, height = 0;
            owner->get_position(left, top);
            owner->get_size(width, height);
            // An owner at 100 that is 800 wide puts a dialog of 300 at 100 + 250 = 350. A dialog
            // larger than its owner starts at the owner's edge instead of left of it or above it.
            m_window.move(left + std::max(0, (width - m_model.width()) / 2),
                top + std::max(0, (height - m_model.height()) / 2));
        }
    }
    m_window.show();
    m_window.present();
}

void WindowPeer::hide()
{
    m_window.hide();
    if (m_modal_loop && g_main_loop_is_running(m_modal_loop))
        g_main_loop_quit(m_modal_loop);
}

// Blocks the caller while events go on being handled, until hide() or the destructor quits the
// loop. A window destroyed beforehand returns at once, since nothing would be left to quit it.
void WindowPeer::run_modal()
{
    if (m_model.destroyed())
        return;
    // The peer keeps a reference of its own: it may be freed before this returns.
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    m_modal_loop = g_main_loop_ref(loop);
    // After this line nothing but the local pointer may be touched.
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

// Descendants are placed again too, because those carried by a parent without a layout take their
// position and visibility from it.
void WindowPeer::place(Control& control)
{
    place_one(control);
    for (const auto& other : m_model.controls()) {
        if (is_ancestor(control, *other))
            place_one(*other);
    }
}

void WindowPeer::place_one(Control& control)
{
    auto found = m_peer_of.find(&control);
    // Not built yet: build() places the control when its turn comes.
    if (found == m_peer_of.end())
        return;
    WidgetPeer& peer = *found->second;
    AbsoluteLayout* layout = &m_root;
    int dx = 0, dy = 0;
    bool carriers_visible = true;
    const Control* child = &control;
    // Climbs to the nearest ancestor with a layout, or to the window's root, adding up the offsets
    // of the parents passed. A button at (10, 5) in a picture box at (100, 50) lands at (110, 55).
    // The page asked for is that of the direct child on the path, not of the control itself.
    for (Control* parent = control.parent(); parent; parent = parent->parent()) {
        auto parent_peer = m_peer_of.find(parent);
        AbsoluteLayout* inner
            = parent_peer == m_peer_of.end() ? nullptr : parent_peer->second->inner_layout(child->page());
        if (inner) {
            layout = inner;
            break;
        }
        // A parent without a layout of its own (a picture box) carries its children by hand.
        dx += parent->left();
        dy += parent->top();
        carriers_visible = carriers_visible && parent->visible();
        child = parent;
    }
    layout->place(
        peer.outer(), { control.left() + dx, control.top() + dy, control.width(), control.height() });
    // Kept for the destructor, which has to tell this layout to forget the widget.
    m_layout_of[&peer] = layout;
    // A hidden picture box does not hide its children by itself, as their widgets are not inside
    // its own; this does it.
    peer.outer().set_visible(control.visible() && carriers_visible);
}

void WindowPeer::paint_background(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height)
{
    // A negative colour means none is set. Otherwise each byte becomes a fraction: 0x336699 gives
    // 0.2, 0.4 and 0.6.
    if (int colour = m_model.background_colour(); colour >= 0) {
        cr->set_source_rgb(
            ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
        cr->rectangle(0, 0, width, height);
        cr->fill();
    }
    const int scale = m_window.get_scale_factor();
    // The surface is made for one scale factor, so a move to a screen with another one makes it
    // again.
    if (!m_background.surface || m_background_scale != scale) {
        int picture_width = 0, picture_height = 0;
        fitted_size(pixbuf_from_bytes(m_model.background()), 0, 0, picture_width, picture_height);
        m_background = device_picture(m_model.background(), picture_width, picture_height, scale);
        m_background_scale = scale;
    }
    if (m_background.surface) {
        cr->set_source(m_background.surface, 0, 0);
        cr->paint();
    }
}

void WindowPeer::apply_shape()
{
    auto picture = pixbuf_from_bytes(m_model.shape());
    GtkWidget* window = GTK_WIDGET(m_window.gobj());
    if (!picture) {
        // A null region gives the window back its full rectangle, for drawing and for the pointer.
        gtk_widget_shape_combine_region(window, nullptr);
        gtk_widget_input_shape_combine_region(window, nullptr);
        return;
    }
    cairo_region_t* region = shape_region(picture, m_model.shape_transparent_colour());
    // The first region cuts what is seen, the second what takes the pointer, so clicks on the
    // cut-away parts reach what lies behind. GTK keeps copies, so ours is destroyed afterwards.
    gtk_widget_shape_combine_region(window, region);
    gtk_widget_input_shape_combine_region(window, region);
    cairo_region_destroy(region);
}

bool WindowPeer::on_configure(GdkEventConfigure* event)
{
    // Handlers place popups from the window's outer edges, where a window manager draws its
    // frame; without one they are the client area's.
    int left = event->x, top = event->y;
    if (auto window = m_window.get_window()) {
        Gdk::Rectangle frame;
        window->get_frame_extents(frame);
        left = frame.get_x();
        top = frame.get_y();
    }
    if (left != m_model.left() || top != m_model.top())
        m_model.user_move(left, top);
    std::pair<int, int> size { event->width, event->height };
    // Configure events come for moves as well, so a size is reported once, when it differs from
    // the last one reported.
    if (m_reported_size != size) {
        m_reported_size = size;
        m_model.user_resize(size.first, size.second);
    }
    // Returning false lets GTK's own handling follow, which lays out the content at the new size.
    return false;
}

bool WindowPeer::on_key_press(GdkEventKey* event)
{
    // A modifier alone is no shortcut, and while an input method is composing text its keys must
    // reach the focused widget.
    if (event->is_modifier
        || is_composing(m_window.get_focus() ? GTK_WIDGET(m_window.get_focus()->gobj()) : nullptr))
        return false;
    return m_model.user_shortcut(key_chord(*event));
}

void WindowPeer::on_active_changed()
{
    bool active = m_window.is_active();
    // Notifications that leave the state as it was are dropped, so the model hears of each change
    // once.
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        m_model.user_focus();
    else
        m_model.user_deactivate();
}

} // namespace zeph::gtk
