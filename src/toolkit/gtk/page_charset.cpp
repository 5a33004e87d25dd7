/*
 * Finds out whether a document's character set is named, by its HTTP header or by its own bytes,
 * and guesses one from the bytes where it is not. The guess looks at no declaration, so it is
 * meant for documents in which the other two checks found none.
 */
#include "toolkit/gtk/page_charset.h"

#include <algorithm>
#include <string>

namespace zeph::gtk {

bool plain_ascii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

const char* undeclared_charset(std::string_view head)
{
    const char* end = nullptr;
    // Tested first because ASCII is valid UTF-8 too and would pass the next check. An empty head
    // counts as ASCII.
    if (plain_ascii(head))
        return legacy_charset;
    if (g_utf8_validate_len(head.data(), head.size(), &end))
        return "UTF-8";
    // Only a character cut short by the end of what was read may fail.
    const std::size_t rest = head.size() - static_cast<std::size_t>(end - head.data());
    constexpr std::size_t longest_character = 4;
    // GLib answers -2 for a character that is merely incomplete and -1 for a wrong one. A head
    // ending in E4 B8, two bytes of a three-byte character, is thus still UTF-8.
    if (rest < longest_character
        && g_utf8_get_char_validated(end, static_cast<gssize>(rest)) == static_cast<gunichar>(-2))
        return "UTF-8";
    return legacy_charset;
}

bool answer_names_charset(WebKitURIResponse* response)
{
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    if (!headers)
        return false;
    GHashTable* parameters = nullptr;
    if (!soup_message_headers_get_content_type(headers, &parameters))
        return false;
    const auto* charset = static_cast<const char*>(g_hash_table_lookup(parameters, "charset"));
    // The string belongs to the table, so it is judged before the table is destroyed.
    const bool named = charset && *charset;
    g_hash_table_destroy(parameters);
    return named;
}

bool bytes_name_charset(std::string_view bytes, bool markup)
{
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE"))
        return true;
    if (!markup)
        return false;
    // The engine looks for the declaration in the head; a head this long is not seen in practice.
    constexpr std::size_t longest_head = 64 * 1024;
    std::string head(bytes.substr(0, longest_head));
    std::transform(head.begin(), head.end(), head.begin(), [](char c) { return g_ascii_tolower(c); });
    if (head.starts_with("<?xml")) {
        const std::size_t end = head.find("?>");
        // Without a closing "?>", `end` is npos and the whole copy is searched.
        if (head.substr(0, end).find("encoding") != std::string::npos)
            return true;
    }
    const std::size_t body = head.find("<body");
    // With no body tag `body` is npos, which exceeds any position found; a failed search gives
    // npos as well, which ends the loop in both cases.
    for (std::size_t at = head.find("<meta"); at < body; at = head.find("<meta", at + 1)) {
        // The search stops at the tag's end, so the word in later text does not count. Both <meta
        // charset=...> and the older content="text/html; charset=..." form match.
        const std::size_t close = head.find('>', at);
        if (head.substr(at, close == std::string::npos ? std::string::npos : close - at).find("charset")
            != std::string::npos)
            return true;
    }
    return false;
}

} // namespace zeph::gtk
