/*
 * Shows a SuperButton as a GTK button holding a picture and a caption, and feeds clicks back to
 * the model. Model changes arrive in refresh(), which copies them under a Syncing guard. Clicks go
 * through on_clicked(), which ignores those that refresh() itself caused and leaves the model call
 * to the main loop. After that call the checked state is copied back, so the model has the last
 * word on what a toggle shows.
 */
#include "toolkit/gtk/device_pictures.h"
#include "toolkit/gtk/peer_kinds.h"
#include "toolkit/gtk/widget_style.h"

#include <gdk/gdk.h>
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>

#include <memory>

namespace zeph::gtk {

namespace {

// The style class that the backend's style sheet (gtk_backend.cpp) draws each look with.
const char* style_class(ButtonStyle style)
{
    switch (style) {
    case ButtonStyle::Push:
        return "zeph-push";
    case ButtonStyle::Check:
        return "zeph-check";
    case ButtonStyle::Link:
        return "zeph-link";
    case ButtonStyle::MenuEntry:
        return "zeph-entry";
    case ButtonStyle::Flat:
        return "zeph-flat";
    case ButtonStyle::FlatCheck:
        return "zeph-flat-check";
    }
    // A value that matches no case is drawn as a push button.
    return "zeph-push";
}

// The style is read in the constructor only, where it settles the widget's type, CSS class, relief
// and alignment; refresh() does not follow a later change of style.
class ButtonPeer final : public WidgetPeer {
public:
    ButtonPeer(WindowPeer& window, SuperButton& button)
        : WidgetPeer(window, button)
        , m_button(button)
    {
        // A check-style button is a toggle button, so that assistive tools read its state.
        if (button.check_style())
            m_widget = std::make_unique<Gtk::ToggleButton>();
        else
            m_widget = std::make_unique<Gtk::Button>();
        m_widget->get_style_context()->add_class("zeph");
        m_widget->get_style_context()->add_class(style_class(button.style()));
        if (button.style() != ButtonStyle::Push && button.style() != ButtonStyle::Check)
            m_widget->set_relief(Gtk::RELIEF_NONE);
        // A mouse click leaves the keyboard focus where it was, for example in an edit box.
        m_widget->set_focus_on_click(false);
        m_content.set_spacing(4);
        bool entry = button.style() == ButtonStyle::MenuEntry;
        m_content.set_halign(entry ? Gtk::ALIGN_START : Gtk::ALIGN_CENTER);
        m_content.set_valign(Gtk::ALIGN_CENTER);
        m_content.pack_start(m_image, Gtk::PACK_SHRINK);
        m_content.pack_start(m_label, Gtk::PACK_SHRINK);
        m_widget->add(m_content);
        style_text(*m_widget, "button");
        m_widget->signal_clicked().connect(sigc::mem_fun(*this, &ButtonPeer::on_clicked));
        // Moved to a screen of another scale: the picture is made again for its pixels.
        m_widget->property_scale_factor().signal_changed().connect([this] { show_picture(); });
        if (button.style() == ButtonStyle::Link) {
            // The cursor is set on the button's GdkWindow, which exists only once the widget is
            // realized, so this cannot be done in the constructor.
            m_widget->signal_realize().connect([this] {
                auto cursor = Gdk::Cursor::create(m_widget->get_display(), "pointer");
                if (auto window = m_widget->get_event_window())
                    window->set_cursor(cursor);
            });
        }
        // Shows the image and the label too; refresh() hides whichever turns out to have nothing
        // to show.
        m_widget->show_all();
    }
    Gtk::Widget& outer() override { return *m_widget; }

protected:
    void refresh(Property property) override
    {
        // set_active() below emits "clicked" just as a user's press does; the guard lets
        // on_clicked() tell the two apart.
        Syncing syncing(*this);
        switch (property) {
        case Property::Caption:
            m_label.set_text(m_button.caption());
            // A hidden label takes no room or spacing in the box, so a picture without a caption
            // sits exactly in the middle.
            m_label.set_visible(!m_button.caption().empty());
            show_accessible_name();
            break;
        case Property::Tooltip:
        case Property::AccessibleName:
            show_accessible_name();
            break;
        case Property::Geometry:
        case Property::Picture:
            show_picture();
            break;
        case Property::Checked:
            // The checked state can select another picture. The cast below gives null for a plain
            // button, which has no state to set.
            show_picture();
            if (auto* toggle = dynamic_cast<Gtk::ToggleButton*>(m_widget.get());
                toggle && toggle->get_active() != m_button.checked())
                toggle->set_active(m_button.checked());
            break;
        default:
            break;
        }
    }

private:
    void show_picture()
    {
        // A checked button that has no checked picture keeps its normal one.
        const std::string& bytes = m_button.checked() && !m_button.checked_picture().empty()
            ? m_button.checked_picture()
            : m_button.picture();
        int width = 0, height = 0;
        fitted_size(pixbuf_from_bytes(bytes), m_button.width(), m_button.height(), width, height);
        const int scale = m_widget->get_scale_factor();
        // Every move of the button refreshes its geometry; the picture stays as it was.
        if (bytes == m_shown_bytes && width == m_shown_width && height == m_shown_height
            && scale == m_shown_scale)
            return;
        // Remembered even when no picture can be made from the bytes, so that the same failure is
        // not repeated at every move.
        m_shown_bytes = bytes;
        m_shown_width = width;
        m_shown_height = height;
        m_shown_scale = scale;
        DevicePicture picture = device_picture(bytes, width, height, scale);
        if (picture.surface) {
            m_image.set(picture.surface);
            m_image.show();
        } else {
            m_image.clear();
            m_image.hide();
        }
    }

    // A picture-only button (its caption blank, or spaces that only make room) is read out by
    // its tooltip; one with neither by its control name, which says what it does.
    void show_accessible_name()
    {
        // The search gives npos for an empty caption as well as for one of spaces only. An
        // accessible name set on the control comes before caption, tooltip and control name.
        const bool blank = m_button.caption().find_first_not_of(' ') == std::string::npos;
        const std::string& name = !m_button.accessible_name().empty() ? m_button.accessible_name()
            : !blank                                                  ? m_button.caption()
            : !m_button.tooltip().empty()                             ? m_button.tooltip()
                                                                      : m_button.name();
        set_accessible_name(*m_widget, name);
    }

    void on_clicked()
    {
        if (syncing())
            return;
        after_click([this] {
            m_button.user_click();
            // A toggle button turned itself over; the model decides (it ignores disabled buttons).
            refresh(Property::Checked);
        });
    }

    SuperButton& m_button;
    std::unique_ptr<Gtk::Button> m_widget;
    Gtk::Box m_content { Gtk::ORIENTATION_HORIZONTAL };
    Gtk::Image m_image;
    // What the image shows now, compared in show_picture(). The starting size of -1 matches no
    // fitted size, so the first call gets past the comparison and hides the image even when there
    // are no bytes.
    std::string m_shown_bytes;
    int m_shown_width = -1, m_shown_height = -1, m_shown_scale = 0;
    Gtk::Label m_label;
};

} // namespace

// The peer comes back without caption or picture; these are copied in by refresh(), which
// sync_all() calls later.
std::unique_ptr<WidgetPeer> make_button_peer(WindowPeer& window, SuperButton& button)
{
    return std::make_unique<ButtonPeer>(window, button);
}

} // namespace zeph::gtk
