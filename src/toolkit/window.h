#pragma once

#include "toolkit/badge.h"
#include "toolkit/control.h"
#include "toolkit/control_name.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zeph {

class Desktop;

enum class Frame {
    Resizable,
    Fixed,
    None, // borderless popup placed by code
};

// A key with its modifiers, as the window sees it before the focused control does. `key` is
// the key's name in lower case: "f5", "escape", "left", "home", "l", "f", "plus", "minus", "0".
// The mouse's back and forward buttons come as "back" and "forward", as those keys would.
struct KeyChord {
    std::string key;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool operator==(const KeyChord&) const = default;
};

// A loaded window: the root control. Its left and top are its screen position, its width and
// height its outer size as the backend reports it.
class Window final : public Control {
public:
    Window(Desktop& desktop, std::string name);
    ~Window() override;

    Desktop& desktop() const { return m_desktop; }

    // The frame and the modality are chosen as the window is loaded; the backend makes the
    // window system's window from them once.
    Frame frame() const { return m_frame; }
    void set_frame(Badge<Desktop>, Frame frame) { m_frame = frame; }
    bool modal() const { return m_modal; }
    void set_modal(Badge<Desktop>, bool modal) { m_modal = modal; }
    // Window icon and background picture (whole PNG files).
    const std::string& icon() const { return m_icon; }
    void set_icon(const std::string&);
    const std::string& background() const { return m_background; }
    void set_background(const std::string&);
    // 0xRRGGBB, -1 for the theme's.
    int background_colour() const { return m_background_colour; }
    void set_background_colour(int);
    int min_width() const { return m_min_width; }
    int min_height() const { return m_min_height; }
    void set_min_size(int width, int height);
    // The whole screen, without the frame; the window manager may refuse or end it.
    bool full_screen() const { return m_full_screen; }
    void set_full_screen(bool);

    void set_screen_position(int left, int top);
    // Outline mask: pixels of `picture` equal to `transparent_rgb` are cut away.
    void set_shape(const std::string& picture, int transparent_rgb);
    const std::string& shape() const { return m_shape; }
    int shape_transparent_colour() const { return m_shape_colour; }

    template <typename T> T& get(const std::string& name) const;
    template <typename T> T& get(ControlName<T> name) const { return get<T>(name.name()); }
    template <typename T> T& get(const RowName<T>& name) const { return get<T>(name.name()); }
    // Asking for a named control as another kind than it was named with.
    template <typename T, typename Named>
    requires(!std::is_base_of_v<T, Named>) T& get(ControlName<Named>) const = delete;
    template <typename T, typename Named>
    requires(!std::is_base_of_v<T, Named>) T& get(const RowName<Named>&) const = delete;
    Control* find(const std::string& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    void adopt(std::unique_ptr<Control>);

    bool destroyed() const { return m_destroyed; }
    void mark_destroyed();
    // Expires as the window is destroyed, before it is deleted: what answers late holds it.
    std::weak_ptr<const void> life() const { return m_life; }
    int handler_depth() const { return m_handler_depth; }

    std::function<void()> on_created;
    std::function<void()> on_size_changed;
    std::function<void()> on_deactivated;
    std::function<void()> on_got_focus;
    // Window-wide keyboard shortcuts; true when the key was used (the control then never sees it).
    std::function<bool(const KeyChord&)> on_shortcut;

    // Backend and test input.
    void user_resize(int width, int height);
    void user_focus();
    void user_deactivate();
    void user_move(int left, int top);
    // The title bar's close button: destroys the window.
    void user_close();
    bool user_shortcut(const KeyChord&);
    // The window manager entered or left full screen.
    void user_full_screen(bool);

private:
    friend class EventScope;
    Desktop& m_desktop;
    Frame m_frame = Frame::Fixed;
    bool m_modal = false;
    std::string m_icon;
    std::string m_background;
    int m_background_colour = -1;
    int m_min_width = 0;
    int m_min_height = 0;
    bool m_full_screen = false;
    std::string m_shape;
    int m_shape_colour = 0;
    bool m_destroyed = false;
    std::shared_ptr<const void> m_life = std::make_shared<char>();
    int m_handler_depth = 0;
    std::vector<std::unique_ptr<Control>> m_controls;
};

// Marks a handler of `window` as running, so that a destroy requested meanwhile waits until the
// stack has unwound. Every event is delivered inside one.
class EventScope {
public:
    explicit EventScope(Window& window);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    Window& m_window;
};

// Aborts with the window and control name when the control is missing or of another kind:
// declarations are checked when the window loads, so this is a programming error.
[[noreturn]] void control_lookup_failed(const Window&, const std::string& name);

template <typename T> T& Window::get(const std::string& name) const
{
    if (auto* control = dynamic_cast<T*>(find(name)))
        return *control;
    control_lookup_failed(*this, name);
}

} // namespace zeph
