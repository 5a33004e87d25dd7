#pragma once

#include <string>

namespace zeph {

// The smallest module a phone reads off a screen at arm's length.
inline constexpr int qr_min_module_pixels = 2;

// A QR code of `text` (UTF-8) as a whole PNG file, `size` pixels square: every module the same
// whole number of pixels (at least qr_min_module_pixels), centred in white with a quiet zone of
// at least four modules. Empty when the text cannot be encoded or its code does not fit so.
std::string qr_png(const std::string& text, int size);

} // namespace zeph
