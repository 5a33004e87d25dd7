/*
 * Builds the search row, feeds its text to WebKit's find controller and shows the outcome in a
 * label. Typing starts a new search, while the buttons and Enter step through the matches of the
 * current one. Results come back later through the controller's signals, so no call here returns a
 * count. Closing ends the search but leaves the text in the entry for the next opening.
 */
#include "toolkit/gtk/find_bar.h"

#include "toolkit/gtk/widget_style.h"

#include <gdk/gdkkeysyms.h>

namespace zeph::gtk {

namespace {

constexpr guint find_options = WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;
constexpr guint most_matches = 1000;

} // namespace

FindBar::FindBar(WebKitWebView* view)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4)
    , m_view(view)
    // The controller belongs to the view, which may go before the bar.
    , m_finder(WEBKIT_FIND_CONTROLLER(g_object_ref(webkit_web_view_get_find_controller(view))))
    , m_previous("上一个")
    , m_next("下一个")
    , m_close("关闭")
{
    get_style_context()->add_class("zeph-find-bar");
    set_halign(Gtk::ALIGN_END);
    set_valign(Gtk::ALIGN_START);
    set_margin_top(6);
    set_margin_end(18);
    m_entry.set_placeholder_text("在网页中查找");
    m_entry.set_width_chars(22);
    set_accessible_id(m_entry, "查找栏");
    m_result.set_width_chars(8);
    pack_start(m_entry, Gtk::PACK_SHRINK);
    pack_start(m_result, Gtk::PACK_SHRINK);
    pack_start(m_previous, Gtk::PACK_SHRINK);
    pack_start(m_next, Gtk::PACK_SHRINK);
    pack_start(m_close, Gtk::PACK_SHRINK);
    set_widget_css(*this,
        "box { background-color: #f6f7f9; border: 1px solid #c0c6ce; border-radius: 4px; "
        "padding: 4px; }");

    m_entry.signal_search_changed().connect(sigc::mem_fun(*this, &FindBar::search));
    // Connected ahead of the entry's own handler (false), so Enter and Escape are taken before the
    // entry acts on them.
    m_entry.signal_key_press_event().connect(sigc::mem_fun(*this, &FindBar::on_entry_key), false);
    m_previous.signal_clicked().connect([this] { webkit_find_controller_search_previous(m_finder); });
    m_next.signal_clicked().connect([this] { webkit_find_controller_search_next(m_finder); });
    m_close.signal_clicked().connect(sigc::mem_fun(*this, &FindBar::close));
    g_signal_connect(m_finder, "found-text", G_CALLBACK(on_found), this);
    g_signal_connect(m_finder, "failed-to-find-text", G_CALLBACK(on_not_found), this);
    show_all_children();
    // The children are shown already, so show() alone reveals the whole bar; a show_all() on the
    // window passes it by and leaves it hidden.
    set_no_show_all(true);
    hide();
}

FindBar::~FindBar()
{
    // The handlers hold a bare pointer to this bar, and the controller may live on with the view,
    // so they go before the reference does.
    g_signal_handlers_disconnect_by_data(m_finder, this);
    g_object_unref(m_finder);
}

void FindBar::open()
{
    show();
    m_entry.grab_focus();
    // Selects the whole text, so that typing replaces the last search.
    m_entry.select_region(0, -1);
    // close() ended the search, so text left from last time is searched again to bring back its
    // matches and count.
    if (!m_entry.get_text().empty())
        search();
}

void FindBar::close()
{
    webkit_find_controller_search_finish(m_finder);
    m_result.set_text("");
    hide();
    gtk_widget_grab_focus(GTK_WIDGET(m_view));
}

void FindBar::search()
{
    const std::string text = m_entry.get_text();
    if (text.empty()) {
        webkit_find_controller_search_finish(m_finder);
        m_result.set_text("");
        return;
    }
    webkit_find_controller_search(m_finder, text.c_str(), find_options, most_matches);
}

bool FindBar::on_entry_key(GdkEventKey* event)
{
    switch (event->keyval) {
    case GDK_KEY_Escape:
        close();
        return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        if (event->state & GDK_SHIFT_MASK)
            webkit_find_controller_search_previous(m_finder);
        else
            webkit_find_controller_search_next(m_finder);
        return true;
    // Other keys go on to the entry, whose changed text then reaches search().
    default:
        return false;
    }
}

void FindBar::on_found(WebKitFindController*, guint count, gpointer data)
{
    static_cast<FindBar*>(data)->m_result.set_text("共 " + std::to_string(count) + " 处");
}

void FindBar::on_not_found(WebKitFindController*, gpointer data)
{
    static_cast<FindBar*>(data)->m_result.set_text("找不到");
}

} // namespace zeph::gtk
