// Any bytes as a favicon: the directory reader answers without reading outside the bytes, and
// what it picks lies inside them; the largest image, when a PNG, is also the largest PNG.

#include "toolkit/gtk/icon_images.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool inside(std::string_view part, std::string_view whole)
{
    return part.empty()
        || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto images = zeph::gtk::icon_images(bytes);
    if (!inside(images.largest, bytes) || !inside(images.largest_png, bytes))
        std::abort();
    if (images.largest_is_png && images.largest.data() != images.largest_png.data())
        std::abort();
    if (!images.largest_png.empty() && !images.largest_png.starts_with("\x89PNG\r\n\x1a\n"))
        std::abort();
    return 0;
}
