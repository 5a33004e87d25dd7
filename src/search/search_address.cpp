#include "search/search_address.h"

#include "platform/codec.h"

namespace zeph::search {

std::string search_address(std::string_view prefix, std::string_view words)
{
    if (prefix.empty())
        return std::string(words);
    return std::string(prefix) + zeph::percent_encoded(words);
}

} // namespace zeph::search
