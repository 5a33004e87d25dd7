/*
 * Builds a GTK message dialog from a record's text, title and flags, runs it and returns the
 * response. The flags are split by two masks: the low four bits choose the button group, the next
 * four the icon. The icon part is used twice, for GTK's message type and for the picture drawn
 * with Cairo. Flags of 0x24, for instance, split into icon part 0x20 and button group 4, yes and
 * no.
 */
#include "toolkit/gtk/message_box.h"

#include "toolkit/gtk/widget_style.h"

#include <gdkmm/general.h>
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/messagedialog.h>

#include <cmath>
#include <utility>
#include <vector>

namespace zeph::gtk {

namespace {

constexpr int icon_mask = 0xF0;
constexpr int button_mask = 0x0F;

Gtk::MessageType message_type(int flags)
{
    switch (flags & icon_mask) {
    case MessageError:
        return Gtk::MESSAGE_ERROR;
    case MessageQuestion:
        return Gtk::MESSAGE_QUESTION;
    case MessageInformation:
        return Gtk::MESSAGE_INFO;
    default:
        return Gtk::MESSAGE_OTHER;
    }
}

// The buttons of the Win32 button groups, in their order.
std::vector<std::pair<const char*, Gtk::ResponseType>> buttons(int flags)
{
    // Abort, retry and ignore have no GTK responses of their own and borrow REJECT, ACCEPT and
    // APPLY; callers must compare with those. Group 0 and unlisted groups get the single OK
    // button, so the dialog has at least one.
    switch (flags & button_mask) {
    case 1:
        return { { "确定", Gtk::RESPONSE_OK }, { "取消", Gtk::RESPONSE_CANCEL } };
    case 2:
        return { { "中止", Gtk::RESPONSE_REJECT }, { "重试", Gtk::RESPONSE_ACCEPT },
            { "忽略", Gtk::RESPONSE_APPLY } };
    case 3:
        return { { "是", Gtk::RESPONSE_YES }, { "否", Gtk::RESPONSE_NO }, { "取消", Gtk::RESPONSE_CANCEL } };
    case 4:
        return { { "是", Gtk::RESPONSE_YES }, { "否", Gtk::RESPONSE_NO } };
    case 5:
        return { { "重试", Gtk::RESPONSE_ACCEPT }, { "取消", Gtk::RESPONSE_CANCEL } };
    default:
        return { { "确定", Gtk::RESPONSE_OK } };
    }
}

// The icon is drawn here rather than taken from the icon theme, which may not have it (GTK's
// message dialogs stopped drawing one of their own).
Glib::RefPtr<Gdk::Pixbuf> draw_icon(int flags)
{
    constexpr int size = 32;
    const int kind = flags & icon_mask;
    // A null picture tells run_message_box() to add no icon.
    if (kind != MessageError && kind != MessageQuestion && kind != MessageInformation)
        return {};
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, size, size);
    auto cr = Cairo::Context::create(surface);
    // Radius 15 in a 32-pixel square leaves one pixel clear for the smoothed edge.
    cr->arc(size / 2.0, size / 2.0, size / 2.0 - 1, 0, 2 * M_PI);
    if (kind == MessageError)
        cr->set_source_rgb(0.85, 0.19, 0.17);
    else
        cr->set_source_rgb(0.18, 0.44, 0.84);
    cr->fill();
    cr->set_source_rgb(1, 1, 1);
    cr->set_line_cap(Cairo::LINE_CAP_ROUND);
    if (kind == MessageError) {
        cr->set_line_width(3.5);
        cr->move_to(11, 11);
        cr->line_to(21, 21);
        cr->move_to(21, 11);
        cr->line_to(11, 21);
        cr->stroke();
    } else if (kind == MessageInformation) {
        cr->arc(16, 9.5, 2.2, 0, 2 * M_PI);
        // Filling also clears the path, so the stem drawn next is not joined to the dot.
        cr->fill();
        cr->set_line_width(4);
        cr->move_to(16, 15);
        cr->line_to(16, 24);
        cr->stroke();
    } else {
        cr->set_line_width(3.2);
        // Angles grow clockwise here, as y points down: the hook runs from the left over the top
        // to the lower right, and the line then leads from there to the middle.
        cr->arc(16, 12.5, 4.5, M_PI, 2.35 * M_PI);
        cr->line_to(16, 19);
        cr->stroke();
        cr->arc(16, 24, 2.1, 0, 2 * M_PI);
        cr->fill();
    }
    return Gdk::Pixbuf::create(surface, 0, 0, size, size);
}

} // namespace

int run_message_box(const MessageBoxRecord& box, Gtk::Window* owner)
{
    // The first false turns markup off, so "<" and "&" in the text show as they are. No stock
    // buttons are asked for, as those would be captioned by the locale.
    Gtk::MessageDialog dialog(box.text, false, message_type(box.flags), Gtk::BUTTONS_NONE, true);
    if (owner)
        dialog.set_transient_for(*owner);
    dialog.set_title(box.title);
    set_accessible_id(dialog, "消息框");
    for (const auto& [caption, response] : buttons(box.flags))
        dialog.add_button(caption, response);
    // Declared after the dialog, so it is destroyed first, and it lives through run() below.
    Gtk::Image icon;
    if (auto picture = draw_icon(box.flags)) {
        // The message area sits in a row that has room for an icon before it.
        if (auto* row = dynamic_cast<Gtk::Box*>(dialog.get_message_area()->get_parent())) {
            icon.set(picture);
            icon.set_valign(Gtk::ALIGN_START);
            row->pack_start(icon, Gtk::PACK_SHRINK);
            // pack_start() puts the icon after the children already there; this moves it in front
            // of the text.
            row->reorder_child(icon, 0);
            icon.show();
        }
    }
    // Runs a main loop of its own until the answer comes, so other events of the program are
    // handled meanwhile.
    return dialog.run();
}

} // namespace zeph::gtk
