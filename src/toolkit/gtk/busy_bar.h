#pragma once

// Laid over the top of a view whose page has stopped answering: says so, and offers to end the
// page. Going anywhere else ends it too (see WebKitView::navigate()).

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <functional>

namespace zeph::gtk {

class BusyBar final : public Gtk::Box {
public:
    // `end_page` runs when the user asks to end the page.
    BusyBar(const std::string& view_name, std::function<void()> end_page);

private:
    Gtk::Label m_text;
    Gtk::Button m_end;
};

} // namespace zeph::gtk
