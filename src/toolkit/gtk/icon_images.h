#pragma once

// The directory of an ICO file: which of its images is the largest, and which is the largest
// stored as PNG (the system's ICO loader reads only the bitmap ones).

#include <string_view>

namespace zeph::gtk {

struct IconImages {
    std::string_view largest; // the bytes of the largest image
    bool largest_is_png = false;
    std::string_view largest_png; // empty when no image is a PNG
};

// All empty when `bytes` is not an ICO file; entries that point outside the file are skipped.
IconImages icon_images(std::string_view bytes);

} // namespace zeph::gtk
