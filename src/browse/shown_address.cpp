#include "browse/shown_address.h"

#include "siteinfo/lookalike_host.h"

#include <algorithm>
#include <optional>

namespace zeph::browse {

namespace {

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The byte of "%XX" at `at`, if there is one.
std::optional<unsigned char> escaped_byte(std::string_view text, size_t at)
{
    if (at + 2 >= text.size() || text[at] != '%')
        return std::nullopt;
    int high = hex_value(text[at + 1]), low = hex_value(text[at + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<unsigned char>(high * 16 + low);
}

// Characters a reader cannot see or that turn the text around: shown escaped.
bool misleading(char32_t c)
{
    return c <= 0xA0 || c == 0xAD || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F)
        || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF || c == 0x115F || c == 0x1160
        || c == 0x3164 || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// The code point of the UTF-8 sequence at the start of `bytes`, and its length; nothing when
// the bytes are no well-formed sequence.
std::optional<std::pair<char32_t, size_t>> utf8_character(std::string_view bytes)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    size_t length = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (length == 0 || bytes.size() < length)
        return std::nullopt;
    char32_t code = b0 & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (b & 0x3F);
    }
    const char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return std::pair { code, length };
}

// Runs of escaped bytes that spell visible non-ASCII characters become those characters.
std::string decode_escaped_characters(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        std::string bytes;
        size_t end = i;
        while (auto byte = escaped_byte(text, end)) {
            if (*byte < 0x80)
                break;
            bytes += static_cast<char>(*byte);
            end += 3;
        }
        if (bytes.empty()) {
            out += text[i++];
            continue;
        }
        // A run that is not all UTF-8 is text of another encoding: none of it is shown decoded,
        // as its pieces could spell characters that were never meant.
        bool shown = true;
        for (size_t at = 0; shown && at < bytes.size();) {
            auto character = utf8_character(std::string_view(bytes).substr(at));
            shown = character && !misleading(character->first);
            at += character ? character->second : 1;
        }
        out += shown ? bytes : std::string(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// Each "xn--" label as its characters, unless they read as Latin letters.
std::string decode_host(std::string_view host)
{
    std::string out;
    size_t start = 0;
    while (start <= host.size()) {
        size_t dot = std::min(host.find('.', start), host.size());
        std::string_view label = host.substr(start, dot - start);
        std::string shown(label);
        if (label.size() > 4 && (label.substr(0, 4) == "xn--" || label.substr(0, 4) == "XN--")) {
            auto read = siteinfo::read_host(label);
            if (read && read->labels.size() == 1) {
                const siteinfo::HostLabel& decoded = read->labels[0];
                const bool imitates_latin = std::all_of(decoded.skeleton.begin(), decoded.skeleton.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
                const bool undecodable = decoded.text.find("\xEF\xBF\xBD") != std::string::npos
                    || decoded.text.rfind("xn--", 0) == 0;
                if (!undecodable && !imitates_latin && !decoded.mixed_scripts)
                    shown = decoded.text;
            }
        }
        out += shown;
        if (dot == host.size())
            break;
        out += '.';
        start = dot + 1;
    }
    return out;
}

} // namespace

namespace {

enum class UserInfo { Hidden, Kept };

std::string readable(std::string_view address, UserInfo user_info)
{
    size_t scheme_end = address.find("://");
    if (scheme_end == address.npos)
        return decode_escaped_characters(address);
    size_t host_start = scheme_end + 3;
    // "\" ends the authority too, as the engine reads web addresses.
    size_t authority_end = std::min(address.find_first_of("/?#\\", host_start), address.size());
    std::string_view authority = address.substr(host_start, authority_end - host_start);
    // The port stays as written; user information too where it is kept. Only the host's labels
    // are read.
    size_t at = authority.rfind('@');
    size_t name_start = at == authority.npos ? 0 : at + 1;
    size_t port = authority.find(':', name_start);
    if (authority.substr(name_start).starts_with('['))
        port = authority.npos;
    size_t name_end = port == authority.npos ? authority.size() : port;
    const std::string_view user = user_info == UserInfo::Kept ? authority.substr(0, name_start) : "";
    return std::string(address.substr(0, host_start)) + std::string(user)
        + decode_host(authority.substr(name_start, name_end - name_start))
        + std::string(authority.substr(name_end)) + decode_escaped_characters(address.substr(authority_end));
}

} // namespace

std::string address_as_shown(std::string_view address) { return readable(address, UserInfo::Hidden); }

std::string address_as_edited(std::string_view address) { return readable(address, UserInfo::Kept); }

} // namespace zeph::browse
