/*
 * Builds a hidden strip with a text and one button, centred at the top of whatever holds it. The
 * button runs the callback given to the constructor.
 */
#include "toolkit/gtk/busy_bar.h"

#include "toolkit/gtk/widget_style.h"

namespace zeph::gtk {

BusyBar::BusyBar(const std::string& view_name, std::function<void()> end_page)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8)
    , m_text("这个网页没有响应。您可以等待它恢复，或者结束它；打开别的网页、刷新或回到主页也会结束它。")
    , m_end("结束网页")
{
    get_style_context()->add_class("zeph-busy-bar");
    set_halign(Gtk::ALIGN_CENTER);
    set_valign(Gtk::ALIGN_START);
    set_margin_top(6);
    m_text.set_line_wrap(true);
    m_text.set_max_width_chars(60);
    pack_start(m_text, Gtk::PACK_SHRINK);
    pack_start(m_end, Gtk::PACK_SHRINK);
    set_widget_css(*this,
        "box { background-color: #fff4d6; border: 1px solid #e0b44a; border-radius: 4px; padding: 6px 10px; "
        "}");
    set_accessible_id(*this, view_name + "/无响应");
    set_accessible_id(m_end, view_name + "/结束网页");
    m_end.signal_clicked().connect(std::move(end_page));
    show_all_children();
    // The children are shown already, so a plain show() brings up the whole bar, while a
    // show_all() on its parent passes over it.
    set_no_show_all(true);
    hide();
}

} // namespace zeph::gtk
