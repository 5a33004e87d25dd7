#include "siteinfo/lookalike_host.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zeph::siteinfo {

namespace {

constexpr size_t max_name_length = 253;
constexpr size_t max_label_length = 63;

// What a character reads as, for the characters a forger reaches for: the Cyrillic and Greek
// letters that look Latin, accented Latin letters, and the ASCII pairs users misread. Sorted by
// code point. Fullwidth forms are folded before this table is asked.
struct Prototype {
    char32_t code;
    const char* reads_as;
};
// clang-format off
    constexpr Prototype prototypes[] = {
        { U'0', "o" }, { U'1', "l" }, { U'i', "l" }, { U'm', "rn" }, { U'w', "vv" }, { U'|', "l" },
        { 0x00E0, "a" }, { 0x00E1, "a" }, { 0x00E2, "a" }, { 0x00E3, "a" }, { 0x00E4, "a" }, { 0x00E5, "a" },
        { 0x00E7, "c" }, { 0x00E8, "e" }, { 0x00E9, "e" }, { 0x00EA, "e" }, { 0x00EB, "e" },
        { 0x00EC, "l" }, { 0x00ED, "l" }, { 0x00EE, "l" }, { 0x00EF, "l" }, { 0x00F1, "n" },
        { 0x00F2, "o" }, { 0x00F3, "o" }, { 0x00F4, "o" }, { 0x00F5, "o" }, { 0x00F6, "o" }, { 0x00F8, "o" },
        { 0x00F9, "u" }, { 0x00FA, "u" }, { 0x00FB, "u" }, { 0x00FC, "u" }, { 0x00FD, "y" }, { 0x00FF, "y" },
        { 0x0101, "a" }, { 0x0103, "a" }, { 0x0105, "a" }, { 0x0107, "c" }, { 0x010D, "c" }, { 0x010F, "d" },
        { 0x0111, "d" }, { 0x0113, "e" }, { 0x0117, "e" }, { 0x0119, "e" }, { 0x011B, "e" }, { 0x011F, "g" },
        { 0x0121, "g" }, { 0x012B, "l" }, { 0x012F, "l" }, { 0x0131, "l" }, { 0x0142, "l" }, { 0x0144, "n" },
        { 0x0148, "n" }, { 0x014D, "o" }, { 0x0151, "o" }, { 0x0155, "r" }, { 0x0159, "r" }, { 0x015B, "s" },
        { 0x0161, "s" }, { 0x0163, "t" }, { 0x0165, "t" }, { 0x016B, "u" }, { 0x016F, "u" }, { 0x0171, "u" },
        { 0x017A, "z" }, { 0x017C, "z" }, { 0x017E, "z" }, { 0x0251, "a" }, { 0x0261, "g" }, { 0x0269, "l" },
        // Greek
        { 0x0391, "a" }, { 0x0392, "b" }, { 0x0395, "e" }, { 0x0396, "z" }, { 0x0397, "h" }, { 0x0399, "l" },
        { 0x039A, "k" }, { 0x039C, "rn" }, { 0x039D, "n" }, { 0x039F, "o" }, { 0x03A1, "p" }, { 0x03A4, "t" },
        { 0x03A5, "y" }, { 0x03A7, "x" }, { 0x03B1, "a" }, { 0x03B5, "e" }, { 0x03B9, "l" }, { 0x03BA, "k" },
        { 0x03BD, "v" }, { 0x03BF, "o" }, { 0x03C1, "p" }, { 0x03C4, "t" }, { 0x03C5, "u" }, { 0x03C7, "x" },
        { 0x03C9, "vv" }, { 0x03F2, "c" }, { 0x03F3, "j" },
        // Cyrillic
        { 0x0405, "s" }, { 0x0406, "l" }, { 0x0408, "j" }, { 0x0410, "a" }, { 0x0412, "b" }, { 0x0415, "e" },
        { 0x041A, "k" }, { 0x041C, "rn" }, { 0x041D, "h" }, { 0x041E, "o" }, { 0x0420, "p" }, { 0x0421, "c" },
        { 0x0422, "t" }, { 0x0423, "y" }, { 0x0425, "x" }, { 0x0430, "a" }, { 0x0433, "r" }, { 0x0435, "e" },
        { 0x043A, "k" }, { 0x043C, "rn" }, { 0x043E, "o" }, { 0x0440, "p" }, { 0x0441, "c" }, { 0x0443, "y" },
        { 0x0445, "x" }, { 0x044C, "b" }, { 0x0451, "e" }, { 0x0455, "s" }, { 0x0456, "l" }, { 0x0458, "j" },
        { 0x04BB, "h" }, { 0x04CF, "l" }, { 0x0501, "d" }, { 0x051B, "q" }, { 0x051D, "vv" },
        // Letterlike forms and small Roman numerals
        { 0x2113, "l" }, { 0x2170, "l" }, { 0x217C, "l" },
    };
// clang-format on

constexpr bool sorted_prototypes()
{
    for (size_t i = 1; i < std::size(prototypes); ++i) {
        if (prototypes[i - 1].code >= prototypes[i].code)
            return false;
    }
    return true;
}
static_assert(sorted_prototypes());

const char* prototype_of(char32_t code)
{
    auto found = std::lower_bound(std::begin(prototypes), std::end(prototypes), code,
        [](const Prototype& p, char32_t c) { return p.code < c; });
    return found != std::end(prototypes) && found->code == code ? found->reads_as : nullptr;
}

// Fullwidth ASCII as ASCII, ASCII capitals as small letters: what IDNA mapping does first.
char32_t fold(char32_t code)
{
    if (code >= 0xFF01 && code <= 0xFF5E)
        code -= 0xFF01 - 0x21;
    if (code >= U'A' && code <= U'Z')
        code += U'a' - U'A';
    return code;
}

bool is_label_separator(char32_t code)
{
    // The ideographic and fullwidth full stops separate labels as "." does.
    return code == U'.' || code == 0x3002 || code == 0xFF0E || code == 0xFF61;
}

void append_utf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Invalid sequences read as U+FFFD, one per byte, so no input is dropped silently.
std::u32string decode_utf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80   ? 0
            : (lead >> 5) == 0x6  ? 1
            : (lead >> 4) == 0xE  ? 2
            : (lead >> 3) == 0x1E ? 3
                                  : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (next & 0x3F);
        }
        if (!valid || code > 0x10FFFF) {
            out += 0xFFFD;
            ++i;
            continue;
        }
        out += code;
        i += extra + 1;
    }
    return out;
}

bool all_digits(std::u32string_view text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// The engine reads a name whose last label is a number (decimal or 0x hex) as an IPv4 address.
bool is_number_label(std::u32string_view label)
{
    if (label.size() > 2 && label[0] == U'0' && label[1] == U'x') {
        return std::all_of(label.begin() + 2, label.end(),
            [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f'); });
    }
    return all_digits(label);
}

HostLabel make_label(std::u32string_view code_points, std::string_view written)
{
    HostLabel label;
    for (char32_t c : code_points)
        append_utf8(label.text, c);
    if (label.text.empty())
        label.text = written;
    label.skeleton = skeleton(label.text);
    label.plain_letters = std::all_of(
        label.text.begin(), label.text.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
    return label;
}

} // namespace

std::optional<std::u32string> decode_punycode(std::string_view encoded)
{
    constexpr std::uint32_t base = 36, t_min = 1, t_max = 26, skew = 38, damp = 700;
    constexpr std::uint32_t max_code = 0x10FFFF;
    auto adapt = [](std::uint32_t delta, std::uint32_t points, bool first) {
        delta = first ? delta / damp : delta / 2;
        delta += delta / points;
        std::uint32_t k = 0;
        while (delta > ((base - t_min) * t_max) / 2) {
            delta /= base - t_min;
            k += base;
        }
        return k + (base - t_min + 1) * delta / (delta + skew);
    };
    auto digit_of = [](char c) -> int {
        if (c >= 'a' && c <= 'z')
            return c - 'a';
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= '0' && c <= '9')
            return c - '0' + 26;
        return -1;
    };

    std::u32string out;
    size_t delimiter = encoded.rfind('-');
    size_t start = 0;
    if (delimiter != std::string_view::npos) {
        for (size_t i = 0; i < delimiter; ++i) {
            if (static_cast<unsigned char>(encoded[i]) >= 0x80)
                return std::nullopt;
            out += static_cast<char32_t>(encoded[i]);
        }
        start = delimiter + 1;
    }
    std::uint32_t n = 0x80, i = 0, bias = 72;
    for (size_t in = start; in < encoded.size();) {
        const std::uint32_t old_i = i;
        std::uint32_t w = 1;
        for (std::uint32_t k = base;; k += base) {
            if (in >= encoded.size())
                return std::nullopt;
            const int digit = digit_of(encoded[in++]);
            if (digit < 0)
                return std::nullopt;
            if (static_cast<std::uint32_t>(digit) > (UINT32_MAX - i) / w)
                return std::nullopt;
            i += static_cast<std::uint32_t>(digit) * w;
            const std::uint32_t t = k <= bias ? t_min : k >= bias + t_max ? t_max : k - bias;
            if (static_cast<std::uint32_t>(digit) < t)
                break;
            if (w > UINT32_MAX / (base - t))
                return std::nullopt;
            w *= base - t;
        }
        const auto points = static_cast<std::uint32_t>(out.size() + 1);
        bias = adapt(i - old_i, points, old_i == 0);
        if (i / points > max_code - n)
            return std::nullopt;
        n += i / points;
        i %= points;
        if (n > max_code || (n >= 0xD800 && n <= 0xDFFF) || n < 0x80)
            return std::nullopt;
        out.insert(out.begin() + i, static_cast<char32_t>(n));
        ++i;
        // A label never decodes to more than the DNS could carry; stop the work early.
        if (out.size() > max_label_length)
            return std::nullopt;
    }
    return out;
}

std::string skeleton(std::string_view label)
{
    std::string out;
    out.reserve(label.size() + 4);
    for (char32_t code : decode_utf8(label)) {
        code = fold(code);
        if (const char* reads_as = prototype_of(code))
            out += reads_as;
        else
            append_utf8(out, code);
    }
    return out;
}

std::optional<ReadHost> read_host(std::string_view host)
{
    // Longer text than any name could be is refused before any work is done on it.
    if (host.empty() || host.size() > max_name_length * 4 || host.find(':') != std::string_view::npos
        || host.front() == '[')
        return std::nullopt;

    std::vector<std::u32string> pieces(1);
    for (char32_t code : decode_utf8(host)) {
        code = fold(code);
        if (is_label_separator(code))
            pieces.emplace_back();
        else
            pieces.back() += code;
    }
    // Empty labels (a trailing dot, "a..b") carry nothing a user reads.
    std::erase_if(pieces, [](const std::u32string& piece) { return piece.empty(); });
    if (pieces.empty() || is_number_label(pieces.back()))
        return std::nullopt;

    ReadHost read;
    size_t length = pieces.size() - 1;
    for (const std::u32string& piece : pieces) {
        std::string written;
        for (char32_t c : piece)
            append_utf8(written, c);
        std::u32string decoded = piece;
        if (written.starts_with("xn--")) {
            if (auto unicode = decode_punycode(std::string_view(written).substr(4))) {
                decoded = std::move(*unicode);
                std::transform(decoded.begin(), decoded.end(), decoded.begin(), fold);
            } else
                decoded.clear(); // kept as written: it names nothing a user could read
        }
        // Code points are never more than the wire form's bytes, so this refuses no real name.
        const size_t wire = written.starts_with("xn--") ? written.size() : decoded.size();
        if (wire > max_label_length)
            return std::nullopt;
        length += wire;
        read.labels.push_back(make_label(decoded, written));
    }
    if (length > max_name_length)
        return std::nullopt;
    return read;
}

} // namespace zeph::siteinfo
