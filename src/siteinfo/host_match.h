#pragma once

// Which nameplate row an address belongs to. Rows match the host of the address only, by whole
// labels, so that a listed name in a path, a query, user information or a look-alike host
// ("www.baidu.com.evil.example") claims nothing. The nameplate and the site card both ask here.
//
// A fragment matches a host as follows (exact case; the engine reports hosts in lower case):
//   ".baidu.com"       the host ends with it, after at least one label of its own
//   "www.baidu.com"    the host equals it or ends with "." followed by it
//   "www.baidu.com/"   the same: a trailing "/" only marks the end of the host
//   "http://host"      the address's scheme is http, and "host" matches as above
//   "hao123"           (no dot) a brand word: only the row's own domain, read from its home host
//                      from that word's label on ("www.hao123.com" gives "hao123.com"), and the
//                      subdomains of that domain; without a home host holding the word, nothing

#include "siteinfo/nameplate_table.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zeph::siteinfo {

// What recognition reads of an address.
struct AddressHost {
    std::string scheme; // lower case
    std::string host; // as written, without user information or port
};

// The scheme and host of `address`, or nothing when it has no host (about:blank, a bare word,
// text that is not an address).
std::optional<AddressHost> address_host(std::string_view address);

// `home_host` is the host of the row's own site; only a brand word needs it.
bool fragment_matches_host(std::string_view fragment, const AddressHost&, std::string_view home_host = {});

// The host of a row's favicon address, which is the row's own site.
std::string_view home_host(const NameplateRow&);

// The domain a row stands for, without scheme, leading dot or trailing "/": "baidu.com",
// "qq.com" for ".qq.com", "hao123.com" for "hao123". Empty when the row can match nothing.
std::string row_domain(const NameplateRow&);
bool row_matches_host(const NameplateRow&, const AddressHost&);

// The first row of `table` that matches `address`, or nullptr.
const NameplateRow* find_nameplate_row(std::string_view address, std::span<const NameplateRow> table);
// The same over the built-in table.
const NameplateRow* find_nameplate_row(std::string_view address);
// The same for an address already read.
const NameplateRow* find_nameplate_row(const AddressHost&);

} // namespace zeph::siteinfo
