#include "toolkit/declaration.h"

namespace zeph {

namespace {

ControlDecl make(ControlKind kind, const std::string& name, int left, int top, int width, int height)
{
    ControlDecl decl;
    decl.kind = kind;
    decl.name = name;
    decl.rect = { left, top, width, height };
    return decl;
}

} // namespace

ControlDecl& ControlDecl::in(const std::string& parent_name, int page_index)
{
    parent = parent_name;
    page = page_index;
    return *this;
}

ControlDecl& ControlDecl::text(const std::string& value) { caption = value; return *this; }
ControlDecl& ControlDecl::tip(const std::string& value) { tooltip = value; return *this; }
ControlDecl& ControlDecl::image(const std::string& resource) { picture = resource; return *this; }
ControlDecl& ControlDecl::checked_image(const std::string& resource) { checked_picture = resource; return *this; }
ControlDecl& ControlDecl::hidden() { visible = false; return *this; }
ControlDecl& ControlDecl::disable() { disabled = true; return *this; }
ControlDecl& ControlDecl::check(bool value) { checked = value; return *this; }
ControlDecl& ControlDecl::check_style() { style = ButtonStyle::Check; return *this; }
ControlDecl& ControlDecl::link() { style = ButtonStyle::Link; return *this; }
ControlDecl& ControlDecl::entry() { style = ButtonStyle::MenuEntry; return *this; }
ControlDecl& ControlDecl::flat() { style = ButtonStyle::Flat; return *this; }
ControlDecl& ControlDecl::flat_check() { style = ButtonStyle::FlatCheck; return *this; }
ControlDecl& ControlDecl::secret() { password = true; return *this; }
ControlDecl& ControlDecl::lines() { multiline = true; return *this; }
ControlDecl& ControlDecl::frameless() { framed = false; return *this; }
ControlDecl& ControlDecl::centre() { centred = true; return *this; }
ControlDecl& ControlDecl::limit(int bytes) { max_bytes = bytes; return *this; }
ControlDecl& ControlDecl::only(EditFilter value) { filter = value; return *this; }
ControlDecl& ControlDecl::list(std::vector<std::string> values) { items = std::move(values); return *this; }
ControlDecl& ControlDecl::select(int index) { current = index; return *this; }
ControlDecl& ControlDecl::no_tabs() { tabs_visible = false; return *this; }
ControlDecl& ControlDecl::colour(int rgb) { background_colour = rgb; return *this; }
ControlDecl& ControlDecl::ink(int rgb) { text_colour = rgb; return *this; }
ControlDecl& ControlDecl::heavy() { bold = true; return *this; }
ControlDecl& ControlDecl::start(const std::string& address) { start_address = address; return *this; }

ControlDecl& ControlDecl::typeface(const std::string& family, int size)
{
    font = family;
    font_size = size;
    return *this;
}

ControlDecl edit(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::EditBox, name, l, t, w, h); }
ControlDecl picture_box(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::PictureBox, name, l, t, w, h); }
ControlDecl button(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::SuperButton, name, l, t, w, h); }
ControlDecl label(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::Label, name, l, t, w, h); }
ControlDecl combo(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::ComboBox, name, l, t, w, h); }
ControlDecl check_box(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::CheckBox, name, l, t, w, h); }
ControlDecl pages(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::PageControl, name, l, t, w, h); }
ControlDecl splitter(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::Splitter, name, l, t, w, h); }
ControlDecl group(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::GroupBox, name, l, t, w, h); }
ControlDecl picture_button(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::PictureButton, name, l, t, w, h); }
ControlDecl html_view(const std::string& name, int l, int t, int w, int h) { return make(ControlKind::HtmlView, name, l, t, w, h); }

void WindowDecl::add(ControlDecl decl)
{
    controls.push_back(std::move(decl));
}

void WindowDecl::add(std::vector<ControlDecl> decls)
{
    for (auto& decl : decls)
        controls.push_back(std::move(decl));
}

} // namespace zeph
