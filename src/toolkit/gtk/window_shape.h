#pragma once

// A window's outline from a picture: set window shape cuts away every pixel of the transparent
// colour. Pixels with no opacity at all are cut away too: they show nothing either way.

#include <cairo.h>
#include <gdkmm/pixbuf.h>

namespace zeph::gtk {

// The kept area, one rectangle per run of kept pixels in a row; the caller destroys it.
cairo_region_t* shape_region(const Glib::RefPtr<Gdk::Pixbuf>& picture, int transparent_rgb);

} // namespace zeph::gtk
