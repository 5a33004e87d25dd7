#pragma once

// A widget that paints a colour and a picture and nothing else; it has no window of its own, so
// controls declared after it stay on top of it and get the clicks.

#include <gdkmm/pixbuf.h>
#include <gtkmm/widget.h>

namespace zeph::gtk {

class PictureArea final : public Gtk::Widget {
public:
    // Picture boxes show their picture from the top-left corner, as wide pictures (banners) are
    // drawn for it, and fill the rest of the box with its edges; picture buttons centre theirs.
    enum class Placement { Corner, Centre };
    explicit PictureArea(Placement = Placement::Centre);
    void set_picture(Glib::RefPtr<Gdk::Pixbuf>);
    // 0xRRGGBB, or -1 for none.
    void set_colour(int rgb);

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    Glib::RefPtr<Gdk::Pixbuf> m_picture;
    int m_colour = -1;
    Placement m_placement;
};

} // namespace zeph::gtk
