#pragma once

// The retained control model that every handler is written against. Start reading at Desktop
// (desktop.h): it loads windows from their declarations and owns them.

#include <functional>
#include <string>
#include <vector>

namespace zeph {

class Window;
class ControlPeer;

enum class ControlKind {
    Window,
    EditBox,
    PictureBox,
    SuperButton,
    Label,
    ComboBox,
    CheckBox,
    PageControl,
    Splitter,
    GroupBox,
    PictureButton,
    HtmlView,
};

// What changed on a control; the backend mirrors exactly that property.
enum class Property {
    Geometry,
    Visible,
    Disabled,
    Caption,
    Content,
    Picture,
    Checked,
    Tooltip,
    AccessibleName,
    CurrentItem,
    Items,
    CurrentPage,
    PageHidden,
    PageCaption,
    BackgroundColour,
    Shape,
    ScreenPosition,
    Progress,
    Font, // family, size, weight and text colour
    Password,
    Framed,
    Alignment, // a label's centring and wrapping
    TabsVisible,
    Icon,
    MinSize,
    FullScreen,
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// Implemented by a backend for each control it shows; the model calls it after every change.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void property_changed(Property) = 0;
};

class Control {
public:
    Control(Window* window, ControlKind kind, std::string name, Control* parent, int page);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return m_name; }
    ControlKind kind() const { return m_kind; }
    Window& window() const { return *m_window; }
    Control* parent() const { return m_parent; }
    // The page of the parent page control that holds this control, or -1.
    int page() const { return m_page; }

    int left() const { return m_rect.left; }
    int top() const { return m_rect.top; }
    int width() const { return m_rect.width; }
    int height() const { return m_rect.height; }
    const Rect& rect() const { return m_rect; }
    void set_left(int);
    void set_top(int);
    void set_width(int);
    void set_height(int);
    void set_rect(const Rect&);

    bool visible() const { return m_visible; }
    void set_visible(bool);
    bool disabled() const { return m_disabled; }
    void set_disabled(bool);

    // Caption of buttons, labels and windows; edit boxes keep their text in content().
    const std::string& caption() const { return m_caption; }
    void set_caption(const std::string&);
    const std::string& tooltip() const { return m_tooltip; }
    void set_tooltip(const std::string&);
    // What assistive tools read out when the caption alone would not say what a sighted user
    // sees (a badge beside it, say); empty: the backend's own choice from caption and tooltip.
    const std::string& accessible_name() const { return m_accessible_name; }
    void set_accessible_name(const std::string&);
    // Font family as declared ("微软雅黑", "宋体"); the backend maps it.
    const std::string& font() const { return m_font; }
    void set_font(const std::string&);
    int font_size() const { return m_font_size; }
    void set_font_size(int);
    bool bold() const { return m_bold; }
    void set_bold(bool);
    // Text colour as 0xRRGGBB, or -1 for the theme's.
    int text_colour() const { return m_text_colour; }
    void set_text_colour(int);

    void set_peer(ControlPeer* peer) { m_peer = peer; }
    ControlPeer* peer() const { return m_peer; }

    // True when this control and all its ancestors are visible and, for controls on a page,
    // that page is the current one.
    bool shown() const;

protected:
    void changed(Property);

private:
    Window* m_window;
    ControlKind m_kind;
    std::string m_name;
    Control* m_parent;
    int m_page;
    Rect m_rect;
    bool m_visible = true;
    bool m_disabled = false;
    std::string m_caption;
    std::string m_tooltip;
    std::string m_accessible_name;
    std::string m_font;
    int m_font_size = 0;
    bool m_bold = false;
    int m_text_colour = -1;
    ControlPeer* m_peer = nullptr;
};

} // namespace zeph
