#pragma once

// Start-up marks (toolkit/start_marks.h) seen from the widgets: the first window mapped, and the
// first load of the first web view (committed, first paint after it, finished).

#include <gtk/gtk.h>

namespace zeph::gtk {

void watch_mapping(GtkWidget* window);
// `widget` is the view's widget or a container holding it.
void watch_first_load(GtkWidget* widget);

} // namespace zeph::gtk
