#pragma once

// Message boxes as the handlers ask for them: the icon their flags name and the buttons of their
// flags, captioned in the program's language whatever the locale.

#include "toolkit/desktop.h"

#include <gtkmm/window.h>

namespace zeph::gtk {

// Shows the box modally over `owner` (may be null) and returns once it is answered or closed,
// with the answer (Gtk::RESPONSE_YES, ..., or Gtk::RESPONSE_DELETE_EVENT when closed).
int run_message_box(const MessageBoxRecord& box, Gtk::Window* owner);

} // namespace zeph::gtk
