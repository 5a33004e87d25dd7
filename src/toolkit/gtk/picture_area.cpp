#include "toolkit/gtk/picture_area.h"

#include "toolkit/gtk/widget_style.h"

#include <gdkmm/general.h>

namespace zeph::gtk {

PictureArea::PictureArea(Placement placement)
    : m_placement(placement)
{
    set_has_window(false);
}

void PictureArea::set_picture(Glib::RefPtr<Gdk::Pixbuf> picture)
{
    m_picture = std::move(picture);
    queue_draw();
}

void PictureArea::set_colour(int rgb)
{
    m_colour = rgb;
    queue_draw();
}

void PictureArea::get_preferred_width_vfunc(int& minimum, int& natural) const { minimum = natural = 0; }

void PictureArea::get_preferred_height_vfunc(int& minimum, int& natural) const { minimum = natural = 0; }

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
    if (!m_picture)
        return true;
    if (m_placement == Placement::Centre) {
        auto picture = fit_within(m_picture, width, height);
        Gdk::Cairo::set_source_pixbuf(
            cr, picture, (width - picture->get_width()) / 2, (height - picture->get_height()) / 2);
        cr->paint();
        return true;
    }
    // A picture larger than its box both ways is an icon: it shrinks to fit. Any other shows at
    // its own size from the corner, cut off where the box ends; where the box is larger (a
    // banner the window made wider, a band made longer), the picture's edge pixels go on to
    // the box's edges, which keeps it sharp and leaves no gap beside it.
    const bool icon = m_picture->get_width() > width && m_picture->get_height() > height;
    Gdk::Cairo::set_source_pixbuf(cr, icon ? fit_within(m_picture, width, height) : m_picture, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr->cobj()), CAIRO_EXTEND_PAD);
    cr->paint();
    return true;
}

} // namespace zeph::gtk
