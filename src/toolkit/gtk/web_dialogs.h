#pragma once

// The dialogs that the view's own features open: where to save, a failure to report, a question.
// Tests replace them, so that no dialog waits for a user who is not there.

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <string>

namespace zeph::gtk {

struct WebDialogs {
    // Asks where to save a file; the chosen path, or empty when the user cancelled.
    std::function<std::string(GtkWidget* from, const std::string& title, const std::string& suggested_name)>
        choose_save_path;
    // Tells the user that something failed; returns at once.
    std::function<void(GtkWidget* from, const std::string& text)> report_failure;
    // Asks a question with 是 and 否; returns at once and answers later (否 when closed).
    std::function<void(GtkWidget* from, const std::string& text, std::function<void(bool yes)> answer)> ask;
};

WebDialogs& web_dialogs();

// Longest name a Linux file system takes, in bytes.
inline constexpr std::size_t longest_file_name = 255;
// `name` cut to fit the file system: at most longest_file_name bytes, its extension (from the last
// "." on, when short) kept, the rest cut at a character boundary of its UTF-8.
std::string fitting_file_name(const std::string& name);

} // namespace zeph::gtk
