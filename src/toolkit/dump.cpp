#include "toolkit/dump.h"

#include "toolkit/controls.h"
#include "toolkit/html_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace zeph {

namespace {

std::string hex_colour(int rgb)
{
    if (rgb < 0)
        return "none";
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
    return text;
}

// Line breaks stay on their line.
std::string one_line(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : "|") + one_line(item);
    return out;
}

const char* kind_name(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Window:
        return "window";
    case ControlKind::EditBox:
        return "edit";
    case ControlKind::PictureBox:
        return "picture_box";
    case ControlKind::SuperButton:
        return "button";
    case ControlKind::Label:
        return "label";
    case ControlKind::ComboBox:
        return "combo";
    case ControlKind::CheckBox:
        return "check_box";
    case ControlKind::PageControl:
        return "pages";
    case ControlKind::Splitter:
        return "splitter";
    case ControlKind::GroupBox:
        return "group";
    case ControlKind::PictureButton:
        return "picture_button";
    case ControlKind::HtmlView:
        return "html_view";
    }
    return "?";
}

const char* style_name(ButtonStyle style)
{
    switch (style) {
    case ButtonStyle::Push:
        return "push";
    case ButtonStyle::Check:
        return "check";
    case ButtonStyle::Link:
        return "link";
    case ButtonStyle::MenuEntry:
        return "menu_entry";
    case ButtonStyle::Flat:
        return "flat";
    case ButtonStyle::FlatCheck:
        return "flat_check";
    }
    return "?";
}

const char* frame_name(Frame frame)
{
    switch (frame) {
    case Frame::Resizable:
        return "resizable";
    case Frame::Fixed:
        return "fixed";
    case Frame::None:
        return "none";
    }
    return "?";
}

std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
std::string text(const std::string& value) { return one_line(value); }

// One row per property: its name, the value a new control has (not dumped), and how to read
// it from a control of the kind that has it.
struct Entry {
    const char* name;
    std::string fresh;
    std::function<std::optional<std::string>(const Control&)> read;
};

template <typename T, typename Get> Entry property(const char* name, std::string fresh, Get get)
{
    return { name, std::move(fresh), [get](const Control& control) -> std::optional<std::string> {
                if (auto* typed = dynamic_cast<const T*>(&control))
                    return get(*typed);
                return std::nullopt;
            } };
}

const std::vector<Entry>& registry()
{
    static const std::vector<Entry> entries = {
        property<Control>("kind", "", [](const Control& c) { return std::string(kind_name(c.kind())); }),
        property<Control>(
            "parent", "", [](const Control& c) { return c.parent() ? c.parent()->name() : ""; }),
        property<Control>("page", "-1", [](const Control& c) { return text(c.page()); }),
        property<Control>("left", "", [](const Control& c) { return text(c.left()); }),
        property<Control>("top", "", [](const Control& c) { return text(c.top()); }),
        property<Control>("width", "", [](const Control& c) { return text(c.width()); }),
        property<Control>("height", "", [](const Control& c) { return text(c.height()); }),
        property<Control>("visible", "true", [](const Control& c) { return text(c.visible()); }),
        property<Control>("disabled", "false", [](const Control& c) { return text(c.disabled()); }),
        property<Control>("caption", "", [](const Control& c) { return text(c.caption()); }),
        property<Control>("tooltip", "", [](const Control& c) { return text(c.tooltip()); }),
        property<Control>("accessible_name", "", [](const Control& c) { return text(c.accessible_name()); }),
        property<Control>("font", "", [](const Control& c) { return text(c.font()); }),
        property<Control>("font_size", "0", [](const Control& c) { return text(c.font_size()); }),
        property<Control>("bold", "false", [](const Control& c) { return text(c.bold()); }),
        property<Control>(
            "text_colour", "none", [](const Control& c) { return hex_colour(c.text_colour()); }),

        property<Window>(
            "frame", "fixed", [](const Window& w) { return std::string(frame_name(w.frame())); }),
        property<Window>("modal", "false", [](const Window& w) { return text(w.modal()); }),
        property<Window>("icon", "none", [](const Window& w) { return describe_picture(w.icon()); }),
        property<Window>(
            "background", "none", [](const Window& w) { return describe_picture(w.background()); }),
        property<Window>(
            "background_colour", "none", [](const Window& w) { return hex_colour(w.background_colour()); }),
        property<Window>("min_width", "0", [](const Window& w) { return text(w.min_width()); }),
        property<Window>("min_height", "0", [](const Window& w) { return text(w.min_height()); }),
        property<Window>("shape", "none", [](const Window& w) { return describe_picture(w.shape()); }),

        property<EditBox>("content", "", [](const EditBox& e) { return text(e.content()); }),
        property<EditBox>("password", "false", [](const EditBox& e) { return text(e.password()); }),
        property<EditBox>("multiline", "false", [](const EditBox& e) { return text(e.multiline()); }),
        property<EditBox>("max_bytes", "0", [](const EditBox& e) { return text(e.max_bytes()); }),
        property<EditBox>("filter", "none",
            [](const EditBox& e) {
                return std::string(e.filter() == EditFilter::None ? "none" : "digits_and_minus");
            }),
        property<EditBox>("framed", "true", [](const EditBox& e) { return text(e.framed()); }),

        property<PictureBox>(
            "picture", "none", [](const PictureBox& p) { return describe_picture(p.picture()); }),
        property<PictureBox>("background_colour", "none",
            [](const PictureBox& p) { return hex_colour(p.background_colour()); }),

        property<SuperButton>(
            "picture", "none", [](const SuperButton& b) { return describe_picture(b.picture()); }),
        property<SuperButton>("checked_picture", "none",
            [](const SuperButton& b) { return describe_picture(b.checked_picture()); }),
        property<SuperButton>("checked", "false", [](const SuperButton& b) { return text(b.checked()); }),
        property<SuperButton>(
            "style", "push", [](const SuperButton& b) { return std::string(style_name(b.style())); }),

        property<Label>("multiline", "false", [](const Label& l) { return text(l.multiline()); }),
        property<Label>("centred", "false", [](const Label& l) { return text(l.centred()); }),

        property<ComboBox>("items", "", [](const ComboBox& c) { return joined(c.items()); }),
        property<ComboBox>("current_item", "-1", [](const ComboBox& c) { return text(c.current_item()); }),

        property<CheckBox>("checked", "false", [](const CheckBox& c) { return text(c.checked()); }),

        property<PageControl>("page_captions", "",
            [](const PageControl& p) {
                std::vector<std::string> captions;
                for (int i = 0; i < p.page_count(); ++i)
                    captions.push_back(p.page_caption(i));
                return joined(captions);
            }),
        property<PageControl>("hidden_pages", "",
            [](const PageControl& p) {
                std::string hidden;
                for (int i = 0; i < p.page_count(); ++i) {
                    if (p.page_hidden(i))
                        hidden += (hidden.empty() ? "" : "|") + std::to_string(i);
                }
                return hidden;
            }),
        property<PageControl>(
            "current_page", "0", [](const PageControl& p) { return text(p.current_page()); }),
        property<PageControl>(
            "tabs_visible", "true", [](const PageControl& p) { return text(p.tabs_visible()); }),

        property<PlainControl>(
            "picture", "none", [](const PlainControl& p) { return describe_picture(p.picture()); }),
        property<PlainControl>("background_colour", "none",
            [](const PlainControl& p) { return hex_colour(p.background_colour()); }),

        property<HtmlView>("start_address", "", [](const HtmlView& v) { return text(v.start_address()); }),
        property<HtmlView>("address", "", [](const HtmlView& v) { return text(v.address()); }),
    };
    return entries;
}

void dump_control(const Control& control, std::vector<std::string>& lines)
{
    for (const Entry& entry : registry()) {
        std::optional<std::string> value = entry.read(control);
        if (value && *value != entry.fresh)
            lines.push_back(control.name() + "." + entry.name + "=" + *value);
    }
}

std::uint32_t fnv1a(const std::string& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::uint32_t big_endian(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

std::string describe_picture(const std::string& bytes)
{
    if (bytes.empty())
        return "none";
    std::string format = "bytes";
    std::uint32_t width = 0, height = 0;
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        format = "png";
        width = big_endian(bytes, 16);
        height = big_endian(bytes, 20);
    } else if (bytes.size() >= 22 && bytes.compare(0, 4, std::string("\0\0\1\0", 4)) == 0) {
        // An icon file's first image; 0 stands for 256.
        format = "ico";
        width = static_cast<unsigned char>(bytes[6]);
        height = static_cast<unsigned char>(bytes[7]);
        width = width ? width : 256;
        height = height ? height : 256;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s %ux%u %08x", format.c_str(), width, height, fnv1a(bytes));
    return text;
}

std::string dump_window(const Window& window)
{
    std::vector<std::string> lines;
    dump_control(window, lines);
    for (const auto& control : window.controls())
        dump_control(*control, lines);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

} // namespace zeph
