#include "platform/address_parts.h"

#include <glib.h>

#include <memory>

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace zeph {

std::optional<AddressParts> parse_address(std::string_view address)
{
    std::string text(address);
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_PARSE_RELAXED, nullptr);
    if (!uri)
        return std::nullopt;
    std::unique_ptr<GUri, decltype(&g_uri_unref)> owner(uri, &g_uri_unref);
    const char* scheme = g_uri_get_scheme(uri);
    const char* host = g_uri_get_host(uri);
    return AddressParts { scheme ? scheme : "", host ? host : "" };
}

bool starts_with_scheme(std::string_view text)
{
    // A letter, then letters, digits, "+", "-" or ".", then the colon.
    if (text.empty() || !is_letter(text[0]))
        return false;
    size_t colon = 1;
    while (colon < text.size()
        && (is_letter(text[colon]) || is_digit(text[colon]) || text[colon] == '+' || text[colon] == '-'
            || text[colon] == '.'))
        ++colon;
    if (colon >= text.size() || text[colon] != ':')
        return false;
    return colon + 1 == text.size() || !is_digit(text[colon + 1]);
}

} // namespace zeph
