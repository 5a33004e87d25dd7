#include "platform/codec.h"

#include <glib.h>

#include <cerrno>

namespace zeph {

namespace {

std::string convert(std::string_view text, const char* to, const char* from)
{
    gsize written = 0;
    GError* error = nullptr;
    // The fallback keeps the rest of the text when a character has no form in the target set.
    gchar* out = g_convert_with_fallback(
        text.data(), static_cast<gssize>(text.size()), to, from, "?", nullptr, &written, &error);
    if (!out) {
        g_clear_error(&error);
        return {};
    }
    std::string result(out, written);
    g_free(out);
    return result;
}

} // namespace

std::string utf8_to_gb18030(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // Invalid UTF-8 would make the whole conversion fail; repair it first.
    gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
    std::string result = convert(valid, "GB18030", "UTF-8");
    g_free(valid);
    return result;
}

std::string gb18030_to_utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    // Converted piece by piece so that one bad sequence costs one character, not the text.
    GIConv cd = g_iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<GIConv>(-1))
        return std::string(bytes);
    gchar* in = const_cast<gchar*>(bytes.data());
    gsize in_left = bytes.size();
    char buffer[4096];
    while (in_left > 0) {
        gchar* outp = buffer;
        gsize out_left = sizeof buffer;
        gsize r = g_iconv(cd, &in, &in_left, &outp, &out_left);
        out.append(buffer, static_cast<size_t>(outp - buffer));
        if (r == static_cast<gsize>(-1)) {
            if (errno == E2BIG)
                continue;
            // An invalid or cut-off sequence: skip one byte and go on.
            out.append("\xEF\xBF\xBD");
            ++in;
            --in_left;
            g_iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    g_iconv_close(cd);
    return out;
}

std::size_t gb18030_length(std::string_view utf8) { return utf8_to_gb18030(utf8).size(); }

std::string_view up_to_zero(std::string_view bytes)
{
    auto zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

std::string ascii_lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string percent_encoded(std::string_view text)
{
    // GLib stops at a zero byte; one inside the text is %00 like any other byte.
    std::string encoded;
    for (;;) {
        std::size_t zero = text.find('\0');
        std::string piece(text.substr(0, zero));
        gchar* escaped = g_uri_escape_string(piece.c_str(), nullptr, FALSE);
        encoded += escaped;
        g_free(escaped);
        if (zero == std::string_view::npos)
            return encoded;
        encoded += "%00";
        text.remove_prefix(zero + 1);
    }
}

std::string html_escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string base64_encoded(std::string_view bytes)
{
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out = encoded;
    g_free(encoded);
    return out;
}

} // namespace zeph
