#pragma once

// The control properties, one row each. A row's name is its getter, its declaration builder and
// its line in the window dump; set_<name> is its setter (taking Badge<Desktop> when the property
// is chosen once, as the window is built). From this table follow the builders each kind offers
// (declaration.h), the copy from a declaration into a new control (Desktop), the dump, and the
// change notices a peer replays when it first copies its control into its widgets.
//
// Adding a property: a row here, the model's getter and setter, the peer's refresh().

#include "toolkit/controls.h"
#include "toolkit/html_view.h"
#include "toolkit/window.h"

#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zeph {

// Kinds as bits, so that a row can name the kinds that have it.
using KindSet = unsigned;
constexpr KindSet kind_bit(ControlKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr bool has_kind(KindSet kinds, ControlKind kind) { return (kinds & kind_bit(kind)) != 0; }

namespace kinds {
inline constexpr KindSet window = kind_bit(ControlKind::Window);
inline constexpr KindSet edit = kind_bit(ControlKind::EditBox);
inline constexpr KindSet picture_box = kind_bit(ControlKind::PictureBox);
inline constexpr KindSet button = kind_bit(ControlKind::SuperButton);
inline constexpr KindSet label = kind_bit(ControlKind::Label);
inline constexpr KindSet combo = kind_bit(ControlKind::ComboBox);
inline constexpr KindSet check_box = kind_bit(ControlKind::CheckBox);
inline constexpr KindSet pages = kind_bit(ControlKind::PageControl);
inline constexpr KindSet splitter = kind_bit(ControlKind::Splitter);
inline constexpr KindSet group = kind_bit(ControlKind::GroupBox);
inline constexpr KindSet picture_button = kind_bit(ControlKind::PictureButton);
inline constexpr KindSet html_view = kind_bit(ControlKind::HtmlView);
inline constexpr KindSet any = window | edit | picture_box | button | label | combo | check_box | pages
    | splitter | group | picture_button | html_view;
} // namespace kinds

// The notice column: a change notice, or None for a property chosen once.
namespace notice {
using enum Property;
inline constexpr std::optional<Property> None = std::nullopt;
} // namespace notice

// The value types of the table: what a declaration holds, and how the dump writes it.
namespace values {

std::string one_line(const std::string&);
std::string picture_text(const std::string& bytes);

// Declared as the model holds it.
struct AsDeclared {
    template <typename Value, typename Set, typename Load> static void copy(const Value& value, Set set, Load)
    {
        set(value);
    }
};

struct Flag : AsDeclared {
    using Declared = bool;
    static std::string text(bool value) { return value ? "true" : "false"; }
};
struct Number : AsDeclared {
    using Declared = int;
    static std::string text(int value) { return std::to_string(value); }
};
struct Text : AsDeclared {
    using Declared = std::string;
    static std::string text(const std::string& value) { return one_line(value); }
};
// 0xRRGGBB, or negative for none.
struct Colour : AsDeclared {
    using Declared = int;
    static std::string text(int rgb)
    {
        if (rgb < 0)
            return "none";
        char out[8];
        std::snprintf(out, sizeof out, "#%06x", rgb & 0xFFFFFF);
        return out;
    }
};
// Declared as a resource path and loaded when the window is built; the model holds the bytes.
struct Picture {
    using Declared = std::string;
    template <typename Set, typename Load> static void copy(const std::string& resource, Set set, Load load)
    {
        if (!resource.empty())
            set(load(resource));
    }
    static std::string text(const std::string& bytes) { return picture_text(bytes); }
};
struct List : AsDeclared {
    using Declared = std::vector<std::string>;
    static std::string text(const std::vector<std::string>& items)
    {
        std::string out;
        for (const std::string& item : items)
            out += (out.empty() ? "" : "|") + one_line(item);
        return out;
    }
};
struct Style : AsDeclared {
    using Declared = ButtonStyle;
    static std::string text(ButtonStyle style)
    {
        static const char* const names[] = { "push", "check", "link", "menu_entry", "flat", "flat_check" };
        return names[static_cast<int>(style)];
    }
};
struct Filter : AsDeclared {
    using Declared = EditFilter;
    static std::string text(EditFilter filter)
    {
        return filter == EditFilter::None ? "none" : "digits_and_minus";
    }
};
struct Frames : AsDeclared {
    using Declared = Frame;
    static std::string text(Frame frame)
    {
        static const char* const names[] = { "resizable", "fixed", "none" };
        return names[static_cast<int>(frame)];
    }
};

} // namespace values

// The table. Columns: name; the kinds that have it; value type; the change notice its setter
// raises (None: chosen once, as the window is built); the value of a new control, which a
// declaration starts from and the dump leaves out; `declared` when a window declaration may set
// it, `shown` when it is only read (set by handlers or the backend), `undumped` when it is
// declared but left out of the dump.
//
// Rows are copied into a new control in this order: items before the current item, pages before
// the current page.
#define ZEPH_CONTROL_PROPERTIES(P)                                                                           \
    P(visible, kinds::any, Flag, Visible, true, declared)                                                    \
    P(disabled, kinds::any, Flag, Disabled, false, declared)                                                 \
    P(caption, kinds::any & ~kinds::edit, Text, Caption, "", declared)                                       \
    P(tooltip, kinds::any, Text, Tooltip, "", declared)                                                      \
    P(accessible_name, kinds::any, Text, AccessibleName, "", shown)                                          \
    P(font, kinds::any, Text, Font, "", declared)                                                            \
    P(font_size, kinds::any, Number, Font, 0, declared)                                                      \
    P(bold, kinds::any, Flag, Font, false, declared)                                                         \
    P(text_colour, kinds::any, Colour, Font, -1, declared)                                                   \
    P(password, kinds::edit, Flag, Password, false, declared)                                                \
    P(multiline, kinds::edit | kinds::label, Flag, Alignment, false, declared)                               \
    P(max_bytes, kinds::edit, Number, None, 0, declared)                                                     \
    P(filter, kinds::edit, Filter, None, EditFilter::None, declared)                                         \
    P(framed, kinds::edit, Flag, Framed, true, declared)                                                     \
    P(selects_all_on_click, kinds::edit, Flag, None, false, undumped)                                        \
    P(content, kinds::edit, Text, Content, "", declared)                                                     \
    P(style, kinds::button, Style, None, ButtonStyle::Push, declared)                                        \
    P(picture, kinds::picture_box | kinds::button | kinds::splitter | kinds::picture_button, Picture,        \
        Picture, "", declared)                                                                               \
    P(checked_picture, kinds::button, Picture, Picture, "", declared)                                        \
    P(checked, kinds::button | kinds::check_box, Flag, Checked, false, declared)                             \
    P(background_colour, kinds::window | kinds::picture_box | kinds::splitter | kinds::picture_button,       \
        Colour, BackgroundColour, -1, declared)                                                              \
    P(centred, kinds::label, Flag, Alignment, false, declared)                                               \
    P(items, kinds::combo, List, Items, {}, declared)                                                        \
    P(current_item, kinds::combo, Number, CurrentItem, -1, declared)                                         \
    P(page_captions, kinds::pages, List, PageCaption, {}, declared)                                          \
    P(tabs_visible, kinds::pages, Flag, TabsVisible, true, declared)                                         \
    P(current_page, kinds::pages, Number, CurrentPage, 0, declared)                                          \
    P(start_address, kinds::html_view, Text, None, "", declared)                                             \
    P(address, kinds::html_view, Text, None, "", shown)                                                      \
    P(frame, kinds::window, Frames, None, Frame::Fixed, shown)                                               \
    P(modal, kinds::window, Flag, None, false, shown)                                                        \
    P(icon, kinds::window, Picture, Icon, "", shown)                                                         \
    P(background, kinds::window, Picture, Picture, "", shown)                                                \
    P(min_width, kinds::window, Number, MinSize, 0, shown)                                                   \
    P(min_height, kinds::window, Number, MinSize, 0, shown)                                                  \
    P(shape, kinds::window, Picture, Shape, "", shown)

// Expand their arguments only for rows a declaration may set, or that the dump writes.
#define ZEPH_IF_DECLARED_declared(...) __VA_ARGS__
#define ZEPH_IF_DECLARED_undumped(...) __VA_ARGS__
#define ZEPH_IF_DECLARED_shown(...)
#define ZEPH_IF_DUMPED_declared(...) __VA_ARGS__
#define ZEPH_IF_DUMPED_undumped(...)
#define ZEPH_IF_DUMPED_shown(...) __VA_ARGS__

// The model class of each kind.
// clang-format off
template <ControlKind> struct ModelOf;
template <> struct ModelOf<ControlKind::Window> { using type = Window; };
template <> struct ModelOf<ControlKind::EditBox> { using type = EditBox; };
template <> struct ModelOf<ControlKind::PictureBox> { using type = PictureBox; };
template <> struct ModelOf<ControlKind::SuperButton> { using type = SuperButton; };
template <> struct ModelOf<ControlKind::Label> { using type = Label; };
template <> struct ModelOf<ControlKind::ComboBox> { using type = ComboBox; };
template <> struct ModelOf<ControlKind::CheckBox> { using type = CheckBox; };
template <> struct ModelOf<ControlKind::PageControl> { using type = PageControl; };
template <> struct ModelOf<ControlKind::Splitter> { using type = PlainControl; };
template <> struct ModelOf<ControlKind::GroupBox> { using type = PlainControl; };
template <> struct ModelOf<ControlKind::PictureButton> { using type = PlainControl; };
template <> struct ModelOf<ControlKind::HtmlView> { using type = HtmlView; };
// clang-format on

// Calls f(kind constant, model) with the control as the model class of its kind.
template <typename C, typename F> void with_model(C& control, F&& f)
{
    auto as = [&]<ControlKind K>() {
        using Model = typename ModelOf<K>::type;
        using Typed = std::conditional_t<std::is_const_v<C>, const Model, Model>;
        f(std::integral_constant<ControlKind, K> {}, static_cast<Typed&>(control));
    };
    switch (control.kind()) {
    case ControlKind::Window:
        return as.template operator()<ControlKind::Window>();
    case ControlKind::EditBox:
        return as.template operator()<ControlKind::EditBox>();
    case ControlKind::PictureBox:
        return as.template operator()<ControlKind::PictureBox>();
    case ControlKind::SuperButton:
        return as.template operator()<ControlKind::SuperButton>();
    case ControlKind::Label:
        return as.template operator()<ControlKind::Label>();
    case ControlKind::ComboBox:
        return as.template operator()<ControlKind::ComboBox>();
    case ControlKind::CheckBox:
        return as.template operator()<ControlKind::CheckBox>();
    case ControlKind::PageControl:
        return as.template operator()<ControlKind::PageControl>();
    case ControlKind::Splitter:
        return as.template operator()<ControlKind::Splitter>();
    case ControlKind::GroupBox:
        return as.template operator()<ControlKind::GroupBox>();
    case ControlKind::PictureButton:
        return as.template operator()<ControlKind::PictureButton>();
    case ControlKind::HtmlView:
        return as.template operator()<ControlKind::HtmlView>();
    }
}

// The change notices of the rows that `kind` has, each once, in the table's order.
std::vector<Property> notices_of(ControlKind kind);

} // namespace zeph
