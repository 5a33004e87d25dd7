#include "toolkit/gtk/absolute_layout.h"

#include <algorithm>

namespace zeph::gtk {

AbsoluteLayout::AbsoluteLayout() { set_has_window(false); }

void AbsoluteLayout::place(Gtk::Widget& child, const Rect& rect)
{
    // A control of no width or height shows nothing, though the model calls it visible.
    child.set_child_visible(rect.width > 0 && rect.height > 0);
    auto found = m_rects.find(&child);
    if (found == m_rects.end()) {
        m_rects[&child] = rect;
        put(child, rect.left, rect.top);
        return;
    }
    if (found->second == rect)
        return;
    found->second = rect;
    move(child, rect.left, rect.top);
    queue_resize();
}

void AbsoluteLayout::forget(Gtk::Widget& child)
{
    if (m_rects.erase(&child))
        remove(child);
}

void AbsoluteLayout::set_request(int width, int height)
{
    m_request_width = std::max(0, width);
    m_request_height = std::max(0, height);
    queue_resize();
}

void AbsoluteLayout::get_preferred_width_vfunc(int& minimum, int& natural) const
{
    minimum = natural = m_request_width;
}

void AbsoluteLayout::get_preferred_height_vfunc(int& minimum, int& natural) const
{
    minimum = natural = m_request_height;
}

void AbsoluteLayout::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const
{
    minimum = natural = m_request_width;
}

void AbsoluteLayout::get_preferred_height_for_width_vfunc(int, int& minimum, int& natural) const
{
    minimum = natural = m_request_height;
}

void AbsoluteLayout::on_size_allocate(Gtk::Allocation& allocation)
{
    set_allocation(allocation);
    for (auto& [child, rect] : m_rects) {
        if (!child->get_visible())
            continue;
        // GTK expects every allocation to follow a size query.
        Gtk::Requisition minimum, natural;
        child->get_preferred_size(minimum, natural);
        Gtk::Allocation box(allocation.get_x() + rect.left, allocation.get_y() + rect.top,
            std::max(1, rect.width), std::max(1, rect.height));
        child->size_allocate(box);
    }
}

bool AbsoluteLayout::on_draw(const Cairo::RefPtr<Cairo::Context>& cr)
{
    if (paint_background)
        paint_background(cr, get_allocated_width(), get_allocated_height());
    return Gtk::Fixed::on_draw(cr);
}

} // namespace zeph::gtk
