// Any bytes as an address: reading its host answers without a crash, ignores what follows a
// zero byte, and names a scheme only of the letters a scheme is made of. (The host is given
// decoded: "www.%40aidu.com" reads as "www.@aidu.com", as GLib reads it.)

#include "platform/address_parts.h"
#include "platform/codec.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const auto parts = zeph::parse_address(address);
    const auto before_zero = zeph::parse_address(zeph::up_to_zero(address));
    if (parts.has_value() != before_zero.has_value()
        || (parts && (parts->scheme != before_zero->scheme || parts->host != before_zero->host)))
        std::abort();
    if (parts
        && (parts->scheme.empty() || !std::isalpha(static_cast<unsigned char>(parts->scheme[0]))
            || parts->scheme.find_first_not_of(
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.")
                != std::string::npos))
        std::abort();
    return 0;
}
