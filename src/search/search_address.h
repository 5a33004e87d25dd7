#pragma once

// The address a search opens: the current prefix and the typed words, which are data inside the
// query, so that "C++", "AT&T" or "100%" reach the engine as typed and not as its syntax.

#include <string>
#include <string_view>

namespace zeph::search {

// The prefix followed by the percent-encoded words (a space as %20: all four engines read it so). With no
// prefix there is no engine to ask: the words are taken as an address and go to the view unchanged.
std::string search_address(std::string_view prefix, std::string_view words);

} // namespace zeph::search
