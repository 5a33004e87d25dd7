#pragma once

// A widget that paints a colour and a picture and nothing else; it has no window of its own, so
// controls declared after it stay on top of it and get the clicks.

#include "toolkit/gtk/device_pictures.h"

#include <gtkmm/widget.h>

#include <string>

namespace zeph::gtk {

class PictureArea final : public Gtk::Widget {
public:
    // Picture boxes show their picture from the top-left corner, as wide pictures (banners) are
    // drawn for it, and fill the rest of the box with its edges; picture buttons centre theirs.
    enum class Placement { Corner, Centre };
    explicit PictureArea(Placement = Placement::Centre);
    // A whole PNG or ICO file; empty for none.
    void set_picture(const std::string& bytes);
    // 0xRRGGBB, or -1 for none.
    void set_colour(int rgb);

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    // The picture as this box shows it at the present size and scale, made again when either changes.
    const DevicePicture& shown_picture(int width, int height, int scale);

    std::string m_bytes;
    Glib::RefPtr<Gdk::Pixbuf> m_picture;
    int m_colour = -1;
    Placement m_placement;
    DevicePicture m_shown;
    int m_shown_for[3] = { 0, 0, 0 }; // box width, height and scale of m_shown
};

} // namespace zeph::gtk
