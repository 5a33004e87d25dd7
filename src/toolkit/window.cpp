/*
 * Keeps a window's state, owns its controls and carries input from the backend to the window's
 * handlers. Setters store a value and report it through changed(), while user_resize(),
 * user_move() and user_full_screen() record what has already happened on screen without sending it
 * back. Handlers run inside an EventScope, whose depth count lets a window be destroyed from its
 * own handler: collection is scheduled when the outermost scope ends.
 */
#include "toolkit/window.h"

#include "toolkit/desktop.h"

#include <cstdio>
#include <cstdlib>

namespace zeph {

Window::Window(Desktop& desktop, std::string name)
    : Control(this, ControlKind::Window, std::move(name), nullptr, -1)
    , m_desktop(desktop)
{
}

// Controls go in reverse order of adoption, so one adopted after its parent is freed before it.
Window::~Window()
{
    // Controls may refer to their parents while they go; free children first.
    while (!m_controls.empty())
        m_controls.pop_back();
}

// Not compared with the old picture: setting the same one again still reports a change.
void Window::set_background(const std::string& picture)
{
    m_background = picture;
    changed(Property::Picture);
}

void Window::set_icon(const std::string& icon)
{
    m_icon = icon;
    changed(Property::Icon);
}

void Window::set_background_colour(int colour)
{
    if (m_background_colour == colour)
        return;
    m_background_colour = colour;
    changed(Property::BackgroundColour);
}

void Window::set_min_size(int width, int height)
{
    if (m_min_width == width && m_min_height == height)
        return;
    m_min_width = width;
    m_min_height = height;
    changed(Property::MinSize);
}

void Window::set_full_screen(bool full_screen)
{
    if (m_full_screen == full_screen)
        return;
    m_full_screen = full_screen;
    changed(Property::FullScreen);
}

// Already so on screen: nothing to tell the backend.
void Window::user_full_screen(bool full_screen) { m_full_screen = full_screen; }

void Window::set_screen_position(int left, int top)
{
    if (this->left() == left && this->top() == top)
        return;
    set_rect({ left, top, width(), height() });
    changed(Property::ScreenPosition);
}

void Window::set_shape(const std::string& picture, int transparent_rgb)
{
    m_shape = picture;
    m_shape_colour = transparent_rgb;
    changed(Property::Shape);
}

// The object still exists after this. From here on resize, focus, deactivate, close and shortcut
// input is ignored, and pointers obtained from life() expire.
void Window::mark_destroyed()
{
    m_destroyed = true;
    m_life.reset();
}

// A linear search in order of adoption: with duplicate names the first one adopted is found.
Control* Window::find(const std::string& name) const
{
    for (const auto& control : m_controls) {
        if (control->name() == name)
            return control.get();
    }
    return nullptr;
}

void Window::adopt(std::unique_ptr<Control> control) { m_controls.push_back(std::move(control)); }

void Window::user_resize(int width, int height)
{
    if (m_destroyed)
        return;
    EventScope scope(*this);
    Rect rect = this->rect();
    rect.width = width;
    rect.height = height;
    // The size comes from the window system: mirror it without asking the backend to resize.
    ControlPeer* peer = this->peer();
    set_peer(nullptr);
    set_rect(rect);
    // The peer must be back before the handler runs, or changes that the handler makes to this
    // window would not reach the backend.
    set_peer(peer);
    if (on_size_changed)
        on_size_changed();
}

void Window::user_focus()
{
    if (m_destroyed)
        return;
    EventScope scope(*this);
    if (on_got_focus)
        on_got_focus();
}

void Window::user_deactivate()
{
    if (m_destroyed)
        return;
    EventScope scope(*this);
    if (on_deactivated)
        on_deactivated();
}

// No handler is told of a move, so no EventScope is opened.
void Window::user_move(int left, int top)
{
    ControlPeer* peer = this->peer();
    set_peer(nullptr);
    set_rect({ left, top, width(), height() });
    set_peer(peer);
}

void Window::user_close()
{
    if (!m_destroyed)
        m_desktop.destroy_window(*this);
}

bool Window::user_shortcut(const KeyChord& chord)
{
    // False means the key was not used, which is also the answer when no shortcut handler is set.
    if (m_destroyed || !on_shortcut)
        return false;
    EventScope scope(*this);
    return on_shortcut(chord);
}

EventScope::EventScope(Window& window)
    : m_window(window)
{
    ++m_window.m_handler_depth;
    m_window.desktop().event_entered();
}

EventScope::~EventScope()
{
    // With one event delivered inside another the depth runs 1, 2, 1, 0, and a window destroyed at
    // depth 2 is scheduled only at 0. The window is still used on the next line, so collection
    // must not happen inside this call.
    if (--m_window.m_handler_depth == 0 && m_window.destroyed())
        m_window.desktop().schedule_collect();
    m_window.desktop().event_left();
}

void control_lookup_failed(const Window& window, const std::string& name)
{
    std::fprintf(stderr, "control %s of window %s is missing or of another kind\n", name.c_str(),
        window.name().c_str());
    std::abort();
}

} // namespace zeph
