#pragma once

// Text lives in memory as UTF-8. Files, mail bodies and byte limits use GB18030, a superset of
// GBK: every GBK file reads the same and no character typed here is lost on the way to disk.

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph {

std::string utf8_to_gb18030(std::string_view utf8);
// Bytes that are not valid GB18030 become U+FFFD; the rest of the text survives.
std::string gb18030_to_utf8(std::string_view bytes);
// Length in GB18030 bytes: a Chinese character counts two, an ASCII character one.
std::size_t gb18030_length(std::string_view utf8);
// The bytes up to the first zero byte (the whole input when it holds none).
std::string_view up_to_zero(std::string_view bytes);
// A to Z as a to z; every other byte as it is, so UTF-8 and GB18030 text pass through unchanged.
std::string ascii_lower(std::string_view text);
// Every byte but letters, digits and "-._~" as %XX (a space as %20): text that is data inside an
// address's query, so "C++", "AT&T" or "100%" arrive as typed.
std::string percent_encoded(std::string_view text);
// &, <, >, " and ' as HTML character references: text that stays text inside markup or an
// attribute's value.
std::string html_escaped(std::string_view text);
// Standard base64 with padding, as data: addresses carry bytes.
std::string base64_encoded(std::string_view bytes);

} // namespace zeph
