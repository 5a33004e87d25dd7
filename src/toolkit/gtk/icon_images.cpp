/*
 * Reads the directory of an ICO file in memory and picks two of its images by pixel area, without
 * decoding any of them. Both results are views into the caller's bytes, so they hold just as long
 * as those bytes do.
 */
#include "toolkit/gtk/icon_images.h"

#include <cstdint>

namespace zeph::gtk {

namespace {

constexpr std::string_view png_signature { "\x89PNG\r\n\x1a\n", 8 };

// Checks no bounds: the caller must know that `width` bytes (at most 4) exist from `at` on.
uint32_t little_endian(std::string_view bytes, size_t at, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

IconImages icon_images(std::string_view bytes)
{
    IconImages images;
    // Reserved 0, type 1 (icon), then the count of 16-byte directory entries.
    if (bytes.size() < 6 || little_endian(bytes, 0, 2) != 0 || little_endian(bytes, 2, 2) != 1)
        return images;
    const size_t count = little_endian(bytes, 4, 2);
    uint64_t largest_area = 0, largest_png_area = 0;
    // A directory cut short ends the walk early: with 3 entries claimed in a 40-byte file, two are
    // read, as 6 + 16 * 2 = 38 fits and 54 does not.
    for (size_t i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const size_t entry = 6 + 16 * i;
        // A size byte of 0 means 256.
        uint64_t width = little_endian(bytes, entry, 1) ? little_endian(bytes, entry, 1) : 256;
        uint64_t height = little_endian(bytes, entry + 1, 1) ? little_endian(bytes, entry + 1, 1) : 256;
        const uint64_t size = little_endian(bytes, entry + 8, 4);
        const uint64_t offset = little_endian(bytes, entry + 12, 4);
        // The sum is made in 64 bits, so two large 32-bit fields cannot wrap round and pass.
        if (size == 0 || offset + size > bytes.size())
            continue;
        std::string_view image = bytes.substr(offset, size);
        const bool png = image.substr(0, png_signature.size()) == png_signature;
        const uint64_t area = width * height;
        // Of images equal in area, the first listed stays.
        if (area > largest_area) {
            largest_area = area;
            images.largest = image;
            images.largest_is_png = png;
        }
        if (png && area > largest_png_area) {
            largest_png_area = area;
            images.largest_png = image;
        }
    }
    return images;
}

} // namespace zeph::gtk
