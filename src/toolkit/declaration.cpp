/*
 * Builds the plain data that describes a window before any control exists. The free functions
 * start a declaration whose type fixes the control kind, chained calls fill it in, and WindowDecl
 * collects the results in the order they are added. Desktop, a friend of both declaration classes,
 * can read the private fields directly.
 */
#include "toolkit/declaration.h"

namespace zeph {

ControlDecl::ControlDecl(ControlKind kind, std::string name, Rect rect)
    : m_kind(kind)
    , m_name(std::move(name))
    , m_rect(rect)
{
}

ControlDecl& ControlDecl::in(const std::string& parent_name, int page_index)
{
    // Stores the name without looking the parent up. Both values are replaced together, so a later
    // call without a page index puts the page back to -1.
    m_parent = parent_name;
    m_page = page_index;
    return *this;
}

// clang-format off
Declare<ControlKind::EditBox> edit(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
// The kind comes from the return type alone; the inner braces fill Rect in the order left, top,
// width, height.
Declare<ControlKind::PictureBox> picture_box(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::SuperButton> button(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::Label> label(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::ComboBox> combo(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::CheckBox> check_box(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::PageControl> pages(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::Splitter> splitter(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::GroupBox> group(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::PictureButton> picture_button(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
Declare<ControlKind::HtmlView> html_view(const std::string& name, int l, int t, int w, int h) { return { name, { l, t, w, h } }; }
// clang-format on

WindowDecl::WindowDecl(std::string name, int width, int height)
    : m_name(std::move(name))
    , m_width(width)
    , m_height(height)
{
}

// Like the setters below, returns this same object for chaining, and a repeated call overwrites
// the earlier value.
WindowDecl& WindowDecl::caption(const std::string& value)
{
    m_caption = value;
    return *this;
}
WindowDecl& WindowDecl::frame(Frame value)
{
    m_frame = value;
    return *this;
}
WindowDecl& WindowDecl::icon(const std::string& resource)
{
    m_icon = resource;
    return *this;
}
WindowDecl& WindowDecl::background(const std::string& resource)
{
    m_background = resource;
    return *this;
}
WindowDecl& WindowDecl::background_colour(int rgb)
{
    m_background_colour = rgb;
    return *this;
}

WindowDecl& WindowDecl::min_size(int width, int height)
{
    m_min_width = width;
    m_min_height = height;
    return *this;
}

// Taking ControlDecl by value strips a Declare down to its base. Nothing is lost, since Declare
// adds only methods and the kind is stored in the base, and one vector can hold every kind.
void WindowDecl::add(ControlDecl decl) { m_controls.push_back(std::move(decl)); }

void WindowDecl::add(std::vector<ControlDecl> decls)
{
    // Appends after the controls already added and keeps the order of the list.
    for (auto& decl : decls)
        m_controls.push_back(std::move(decl));
}

WindowDecl window(const std::string& name, int width, int height) { return { name, width, height }; }

} // namespace zeph
