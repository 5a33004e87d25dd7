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
    if (auto picture = fit_within(m_picture, width, height)) {
        const bool centre = m_placement == Placement::Centre;
        Gdk::Cairo::set_source_pixbuf(cr, picture, centre ? (width - picture->get_width()) / 2 : 0,
            centre ? (height - picture->get_height()) / 2 : 0);
        cr->paint();
    }
    return true;
}

} // namespace zeph::gtk
