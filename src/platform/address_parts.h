#pragma once

// Reading an address into its parts, with the URI rules the engine's platform library follows,
// so that what recognition sees is what the engine will load.

#include <optional>
#include <string>
#include <string_view>

namespace zeph {

struct AddressParts {
    std::string scheme; // as written
    std::string host; // without user information or port; empty when the address has none
};

// The parts of an absolute address, read relaxed (typed or recorded addresses may carry
// spaces). Nothing when the text is no absolute address. Text after a zero byte is ignored.
std::optional<AddressParts> parse_address(std::string_view address);

// Whether `text` begins with a scheme and its colon ("https:", "about:", "mailto:"); a host and
// its port ("localhost:8080") begin with none. Read by hand: GLib's quick look keeps every
// scheme it is shown for the rest of the process, and typed text may show it any number.
bool starts_with_scheme(std::string_view text);

} // namespace zeph
