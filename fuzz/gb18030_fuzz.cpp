// Any bytes as GB18030 text: they read as valid UTF-8, and UTF-8 text goes to GB18030 and back
// unchanged (GB18030 holds every character), its length counted as the bytes it writes.

#include "platform/codec.h"

#include <glib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// GLib takes a zero byte for the end of the text; here it is a character like any other.
bool valid_utf8(std::string text)
{
    std::replace(text.begin(), text.end(), '\0', ' ');
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!valid_utf8(zeph::gb18030_to_utf8(bytes)))
        std::abort();
    // A zero byte ends the text in the conversion to GB18030.
    const std::string_view utf8 = zeph::up_to_zero(bytes);
    if (!valid_utf8(std::string(utf8)))
        return 0;
    const std::string stored = zeph::utf8_to_gb18030(utf8);
    if (zeph::gb18030_to_utf8(stored) != utf8 || zeph::gb18030_length(utf8) != stored.size())
        std::abort();
    return 0;
}
