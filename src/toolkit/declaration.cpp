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
    m_parent = parent_name;
    m_page = page_index;
    return *this;
}

ControlDecl& ControlDecl::caption(const std::string& value) { m_caption = value; return *this; }
ControlDecl& ControlDecl::content(const std::string& value) { m_content = value; return *this; }
ControlDecl& ControlDecl::tooltip(const std::string& value) { m_tooltip = value; return *this; }
ControlDecl& ControlDecl::picture(const std::string& resource) { m_picture = resource; return *this; }
ControlDecl& ControlDecl::checked_picture(const std::string& resource) { m_checked_picture = resource; return *this; }
ControlDecl& ControlDecl::visible(bool value) { m_visible = value; return *this; }
ControlDecl& ControlDecl::disabled(bool value) { m_disabled = value; return *this; }
ControlDecl& ControlDecl::checked(bool value) { m_checked = value; return *this; }
ControlDecl& ControlDecl::style(ButtonStyle value) { m_style = value; return *this; }
ControlDecl& ControlDecl::password(bool value) { m_password = value; return *this; }
ControlDecl& ControlDecl::multiline(bool value) { m_multiline = value; return *this; }
ControlDecl& ControlDecl::framed(bool value) { m_framed = value; return *this; }
ControlDecl& ControlDecl::selects_all_on_click(bool value) { m_selects_all_on_click = value; return *this; }
ControlDecl& ControlDecl::centred(bool value) { m_centred = value; return *this; }
ControlDecl& ControlDecl::max_bytes(int bytes) { m_max_bytes = bytes; return *this; }
ControlDecl& ControlDecl::filter(EditFilter value) { m_filter = value; return *this; }
ControlDecl& ControlDecl::items(std::vector<std::string> values) { m_items = std::move(values); return *this; }
ControlDecl& ControlDecl::current_item(int index) { m_current = index; return *this; }
ControlDecl& ControlDecl::page_captions(std::vector<std::string> values) { m_items = std::move(values); return *this; }
ControlDecl& ControlDecl::current_page(int index) { m_current = index; return *this; }
ControlDecl& ControlDecl::tabs_visible(bool value) { m_tabs_visible = value; return *this; }
ControlDecl& ControlDecl::background_colour(int rgb) { m_background_colour = rgb; return *this; }
ControlDecl& ControlDecl::text_colour(int rgb) { m_text_colour = rgb; return *this; }
ControlDecl& ControlDecl::font(const std::string& family) { m_font = family; return *this; }
ControlDecl& ControlDecl::font_size(int size) { m_font_size = size; return *this; }
ControlDecl& ControlDecl::bold(bool value) { m_bold = value; return *this; }
ControlDecl& ControlDecl::start_address(const std::string& address) { m_start_address = address; return *this; }

ControlDecl edit(const std::string& name, int l, int t, int w, int h) { return { ControlKind::EditBox, name, { l, t, w, h } }; }
ControlDecl picture_box(const std::string& name, int l, int t, int w, int h) { return { ControlKind::PictureBox, name, { l, t, w, h } }; }
ControlDecl button(const std::string& name, int l, int t, int w, int h) { return { ControlKind::SuperButton, name, { l, t, w, h } }; }
ControlDecl label(const std::string& name, int l, int t, int w, int h) { return { ControlKind::Label, name, { l, t, w, h } }; }
ControlDecl combo(const std::string& name, int l, int t, int w, int h) { return { ControlKind::ComboBox, name, { l, t, w, h } }; }
ControlDecl check_box(const std::string& name, int l, int t, int w, int h) { return { ControlKind::CheckBox, name, { l, t, w, h } }; }
ControlDecl pages(const std::string& name, int l, int t, int w, int h) { return { ControlKind::PageControl, name, { l, t, w, h } }; }
ControlDecl splitter(const std::string& name, int l, int t, int w, int h) { return { ControlKind::Splitter, name, { l, t, w, h } }; }
ControlDecl group(const std::string& name, int l, int t, int w, int h) { return { ControlKind::GroupBox, name, { l, t, w, h } }; }
ControlDecl picture_button(const std::string& name, int l, int t, int w, int h) { return { ControlKind::PictureButton, name, { l, t, w, h } }; }
ControlDecl html_view(const std::string& name, int l, int t, int w, int h) { return { ControlKind::HtmlView, name, { l, t, w, h } }; }

WindowDecl::WindowDecl(std::string name, int width, int height)
    : m_name(std::move(name))
    , m_width(width)
    , m_height(height)
{
}

WindowDecl& WindowDecl::caption(const std::string& value) { m_caption = value; return *this; }
WindowDecl& WindowDecl::frame(Frame value) { m_frame = value; return *this; }
WindowDecl& WindowDecl::icon(const std::string& resource) { m_icon = resource; return *this; }
WindowDecl& WindowDecl::background(const std::string& resource) { m_background = resource; return *this; }
WindowDecl& WindowDecl::background_colour(int rgb) { m_background_colour = rgb; return *this; }

WindowDecl& WindowDecl::min_size(int width, int height)
{
    m_min_width = width;
    m_min_height = height;
    return *this;
}

void WindowDecl::add(ControlDecl decl)
{
    m_controls.push_back(std::move(decl));
}

void WindowDecl::add(std::vector<ControlDecl> decls)
{
    for (auto& decl : decls)
        m_controls.push_back(std::move(decl));
}

WindowDecl window(const std::string& name, int width, int height) { return { name, width, height }; }

} // namespace zeph
