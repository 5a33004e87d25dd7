#pragma once

// Find in page: a small bar over the top right of the view. Enter finds the next match,
// Shift+Enter the previous one, Escape closes the bar.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/searchentry.h>
#include <webkit2/webkit2.h>

namespace zeph::gtk {

class FindBar final : public Gtk::Box {
public:
    explicit FindBar(WebKitWebView* view);
    ~FindBar() override;

    void open();
    void close();
    bool is_open() const { return get_visible(); }
    // What the bar reports about the last search ("共 3 处", "找不到").
    std::string result_text() const { return m_result.get_text(); }
    Gtk::SearchEntry& entry() { return m_entry; }

private:
    void search();
    bool on_entry_key(GdkEventKey*);
    static void on_found(WebKitFindController*, guint count, gpointer);
    static void on_not_found(WebKitFindController*, gpointer);

    WebKitWebView* m_view;
    WebKitFindController* m_finder;
    Gtk::SearchEntry m_entry;
    Gtk::Label m_result;
    Gtk::Button m_previous;
    Gtk::Button m_next;
    Gtk::Button m_close;
};

} // namespace zeph::gtk
