/*
 * Tells addresses from search words, and rewrites full-width characters in a typed host as ASCII.
 * looks_like_address rules out blanks first, then accepts schemes and paths, and judges the bare
 * host last; with_ascii_host puts its rewritten text through the same test before returning it.
 * Neither strips blanks, so trimmed has to run first. The text is handled as UTF-8 bytes, which is
 * why characters outside ASCII are matched as three-byte sequences.
 */
#include "browse/typed_address.h"

#include <algorithm>
#include <cctype>

namespace zeph::browse {

namespace {

constexpr std::string_view ideographic_space = "\xE3\x80\x80";

bool ascii_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The cast matters: bytes of UTF-8 text may be negative as char, which std::isdigit and
// std::isalpha do not accept.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool is_alpha(char c) { return std::isalpha(static_cast<unsigned char>(c)); }

bool has_blank(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), ascii_blank) || text.find(ideographic_space) != text.npos;
}

// "http:", "about:", "view-source:" ...; "localhost:8080" and "a:b" without "//" are not, unless
// the scheme is one that never has a host.
bool has_scheme(std::string_view text)
{
    size_t colon = text.find(':');
    if (colon == text.npos || colon == 0 || !is_alpha(text[0]))
        return false;
    std::string_view scheme = text.substr(0, colon);
    auto scheme_char = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    if (!std::all_of(scheme.begin(), scheme.end(), scheme_char))
        return false;
    if (text.substr(colon + 1).starts_with("//"))
        return true;
    static constexpr std::string_view hostless[]
        = { "about", "data", "mailto", "javascript", "view-source", "blob" };
    std::string lower(scheme);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(std::begin(hostless), std::end(hostless), lower) != std::end(hostless);
}

bool all_digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// Wants exactly four groups of digits. An empty group, as in "1..2.3" or after a closing dot,
// fails all_digits.
bool ipv4(std::string_view host)
{
    int parts = 0;
    while (true) {
        size_t dot = host.find('.');
        if (!all_digits(host.substr(0, dot)) || ++parts > 4)
            return false;
        if (dot == host.npos)
            return parts == 4;
        host.remove_prefix(dot + 1);
    }
}

// A dotted name whose last label is no number: "example.com", "中国.cn", "zh.wikipedia.org".
bool dotted_name(std::string_view host)
{
    if (host.empty() || host.front() == '.' || host.find("..") != host.npos)
        return false;
    // One closing dot is allowed, as in "example.com."; left in place, it would make the last
    // label empty.
    if (host.back() == '.')
        host.remove_suffix(1);
    size_t last_dot = host.rfind('.');
    if (last_dot == host.npos)
        return false;
    std::string_view last = host.substr(last_dot + 1);
    // A numeric last label is refused, so "3.14" counts as words and numeric hosts are left to
    // ipv4.
    return !last.empty() && !all_digits(last);
}

// U+3002 "。" and U+FF61 "｡", which UTS 46 reads as dots as it reads U+FF0E "．".
constexpr std::string_view ideographic_stops[] = { "\xE3\x80\x82", "\xEF\xBD\xA1" };

// The ASCII character a full-width form U+FF01..U+FF5E at `text` stands for, or 0.
char full_width_ascii(std::string_view text)
{
    if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xEF)
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    const auto third = static_cast<unsigned char>(text[2]);
    unsigned code = 0;
    // UTF-8 spreads the range over two second bytes. "ｅ" is EF BD 85, so code is 0xFF40 + 5 =
    // 0xFF45, and 0x45 + 0x20 gives 0x65, "e".
    if (second == 0xBC && third >= 0x81 && third <= 0xBF)
        code = 0xFF00 + (third - 0x80);
    else if (second == 0xBD && third >= 0x80 && third <= 0x9E)
        code = 0xFF40 + (third - 0x80);
    return code ? static_cast<char>(code - 0xFF00 + 0x20) : 0;
}

} // namespace

std::optional<std::string> with_ascii_host(std::string_view text)
{
    std::string out;
    bool folded = false;
    size_t i = 0;
    if (size_t scheme = text.find("://"); scheme != text.npos && has_scheme(text.substr(0, scheme + 3))) {
        out = text.substr(0, scheme + 3);
        i = out.size();
    }
    const size_t host_start = i;
    for (; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
            break;
        if (std::any_of(std::begin(ideographic_stops), std::end(ideographic_stops),
                [&](std::string_view stop) { return rest.starts_with(stop); })) {
            out += '.';
            // Together with the loop's own step this passes the three bytes of the character.
            i += 2;
            folded = true;
        } else if (char ascii = full_width_ascii(rest)) {
            out += ascii;
            i += 2;
            folded = true;
        } else {
            out += rest.front();
        }
    }
    if (!folded)
        return std::nullopt;
    std::string_view host(out);
    host = host.substr(host_start);
    // The loop stops only at ASCII delimiters. A full-width "／", "？" or "＃" has been folded into
    // out, so the host is cut again here.
    host = host.substr(0, host.find_first_of("/?#"));
    host = host.substr(host.rfind('@') == host.npos ? 0 : host.rfind('@') + 1);
    host = host.substr(0, host.find(':'));
    // "天气很好。" has become "天气很好."; without the closing dot it has no top-level name and is refused
    // below.
    if (host.ends_with('.'))
        host.remove_suffix(1);
    const size_t last_dot = host.rfind('.');
    const std::string_view top = last_dot == host.npos ? std::string_view() : host.substr(last_dot + 1);
    if (top.size() < 2 || !std::all_of(top.begin(), top.end(), is_alpha))
        return std::nullopt;
    // Appended only now, because growing out may move the buffer that host and top point into.
    // This part keeps its full-width forms.
    out += text.substr(i);
    return looks_like_address(out) ? std::optional(out) : std::nullopt;
}

std::string trimmed(std::string_view text)
{
    // One blank goes per round, from either end, because the two kinds may be mixed; text of
    // blanks alone ends up empty.
    while (true) {
        if (!text.empty() && ascii_blank(text.front()))
            text.remove_prefix(1);
        else if (!text.empty() && ascii_blank(text.back()))
            text.remove_suffix(1);
        else if (text.starts_with(ideographic_space))
            text.remove_prefix(ideographic_space.size());
        else if (text.ends_with(ideographic_space))
            text.remove_suffix(ideographic_space.size());
        else
            return std::string(text);
    }
}

bool looks_like_address(std::string_view text)
{
    if (text.empty())
        return true; // nothing to search for
    if (has_blank(text))
        return false;
    if (has_scheme(text) || text.front() == '/' || text.starts_with("~/"))
        return true;
    std::string_view host = text.substr(0, text.find_first_of("/?#"));
    if (size_t at = host.rfind('@'); at != host.npos)
        host.remove_prefix(at + 1);
    // Tested before the port, since an IPv6 address has colons of its own.
    if (host.starts_with('['))
        return host.find(']') != host.npos; // an IPv6 address
    // "localhost:8080" goes on as "localhost", while "example.com:" is refused because all_digits
    // rejects an empty port.
    if (size_t colon = host.rfind(':'); colon != host.npos) {
        if (!all_digits(host.substr(colon + 1)))
            return false;
        host = host.substr(0, colon);
    }
    std::string lower(host);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "localhost" || ipv4(lower) || dotted_name(lower);
}

} // namespace zeph::browse
