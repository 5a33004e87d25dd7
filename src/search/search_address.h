#pragma once

// The address a search opens: the current prefix and the typed words, which are data inside the
// query, so that "C++", "AT&T" or "100%" reach the engine as typed and not as its syntax.

#include <string>
#include <string_view>

namespace zeph::search {

// Every byte of the UTF-8 text but letters, digits and "-._~" as %XX, a space as %20 (all four
// engines read it so).
std::string percent_encoded(std::string_view words);

// The prefix followed by the encoded words. With no prefix there is no engine to ask: the words
// are taken as an address and go to the view unchanged.
std::string search_address(std::string_view prefix, std::string_view words);

} // namespace zeph::search
