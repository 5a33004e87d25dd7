#pragma once

// The dialogs that the view's own features open: where to save, and a failure to report.
// Tests replace them, so that no dialog waits for a user who is not there.

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace zeph::gtk {

struct WebDialogs {
    // Asks where to save a file; the chosen path, or empty when the user cancelled.
    std::function<std::string(GtkWidget* from, const std::string& title, const std::string& suggested_name)>
        choose_save_path;
    // Tells the user that something failed; returns at once.
    std::function<void(GtkWidget* from, const std::string& text)> report_failure;
};

WebDialogs& web_dialogs();

} // namespace zeph::gtk
