#pragma once

// Windows are declared as data: one ControlDecl per control, in design order, with the texts and
// geometry as built. Each builder is a row of the property table (properties.h), named after the
// model property it sets, and offered only by the kinds that have it, for example
//
//     decl.add(button("后退", 82, 30, 32,
//     32).picture("nav/back.png").tooltip("后退").style(ButtonStyle::Flat));
//
// Pictures are named by resource path (resources/) and loaded when the window is built.

#include "toolkit/properties.h"
#include "toolkit/window.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace zeph {

class Desktop;

// What a declaration sets: one member per declared row of the property table, starting from a
// new control's values.
struct DeclaredValues {
#define ZEPH_FIELD(name, kind_set, type, note, fresh, use)                                                   \
    ZEPH_IF_DECLARED_##use(values::type::Declared name = fresh;)
    ZEPH_CONTROL_PROPERTIES(ZEPH_FIELD)
#undef ZEPH_FIELD
};

// One control of a window declaration, whatever its kind; Declare<kind> makes one.
class ControlDecl {
public:
    ControlDecl& in(const std::string& parent_name, int page_index = -1);

protected:
    ControlDecl(ControlKind kind, std::string name, Rect rect);
    DeclaredValues m_values;

private:
    friend class Desktop;
    ControlKind m_kind;
    std::string m_name;
    std::string m_parent; // empty: the window itself
    int m_page = -1; // page of the parent page control
    Rect m_rect;
};

// The builders of one kind: only the properties that kind has, so that declaring another
// kind's property does not compile.
template <ControlKind K> class Declare final : public ControlDecl {
public:
    Declare(std::string name, Rect rect)
        : ControlDecl(K, std::move(name), rect)
    {
    }
    Declare& in(const std::string& parent_name, int page_index = -1)
    {
        ControlDecl::in(parent_name, page_index);
        return *this;
    }

#define ZEPH_BUILDER(name, kind_set, type, note, fresh, use)                                                 \
    ZEPH_IF_DECLARED_##use(                                                                                  \
        Declare& name(values::type::Declared value) requires(has_kind(kind_set, K)) {                        \
            m_values.name = std::move(value);                                                                \
            return *this;                                                                                    \
        } Declare& name() requires(has_kind(kind_set, K) && std::is_same_v<values::type, values::Flag>) {    \
            return name(true);                                                                               \
        })
    ZEPH_CONTROL_PROPERTIES(ZEPH_BUILDER)
#undef ZEPH_BUILDER
};

Declare<ControlKind::EditBox> edit(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::PictureBox> picture_box(
    const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::SuperButton> button(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::Label> label(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::ComboBox> combo(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::CheckBox> check_box(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::PageControl> pages(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::Splitter> splitter(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::GroupBox> group(const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::PictureButton> picture_button(
    const std::string& name, int left, int top, int width, int height);
Declare<ControlKind::HtmlView> html_view(const std::string& name, int left, int top, int width, int height);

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
