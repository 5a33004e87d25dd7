#pragma once

// A host read as a user sees it: lower case, without the trailing dot, each label decoded from
// its IDN (punycode) form, and each label's skeleton, in which characters that look alike read
// the same ("0" as "o", "1" and "i" as "l", "m" as "rn", Cyrillic "а" as "a"). Pure C++, no GLib:
// it runs before every main-frame navigation and under the fuzzer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeph::siteinfo {

struct HostLabel {
    std::string text; // UTF-8, ASCII lower-cased; an undecodable "xn--" label stays as written
    std::string skeleton; // look-alike characters folded; unknown characters kept as UTF-8
    bool plain_letters = true; // only a-z and "-": no digit and nothing beyond ASCII
};

struct ReadHost {
    std::vector<HostLabel> labels; // left to right
};

// Nothing when the text is not a name to compare: empty, an IPv4 or IPv6 address, or longer than
// a name the DNS can carry (253 bytes, 63 a label, in the form sent on the wire).
std::optional<ReadHost> read_host(std::string_view host);

// The skeleton of one label's text (UTF-8).
std::string skeleton(std::string_view label);

// RFC 3492 decoding of the part after "xn--"; nothing when it is not valid punycode.
std::optional<std::u32string> decode_punycode(std::string_view encoded);

} // namespace zeph::siteinfo
