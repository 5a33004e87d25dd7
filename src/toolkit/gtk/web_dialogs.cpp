/*
 * Shows the dialogs for saving, failures and questions, and shortens file names to fit the disk.
 * Callers reach the dialogs through web_dialogs(), whose one table of functions is shared by the
 * process and can be changed through the returned reference. The save dialog blocks until it has a
 * path or a cancel; the other two return at once, live on the heap and delete themselves after a
 * response. fitting_file_name() stands apart and works on the bytes of the name alone.
 */
#include "toolkit/gtk/web_dialogs.h"

#include "toolkit/gtk/widget_style.h"

#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/messagedialog.h>

namespace zeph::gtk {

namespace {

Gtk::Window* toplevel_of(GtkWidget* widget)
{
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    // A widget outside any window is its own toplevel, so the result need not be a window; the
    // dialog then opens without an owner.
    if (!top || !GTK_IS_WINDOW(top))
        return nullptr;
    return Glib::wrap(GTK_WINDOW(top));
}

std::string ask_save_path(GtkWidget* from, const std::string& title, const std::string& suggested_name)
{
    Gtk::FileChooserDialog dialog(title, Gtk::FILE_CHOOSER_ACTION_SAVE);
    if (Gtk::Window* owner = toplevel_of(from))
        dialog.set_transient_for(*owner);
    dialog.set_modal(true);
    dialog.add_button("取消", Gtk::RESPONSE_CANCEL);
    dialog.add_button("保存", Gtk::RESPONSE_ACCEPT);
    dialog.set_default_response(Gtk::RESPONSE_ACCEPT);
    dialog.set_do_overwrite_confirmation(true);
    if (const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD))
        dialog.set_current_folder(downloads);
    else
        dialog.set_current_folder(Glib::get_home_dir());
    dialog.set_current_name(suggested_name);
    set_accessible_id(dialog, "保存对话框");
    if (dialog.run() != Gtk::RESPONSE_ACCEPT)
        return {};
    return dialog.get_filename();
}

void tell_failure(GtkWidget* from, const std::string& text)
{
    // Not run(): this comes from inside engine signals, which must not wait for the user.
    auto* dialog = new Gtk::MessageDialog(text, false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, false);
    if (Gtk::Window* owner = toplevel_of(from))
        dialog->set_transient_for(*owner);
    set_accessible_id(*dialog, "消息框");
    dialog->signal_response().connect([dialog](int) {
        dialog->hide();
        // Deleted from an idle callback because the dialog is still emitting this signal, and the
        // running lambda belongs to that connection.
        Glib::signal_idle().connect_once([dialog] { delete dialog; });
    });
    dialog->show();
}

void ask_question(GtkWidget* from, const std::string& text, std::function<void(bool)> answer)
{
    // Not run() either: the engine's request waits for the answer, the program does not.
    auto* dialog = new Gtk::MessageDialog(text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_NONE, false);
    if (Gtk::Window* owner = toplevel_of(from))
        dialog->set_transient_for(*owner);
    dialog->add_button("是", Gtk::RESPONSE_YES);
    dialog->add_button("否", Gtk::RESPONSE_NO);
    set_accessible_id(*dialog, "消息框");
    dialog->signal_response().connect([dialog, answer = std::move(answer)](int response) {
        dialog->hide();
        answer(response == Gtk::RESPONSE_YES);
        Glib::signal_idle().connect_once([dialog] { delete dialog; });
    });
    dialog->show();
}

} // namespace

std::string fitting_file_name(const std::string& name)
{
    if (name.size() <= longest_file_name)
        return name;
    constexpr std::size_t longest_extension = 16;
    std::size_t dot = name.rfind('.');
    std::string extension;
    // The length counts the dot, so at most 15 bytes may follow it; a leading dot starts no
    // extension.
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= longest_extension)
        extension = name.substr(dot);
    std::string stem = name.substr(0, name.size() - extension.size());
    // The stem is longer than this, so stem[cut] stays in range. With 100 three-byte characters
    // plus ".mht" (304 bytes), cut starts at 251, inside a character, and steps back to 249,
    // giving 253 bytes.
    std::size_t cut = longest_file_name - extension.size();
    // Back to the first byte of a character: never half a character at the end.
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
        --cut;
    return stem.substr(0, cut) + extension;
}

WebDialogs& web_dialogs()
{
    static WebDialogs dialogs { ask_save_path, tell_failure, ask_question };
    return dialogs;
}

} // namespace zeph::gtk
