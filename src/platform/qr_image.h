#pragma once

#include <string>

namespace zeph {

// A QR code of `text` (UTF-8, error correction M) as a whole PNG file, `size` pixels square with
// a white quiet zone; empty when the text cannot be encoded.
std::string qr_png(const std::string& text, int size);

} // namespace zeph
