#pragma once

// A container that gives every child exactly its designed rectangle, whatever the child would
// ask for, and asks nothing for itself beyond a set size: windows are laid out in pixels, as
// designed, and a child's theme minimum must not push its neighbours or the window around.
// Tab goes through the children as they are read on screen (tab_order()), passing over a child
// that another lies fully upon.

#include "toolkit/control.h"

#include <gtkmm/fixed.h>

#include <functional>
#include <map>
#include <vector>

namespace zeph::gtk {

class AbsoluteLayout final : public Gtk::Fixed {
public:
    AbsoluteLayout();

    // Adds `child` (at the top of the stacking order) or moves it.
    void place(Gtk::Widget& child, const Rect& rect);
    void forget(Gtk::Widget& child);
    // The size the layout asks of its parent.
    void set_request(int width, int height);
    // The children Tab visits, in order: row by row from the top, each row from the left. A
    // child starts a row; the next ones whose middle lies within its height join it.
    std::vector<Gtk::Widget*> tab_order() const;

    // Paints under the children: a window's background.
    std::function<void(const Cairo::RefPtr<Cairo::Context>&, int width, int height)> paint_background;

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;
    void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_focus(Gtk::DirectionType direction) override;

private:
    bool covered(const Gtk::Widget& child) const;

    std::map<Gtk::Widget*, Rect> m_rects;
    std::vector<Gtk::Widget*> m_stacking; // bottom first, as placed
    int m_request_width = 0;
    int m_request_height = 0;
};

} // namespace zeph::gtk
