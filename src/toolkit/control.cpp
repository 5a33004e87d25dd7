#include "toolkit/control.h"

#include "toolkit/controls.h"

namespace zeph {

Control::Control(Window* window, ControlKind kind, std::string name, Control* parent, int page)
    : m_window(window)
    , m_kind(kind)
    , m_name(std::move(name))
    , m_parent(parent)
    , m_page(page)
{
}

void Control::changed(Property property)
{
    if (m_peer)
        m_peer->property_changed(property);
}

void Control::set_left(int left)
{
    if (m_rect.left == left)
        return;
    m_rect.left = left;
    changed(Property::Geometry);
}

void Control::set_top(int top)
{
    if (m_rect.top == top)
        return;
    m_rect.top = top;
    changed(Property::Geometry);
}

void Control::set_width(int width)
{
    if (m_rect.width == width)
        return;
    m_rect.width = width;
    changed(Property::Geometry);
}

void Control::set_height(int height)
{
    if (m_rect.height == height)
        return;
    m_rect.height = height;
    changed(Property::Geometry);
}

void Control::set_rect(const Rect& rect)
{
    if (m_rect == rect)
        return;
    m_rect = rect;
    changed(Property::Geometry);
}

void Control::set_visible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed(Property::Visible);
}

void Control::set_disabled(bool disabled)
{
    if (m_disabled == disabled)
        return;
    m_disabled = disabled;
    changed(Property::Disabled);
}

void Control::set_caption(const std::string& caption)
{
    m_caption = caption;
    changed(Property::Caption);
}

void Control::set_tooltip(const std::string& tooltip)
{
    m_tooltip = tooltip;
    changed(Property::Tooltip);
}

void Control::set_accessible_name(const std::string& name)
{
    if (m_accessible_name == name)
        return;
    m_accessible_name = name;
    changed(Property::AccessibleName);
}

void Control::set_font(const std::string& font)
{
    if (m_font == font)
        return;
    m_font = font;
    changed(Property::Font);
}

void Control::set_font_size(int size)
{
    if (m_font_size == size)
        return;
    m_font_size = size;
    changed(Property::Font);
}

void Control::set_bold(bool bold)
{
    if (m_bold == bold)
        return;
    m_bold = bold;
    changed(Property::Font);
}

void Control::set_text_colour(int colour)
{
    if (m_text_colour == colour)
        return;
    m_text_colour = colour;
    changed(Property::Font);
}

bool Control::shown() const
{
    for (const Control* control = this; control; control = control->parent()) {
        if (!control->visible())
            return false;
        if (control->page() >= 0) {
            auto* pages = dynamic_cast<const PageControl*>(control->parent());
            if (pages && (pages->current_page() != control->page() || pages->page_hidden(control->page())))
                return false;
        }
    }
    return true;
}

} // namespace zeph
