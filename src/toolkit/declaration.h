#pragma once

// Windows are declared as data: one ControlDecl per control, in design order, with the texts and
// geometry as built. Each builder is named after the model property it sets (the setter without
// its set_), for example
//
//     decl.add(button("后退", 82, 30, 32,
//     32).picture("nav/back.png").tooltip("后退").style(ButtonStyle::Flat));
//
// Pictures are named by resource path (resources/) and loaded when the window is built.

#include "toolkit/controls.h"
#include "toolkit/window.h"

#include <functional>
#include <string>
#include <vector>

namespace zeph {

class Desktop;

class ControlDecl {
public:
    ControlDecl(ControlKind kind, std::string name, Rect rect);

    ControlDecl& in(const std::string& parent_name, int page_index = -1);
    ControlDecl& caption(const std::string&);
    // The text of an edit box.
    ControlDecl& content(const std::string&);
    ControlDecl& tooltip(const std::string&);
    ControlDecl& picture(const std::string& resource);
    ControlDecl& checked_picture(const std::string& resource);
    ControlDecl& visible(bool);
    ControlDecl& disabled(bool = true);
    ControlDecl& checked(bool = true);
    ControlDecl& style(ButtonStyle);
    ControlDecl& password(bool = true);
    ControlDecl& multiline(bool = true);
    ControlDecl& framed(bool);
    ControlDecl& selects_all_on_click(bool = true);
    ControlDecl& centred(bool = true);
    ControlDecl& max_bytes(int);
    ControlDecl& filter(EditFilter);
    ControlDecl& items(std::vector<std::string>);
    ControlDecl& current_item(int);
    ControlDecl& page_captions(std::vector<std::string>);
    ControlDecl& current_page(int);
    ControlDecl& tabs_visible(bool);
    ControlDecl& background_colour(int rgb);
    ControlDecl& text_colour(int rgb);
    ControlDecl& font(const std::string& family);
    ControlDecl& font_size(int);
    ControlDecl& bold(bool = true);
    ControlDecl& start_address(const std::string&);

private:
    friend class Desktop;
    ControlKind m_kind;
    std::string m_name;
    std::string m_parent; // empty: the window itself
    int m_page = -1; // page of the parent page control
    Rect m_rect;
    std::string m_caption;
    std::string m_content;
    std::string m_tooltip;
    std::string m_picture; // resource path
    std::string m_checked_picture; // resource path, check-style buttons
    bool m_visible = true;
    bool m_disabled = false;
    bool m_checked = false;
    ButtonStyle m_style = ButtonStyle::Push;
    bool m_password = false;
    bool m_multiline = false;
    bool m_framed = true;
    bool m_selects_all_on_click = false;
    bool m_centred = false;
    int m_max_bytes = 0;
    EditFilter m_filter = EditFilter::None;
    std::vector<std::string> m_items; // combo items, or page captions of a page control
    int m_current = -1; // current combo item or page
    bool m_tabs_visible = true;
    int m_background_colour = -1;
    int m_text_colour = -1;
    std::string m_font;
    int m_font_size = 0;
    bool m_bold = false;
    std::string m_start_address; // HTML views
};

ControlDecl edit(const std::string& name, int left, int top, int width, int height);
ControlDecl picture_box(const std::string& name, int left, int top, int width, int height);
ControlDecl button(const std::string& name, int left, int top, int width, int height);
ControlDecl label(const std::string& name, int left, int top, int width, int height);
ControlDecl combo(const std::string& name, int left, int top, int width, int height);
ControlDecl check_box(const std::string& name, int left, int top, int width, int height);
ControlDecl pages(const std::string& name, int left, int top, int width, int height);
ControlDecl splitter(const std::string& name, int left, int top, int width, int height);
ControlDecl group(const std::string& name, int left, int top, int width, int height);
ControlDecl picture_button(const std::string& name, int left, int top, int width, int height);
ControlDecl html_view(const std::string& name, int left, int top, int width, int height);

// A window's header and its controls; window() starts one.
class WindowDecl {
public:
    WindowDecl(std::string name, int width, int height);

    const std::string& name() const { return m_name; }

    WindowDecl& caption(const std::string&);
    WindowDecl& frame(Frame);
    WindowDecl& icon(const std::string& resource);
    WindowDecl& background(const std::string& resource);
    WindowDecl& background_colour(int rgb);
    WindowDecl& min_size(int width, int height);

    void add(ControlDecl);
    void add(std::vector<ControlDecl>);

private:
    friend class Desktop;
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    std::string m_caption;
    Frame m_frame = Frame::Fixed;
    std::string m_icon; // resource path
    std::string m_background; // resource path
    int m_background_colour = -1;
    int m_min_width = 0;
    int m_min_height = 0;
    std::vector<ControlDecl> m_controls;
};

WindowDecl window(const std::string& name, int width, int height);

// How a window is made: its declaration, then the binding of its handlers once it is built.
struct WindowRecipe {
    std::function<WindowDecl()> declare;
    std::function<void(Window&)> bind;
};

} // namespace zeph
