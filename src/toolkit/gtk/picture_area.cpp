#include "toolkit/gtk/picture_area.h"

#include "toolkit/gtk/widget_style.h"

#include <algorithm>

namespace zeph::gtk {

PictureArea::PictureArea(Placement placement)
    : m_placement(placement)
{
    set_has_window(false);
}

void PictureArea::set_picture(const std::string& bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    m_picture = {};
    m_shown = {};
    queue_draw();
}

void PictureArea::set_colour(int rgb)
{
    m_colour = rgb;
    queue_draw();
}

void PictureArea::get_preferred_width_vfunc(int& minimum, int& natural) const { minimum = natural = 0; }

void PictureArea::get_preferred_height_vfunc(int& minimum, int& natural) const { minimum = natural = 0; }

const DevicePicture& PictureArea::shown_picture(int width, int height, int scale)
{
    const int key[3] = { width, height, scale };
    if (m_shown.surface && std::equal(key, key + 3, m_shown_for))
        return m_shown;
    std::copy(key, key + 3, m_shown_for);
    int shown_width = 0, shown_height = 0;
    // A picture larger than its box both ways is an icon: it shrinks to fit. In the corner, any
    // other shows at its own size, cut off where the box ends.
    const bool icon = m_picture->get_width() > width && m_picture->get_height() > height;
    if (m_placement == Placement::Centre || icon)
        fitted_size(m_picture, width, height, shown_width, shown_height);
    else
        fitted_size(m_picture, 0, 0, shown_width, shown_height);
    m_shown = device_picture(m_bytes, shown_width, shown_height, scale);
    return m_shown;
}

bool PictureArea::on_draw(const Cairo::RefPtr<Cairo::Context>& cr)
{
    const int width = get_allocated_width();
    const int height = get_allocated_height();
    if (m_colour >= 0) {
        cr->set_source_rgb(
            ((m_colour >> 16) & 0xFF) / 255.0, ((m_colour >> 8) & 0xFF) / 255.0, (m_colour & 0xFF) / 255.0);
        cr->rectangle(0, 0, width, height);
        cr->fill();
    }
    // Decoded when first drawn: the pictures of pages never opened take no memory.
    if (!m_picture && !m_bytes.empty())
        m_picture = pixbuf_from_bytes(m_bytes);
    if (!m_picture)
        return true;
    const DevicePicture& picture = shown_picture(width, height, get_scale_factor());
    if (!picture.surface)
        return true;
    if (m_placement == Placement::Centre) {
        cr->set_source(picture.surface, (width - picture.width) / 2, (height - picture.height) / 2);
        cr->paint();
        return true;
    }
    // Where the box is larger than the picture (a banner the window made wider, a band made
    // longer), the picture's edge pixels go on to the box's edges, which keeps it sharp and
    // leaves no gap beside it.
    cr->set_source(picture.surface, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr->cobj()), CAIRO_EXTEND_PAD);
    cr->paint();
    return true;
}

} // namespace zeph::gtk
