/*
 * Renders a window model as sorted lines of text, so that two states can be compared as strings.
 * dump_window() passes one vector through the window and its controls; each adds its kind and
 * place, then the table properties whose text is not that of a fresh control. Pictures are reduced
 * to a summary and line breaks are escaped, which keeps a value short and on its line.
 */
#include "toolkit/dump.h"

#include "toolkit/properties.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zeph {

namespace {

// These words are part of the dump, so changing one changes the text of every dump that holds such
// a control. The question mark is reached only by a value outside the enum.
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

// What a control is and where it sits: always written, and not properties a handler sets by name.
void dump_place(const Control& c, std::vector<std::string>& lines)
{
    auto line = [&](const char* name, const std::string& value) {
        lines.push_back(c.name() + "." + name + "=" + value);
    };
    line("kind", kind_name(c.kind()));
    if (c.parent())
        line("parent", c.parent()->name());
    // Page -1 stands for no page and is left out; page 0 is a real page and is written.
    if (c.page() != -1)
        line("page", std::to_string(c.page()));
    line("left", std::to_string(c.left()));
    line("top", std::to_string(c.top()));
    line("width", std::to_string(c.width()));
    line("height", std::to_string(c.height()));
    // The cast gives null for other kinds, so only page controls get this line. With pages 0 and 2
    // hidden the value is "0|2"; with none hidden there is no line.
    if (auto* pages = dynamic_cast<const PageControl*>(&c)) {
        std::string hidden;
        for (int i = 0; i < pages->page_count(); ++i) {
            if (pages->page_hidden(i))
                hidden += (hidden.empty() ? "" : "|") + std::to_string(i);
        }
        if (!hidden.empty())
            line("hidden_pages", hidden);
    }
}

// Every row of the property table the control's kind has, where it differs from a new control's.
void dump_control(const Control& control, std::vector<std::string>& lines)
{
    dump_place(control, lines);
    const std::string& control_name = control.name();
    // Both sides are compared as text, so a difference that the text form doesn't show is not
    // reported. As in the declaration copy, rows the kind lacks are dropped at compile time, and
    // prop() need not exist for them.
    with_model(control, [&]<typename Kind>(Kind, const auto& model) {
#define ZEPH_DUMP(prop, kind_set, type, note, fresh, use)                                                    \
    ZEPH_IF_DUMPED_##use(if constexpr (has_kind(kind_set, Kind::value)) {                                    \
        std::string value = values::type::text(model.prop());                                                \
        if (value != values::type::text(fresh))                                                              \
            lines.push_back(control_name + "." #prop "=" + value);                                           \
    })
        ZEPH_CONTROL_PROPERTIES(ZEPH_DUMP)
#undef ZEPH_DUMP
    });
}

// FNV-1a in 32 bits; the product is meant to wrap. The loop variable is unsigned, since a byte
// above 127 would otherwise be sign-extended and change the upper bits of the hash. Equal hashes
// suggest equal bytes but don't prove it.
std::uint32_t fnv1a(const std::string& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The caller makes sure that four bytes exist from `at` on. Bytes 00 00 01 2c give 300. The cast
// keeps a high byte from turning negative before it is merged.
std::uint32_t big_endian(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

namespace values {

std::string picture_text(const std::string& bytes) { return describe_picture(bytes); }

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

} // namespace values

std::string describe_picture(const std::string& bytes)
{
    if (bytes.empty())
        return "none";
    std::string format = "bytes";
    std::uint32_t width = 0, height = 0;
    // A PNG has its 8-byte signature, then the length and type of the first chunk, then width at
    // 16 and height at 20. The second read ends at byte 23, hence the minimum of 24.
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        format = "png";
        width = big_endian(bytes, 16);
        height = big_endian(bytes, 20);
    } else if (bytes.size() >= 22 && bytes.compare(0, 4, std::string("\0\0\1\0", 4)) == 0) {
        // An icon file's first image; 0 stands for 256.
        format = "ico";
        // The 6-byte header is followed by a 16-byte entry for the first image, which opens with
        // width and height in one byte each. Both parts together make the 22 bytes tested above.
        width = static_cast<unsigned char>(bytes[6]);
        height = static_cast<unsigned char>(bytes[7]);
        width = width ? width : 256;
        height = height ? height : 256;
    }
    // The longest result is 36 characters: 5 for the format, two numbers of 10 digits, 8 for the
    // hash and 3 separators. Unrecognised data reads "bytes 0x0" and the hash.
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
    // Sorting makes the text independent of the order in which controls were added and of the
    // order of the property table.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

} // namespace zeph
