#pragma once

// An address as 地址栏 shows it: the host's international labels and the escaped non-ASCII
// characters of the rest decoded, so that a user reads https://zh.wikipedia.org/wiki/中国 and
// not its escapes. What is shown still loads the same page: ASCII escapes stay as they are,
// and so does anything that could mislead (a host label that imitates Latin letters, invisible
// or direction-changing characters, bytes that are no UTF-8).

#include <string>
#include <string_view>

namespace zeph::browse {

// User information ("user:password@") is left out, so that the real host leads:
// "http://www.icbc.com.cn@evil.test/" reads "http://evil.test/".
std::string address_as_shown(std::string_view address);
// The same with the user information kept: what the user edits is the whole address.
std::string address_as_edited(std::string_view address);

} // namespace zeph::browse
