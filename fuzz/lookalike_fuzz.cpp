// Any bytes as a host: the look-alike check must answer without a crash, a sanitizer report or
// an unbounded loop, and give the same answer for the same host.

#include "siteinfo/lookalike.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view host(reinterpret_cast<const char*>(data), size);
    const auto& matcher = zeph::siteinfo::lookalike_matcher();
    const auto first = matcher.find(host);
    const auto second = matcher.find(host);
    if (first.has_value() != second.has_value() || (first && first->genuine_domain != second->genuine_domain))
        std::abort();
    return 0;
}
