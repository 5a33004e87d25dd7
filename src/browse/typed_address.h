#pragma once

// What Enter in 地址栏 makes of the typed text: an address to load, or words to search for.

#include <optional>
#include <string>
#include <string_view>

namespace zeph::browse {

// The text without the blanks around it (ASCII white space and the ideographic space), as an
// address pasted from a chat often carries.
std::string trimmed(std::string_view text);

// Whether trimmed text reads as an address: a scheme, a file path, "localhost", an IP address,
// or a host name with a dot, each optionally with port and path. Words with a space inside, or a
// single word without a dot ("天气预报", "c++"), are not.
bool looks_like_address(std::string_view text);

// The typed address with the full-width forms and the ideographic full stops a Chinese input
// method types ("www。example。com", "ｅｘａｍｐｌｅ．ｃｏｍ") read as ASCII before its first "/",
// "?" or "#", when that makes an address under a top-level name of ASCII letters; nothing when
// there are no such forms or the text is no such address (a sentence ending in "。").
std::optional<std::string> with_ascii_host(std::string_view text);

} // namespace zeph::browse
