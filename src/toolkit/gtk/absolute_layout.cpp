/*
 * Lays children out at fixed pixel rectangles and walks keyboard focus by where they lie. m_rects
 * holds each child's rectangle and m_stacking the same children from bottom to top; place() and
 * forget() change the two together. Allocation reads the rectangles, while on_focus() follows
 * tab_order(), which leaves out what covered() reports. Children have to come in through place(),
 * because one added by other means would get neither an allocation nor a turn with Tab.
 */
#include "toolkit/gtk/absolute_layout.h"

#include <algorithm>

namespace zeph::gtk {

// Without a window of its own the layout draws in its parent's, so child positions must include
// the layout's own offset, as on_size_allocate() adds it.
AbsoluteLayout::AbsoluteLayout() { set_has_window(false); }

void AbsoluteLayout::place(Gtk::Widget& child, const Rect& rect)
{
    // A control of no width or height shows nothing, though the model calls it visible.
    child.set_child_visible(rect.width > 0 && rect.height > 0);
    auto found = m_rects.find(&child);
    if (found == m_rects.end()) {
        m_rects[&child] = rect;
        m_stacking.push_back(&child);
        put(child, rect.left, rect.top);
        return;
    }
    // An unchanged rectangle stops here, so repeated calls cost no new layout round.
    if (found->second == rect)
        return;
    found->second = rect;
    move(child, rect.left, rect.top);
    // move() carries only the position; this brings the new allocation when just the width or
    // height has changed.
    queue_resize();
}

void AbsoluteLayout::forget(Gtk::Widget& child)
{
    // erase() returns 0 for a child that was never placed or is already forgotten, and then
    // nothing is removed.
    if (m_rects.erase(&child)) {
        std::erase(m_stacking, &child);
        remove(child);
    }
}

void AbsoluteLayout::set_request(int width, int height)
{
    m_request_width = std::max(0, width);
    m_request_height = std::max(0, height);
    queue_resize();
}

void AbsoluteLayout::get_preferred_width_vfunc(int& minimum, int& natural) const
{
    // Minimum and natural are the same, and no child is asked, so a child's wishes can't reach the
    // parent.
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
    // The base class is not called, since it would size the children by their own requests.
    set_allocation(allocation);
    for (auto& [child, rect] : m_rects) {
        if (!child->get_visible())
            continue;
        // GTK expects every allocation to follow a size query.
        Gtk::Requisition minimum, natural;
        child->get_preferred_size(minimum, natural);
        // With the layout at (10, 20), a child at left 5, top 6 goes to (15, 26). An empty
        // rectangle still gets one pixel here; place() has already kept such a child from showing.
        Gtk::Allocation box(allocation.get_x() + rect.left, allocation.get_y() + rect.top,
            std::max(1, rect.width), std::max(1, rect.height));
        child->size_allocate(box);
    }
}

bool AbsoluteLayout::on_draw(const Cairo::RefPtr<Cairo::Context>& cr)
{
    // The background goes first, because the base class then draws the children over it.
    if (paint_background)
        paint_background(cr, get_allocated_width(), get_allocated_height());
    return Gtk::Fixed::on_draw(cr);
}

namespace {

// Shared edges count as inside, so a rectangle contains its equal. That is what lets one of two
// buttons at the same place cover the other.
bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top
        && inner.left + inner.width <= outer.left + outer.width
        && inner.top + inner.height <= outer.top + outer.height;
}

bool shown(const Gtk::Widget& child) { return child.get_visible() && child.get_child_visible(); }

} // namespace

// Two buttons at one place take turns (refresh and stop): only the one on top is reached.
bool AbsoluteLayout::covered(const Gtk::Widget& child) const
{
    const Rect& rect = m_rects.at(const_cast<Gtk::Widget*>(&child));
    auto above = std::find(m_stacking.begin(), m_stacking.end(), &child);
    // The search starts one above the child, as those below can't cover it. A cover must itself be
    // able to take focus; otherwise the child beneath stays reachable.
    for (auto it = above == m_stacking.end() ? above : above + 1; it != m_stacking.end(); ++it) {
        if (shown(**it) && (*it)->get_can_focus() && contains(m_rects.at(*it), rect))
            return true;
    }
    return false;
}

std::vector<Gtk::Widget*> AbsoluteLayout::tab_order() const
{
    std::vector<Gtk::Widget*> left;
    for (Gtk::Widget* child : m_stacking) {
        if (shown(*child) && !covered(*child))
            left.push_back(child);
    }
    auto rect = [this](Gtk::Widget* child) { return m_rects.at(child); };
    // After this the front of the list is the topmost child, and it opens the next row.
    std::stable_sort(
        left.begin(), left.end(), [&](Gtk::Widget* a, Gtk::Widget* b) { return rect(a).top < rect(b).top; });
    std::vector<Gtk::Widget*> order;
    while (!left.empty()) {
        const Rect first = rect(left.front());
        auto in_row = [&](Gtk::Widget* child) {
            const Rect r = rect(child);
            const int middle = r.top + r.height / 2;
            // If the first child has top 10 and height 20, its row spans 10 to 29. A child at top
            // 18, height 10 has its middle at 23 and joins; one at top 25, height 20 has it at 35
            // and waits. The first child always matches itself, even at height 0, so each round
            // removes something and the loop ends.
            return middle >= first.top && middle < first.top + std::max(1, first.height);
        };
        // The stable form keeps the children left over sorted by top for the next round.
        auto row_end = std::stable_partition(left.begin(), left.end(), in_row);
        std::stable_sort(left.begin(), row_end, [&](Gtk::Widget* a, Gtk::Widget* b) {
            return rect(a).left != rect(b).left ? rect(a).left < rect(b).left : rect(a).top < rect(b).top;
        });
        order.insert(order.end(), left.begin(), row_end);
        left.erase(left.begin(), row_end);
    }
    return order;
}

bool AbsoluteLayout::on_focus(Gtk::DirectionType direction)
{
    if (direction != Gtk::DIR_TAB_FORWARD && direction != Gtk::DIR_TAB_BACKWARD)
        return Gtk::Fixed::on_focus(direction);
    std::vector<Gtk::Widget*> order = tab_order();
    if (direction == Gtk::DIR_TAB_BACKWARD)
        std::reverse(order.begin(), order.end());
    auto next = order.begin();
    if (Gtk::Widget* current = get_focus_child()) {
        // Within the child first (a page, a group), then on to the ones after it.
        if (current->child_focus(direction))
            return true;
        // A current child that is no longer in the order, for instance because it is now covered,
        // gives end(), and the walk stops there.
        next = std::find(order.begin(), order.end(), current);
        if (next != order.end())
            ++next;
    }
    for (; next != order.end(); ++next) {
        if ((*next)->child_focus(direction))
            return true;
    }
    // False tells GTK that the layout has no further stop, so focus moves on outside it.
    return false;
}

} // namespace zeph::gtk
