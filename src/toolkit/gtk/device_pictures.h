#pragma once

// Pictures painted at the screen's device scale. A picture keeps its size in logical pixels (the
// pixels the layout counts); at a scale of 2 its device pixels come from the copy of a built-in
// picture drawn at twice the size ("name@2x.png" beside "name.png" or "name.ico"), or else from
// the picture scaled up smoothly. A picture of two colours only (a QR code) is scaled by whole pixels: it has
// no edges to smooth, and blurring them would only make it harder to read.

#include <cairomm/surface.h>
#include <gdkmm/pixbuf.h>

#include <string>

namespace zeph::gtk {

struct DevicePicture {
    Cairo::RefPtr<Cairo::Surface> surface; // its device scale is the screen's; null: no picture
    int width = 0; // logical pixels
    int height = 0;
};

// The picture in `bytes` (a whole PNG or ICO file) to be painted `width` x `height` logical
// pixels large on a screen of `scale` device pixels per logical pixel.
DevicePicture device_picture(const std::string& bytes, int width, int height, int scale);

// The size `picture` is shown at in a box of `width` x `height`: its own, or shrunk, keeping its
// shape, to fit when it is larger either way.
void fitted_size(
    const Glib::RefPtr<Gdk::Pixbuf>& picture, int width, int height, int& fitted_width, int& fitted_height);

// The built-in copy drawn at twice the size of the built-in picture `bytes`; empty when there is
// none (a picture from the network, or one drawn at one size only).
std::string sharper_copy(const std::string& bytes);

} // namespace zeph::gtk
