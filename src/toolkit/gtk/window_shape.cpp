/*
 * Scans a picture row by row and unites each run of kept pixels, as a rectangle one pixel high,
 * into a cairo region.
 */
#include "toolkit/gtk/window_shape.h"

namespace zeph::gtk {

cairo_region_t* shape_region(const Glib::RefPtr<Gdk::Pixbuf>& picture, int transparent_rgb)
{
    cairo_region_t* region = cairo_region_create();
    const int channels = picture->get_n_channels();
    const bool alpha = picture->get_has_alpha();
    const guint8* pixels = picture->get_pixels();
    const int stride = picture->get_rowstride();
    // Red is the high byte: 0xFF8000 gives r 255, g 128 and b 0.
    const guint8 r = (transparent_rgb >> 16) & 0xFF, g = (transparent_rgb >> 8) & 0xFF,
                 b = transparent_rgb & 0xFF;
    for (int y = 0; y < picture->get_height(); ++y) {
        const guint8* row = pixels + y * stride;
        int run_start = -1;
        // Goes one step past the last column, where kept stays false, so that a run reaching the
        // right edge is closed too. With a width of 4 and pixels 2 and 3 kept, x = 4 adds { 2, y,
        // 2, 1 }.
        for (int x = 0; x <= picture->get_width(); ++x) {
            bool kept = false;
            if (x < picture->get_width()) {
                const guint8* p = row + x * channels;
                kept = !(p[0] == r && p[1] == g && p[2] == b) && !(alpha && p[3] == 0);
            }
            if (kept && run_start < 0) {
                run_start = x;
            } else if (!kept && run_start >= 0) {
                cairo_rectangle_int_t run { run_start, y, x - run_start, 1 };
                cairo_region_union_rectangle(region, &run);
                run_start = -1;
            }
        }
    }
    return region;
}

} // namespace zeph::gtk
