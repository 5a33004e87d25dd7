#include "platform/address_parts.h"

#include <glib.h>

#include <memory>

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

} // namespace zeph
