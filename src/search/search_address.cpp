#include "search/search_address.h"

namespace zeph::search {

namespace {

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

} // namespace

std::string percent_encoded(std::string_view words)
{
    constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(words.size() * 3);
    for (unsigned char c : words) {
        if (unreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string search_address(std::string_view prefix, std::string_view words)
{
    if (prefix.empty())
        return std::string(words);
    return std::string(prefix) + percent_encoded(words);
}

} // namespace zeph::search
