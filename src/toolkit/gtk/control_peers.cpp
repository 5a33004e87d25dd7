/*
 * Holds the behaviour that widget peers share, several simple peers, and the factory that picks a
 * peer by the control's kind. A model change enters at property_changed(), where the base handles
 * placement, sensitivity, font and tooltip, and refresh() does what is particular to the peer.
 * User input runs the other way, from a widget's signal to the model, and the Syncing guard keeps
 * the two directions from feeding each other. A peer is constructed first and filled afterwards by
 * sync_all().
 */
#include "toolkit/gtk/control_peers.h"

#include "toolkit/gtk/peer_kinds.h"
#include "toolkit/gtk/picture_area.h"
#include "toolkit/gtk/widget_style.h"
#include "toolkit/gtk/window_peer.h"
#include "toolkit/properties.h"

#include <glibmm/main.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <sigc++/adaptors/track_obj.h>

#include <memory>

namespace zeph::gtk {

// Both references are kept, so the window and the control must outlive the peer. outer() and the
// peer's own refresh() cannot be reached from here, as the derived part does not exist yet;
// sync_all() does that work later.
WidgetPeer::WidgetPeer(WindowPeer& window, Control& control)
    : m_window(window)
    , m_control(control)
{
}

void WidgetPeer::property_changed(Property property)
{
    switch (property) {
    case Property::Geometry:
    case Property::Visible:
        // Placement comes first; refresh() then adjusts what depends on the size, such as a
        // button's picture or a group's frame.
        m_window.place(m_control);
        refresh(property);
        break;
    case Property::Disabled:
        outer().set_sensitive(!m_control.disabled());
        break;
    case Property::Font:
        // Null until style_text() has been called, so a peer without styled text, such as
        // PicturePeer, ignores font changes.
        if (m_text_widget)
            apply_text_style(*m_text_widget, m_control, m_text_node);
        break;
    case Property::Tooltip:
        if (m_control.tooltip().empty())
            named().set_has_tooltip(false);
        else
            named().set_tooltip_text(m_control.tooltip());
        // A tooltip can matter beyond the pop-up: a button with a blank caption may be read out by
        // it.
        refresh(property);
        break;
    default:
        refresh(property);
        break;
    }
}

// Only the pointers are kept for later font changes, so the widget must live as long as the peer,
// and `node` must be a lasting string such as a literal.
void WidgetPeer::style_text(Gtk::Widget& widget, const char* node)
{
    m_text_widget = &widget;
    m_text_node = node;
    apply_text_style(widget, m_control, node);
}

void WidgetPeer::after_click(std::function<void()> handler)
{
    // sigc++ cannot see a `this` captured in a lambda, so track_obj() ties the slot to the peer by
    // hand, and destroying the peer disconnects it. PRIORITY_HIGH runs ahead of GDK's events,
    // which have the default priority; that keeps the handler before later input.
    Glib::signal_idle().connect_once(sigc::track_obj(std::move(handler), *this), Glib::PRIORITY_HIGH);
}

void WidgetPeer::sync_all()
{
    set_accessible_id(named(), m_control.name());
    property_changed(Property::Disabled);
    property_changed(Property::Tooltip);
    // Geometry is not among the skipped properties: where the table lists it, it goes straight to
    // refresh(), without placing the control again.
    for (Property property : notices_of(m_control.kind())) {
        // Placement, the font and the two above are the base's, done by now.
        bool base = property == Property::Visible || property == Property::Disabled
            || property == Property::Tooltip || property == Property::Font;
        if (!base)
            refresh(property);
    }
    for (Property property : unlisted_properties())
        refresh(property);
}

namespace {

class LabelPeer final : public WidgetPeer {
public:
    LabelPeer(WindowPeer& window, Label& label)
        : WidgetPeer(window, label)
        , m_model(label)
    {
        // Breaks inside a word when the word alone is wider than the line, as a long address can
        // be.
        m_label.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
        style_text(m_label, "label");
        m_label.show();
    }
    Gtk::Widget& outer() override { return m_label; }

protected:
    void refresh(Property property) override
    {
        if (property == Property::Caption) {
            m_label.set_text(m_control.caption());
        } else if (property == Property::Alignment) {
            // The alignment properties place the block of text in the widget, while the
            // justification arranges wrapped lines within that block; centred text of several
            // lines needs both. Multiline text starts at the top, a single line sits at half
            // height.
            m_label.set_xalign(m_model.centred() ? 0.5f : 0.0f);
            m_label.set_yalign(m_model.multiline() ? 0.0f : 0.5f);
            m_label.set_justify(m_model.centred() ? Gtk::JUSTIFY_CENTER : Gtk::JUSTIFY_LEFT);
            m_label.set_line_wrap(m_model.multiline());
            // A line longer than its place ends in an ellipsis instead of running over its
            // neighbours (a page's title). Centred lines are short captions placed by their
            // offset, which an ellipsized layout would give up.
            const bool one_line = !m_model.multiline() && !m_model.centred();
            m_label.set_ellipsize(one_line ? Pango::ELLIPSIZE_END : Pango::ELLIPSIZE_NONE);
        }
    }

private:
    Label& m_model;
    Gtk::Label m_label;
};

// Serves the picture box, the splitter and the picture button. The first is a PictureBox model and
// the others are handled as PlainControl, so refresh() finds out by cast which one it has.
class PicturePeer final : public WidgetPeer {
public:
    PicturePeer(WindowPeer& window, Control& control)
        : WidgetPeer(window, control)
        , m_area(control.kind() == ControlKind::PictureBox ? PictureArea::Placement::Corner
                                                           : PictureArea::Placement::Centre)
    {
        m_area.show();
    }
    Gtk::Widget& outer() override { return m_area; }

protected:
    void refresh(Property property) override
    {
        if (auto* box = dynamic_cast<PictureBox*>(&m_control)) {
            if (property == Property::Picture)
                m_area.set_picture(box->picture());
            else if (property == Property::BackgroundColour)
                m_area.set_colour(box->background_colour());
        } else if (auto* plain = dynamic_cast<PlainControl*>(&m_control)) {
            // For a splitter, a negative background colour is replaced by 0xD6DBE1; for other
            // plain controls it becomes -1. Zero and above is passed on as it is.
            if (property == Property::Picture)
                m_area.set_picture(plain->picture());
            else if (property == Property::BackgroundColour)
                m_area.set_colour(plain->background_colour() >= 0
                        ? plain->background_colour()
                        : (plain->kind() == ControlKind::Splitter ? 0xD6DBE1 : -1));
        }
        // The caption is not drawn by this peer; it only gives the area its name for assistive
        // tools.
        if (property == Property::Caption)
            set_accessible_name(m_area, m_control.caption());
    }

private:
    PictureArea m_area;
};

// A frame with a caption; the controls declared inside it lie over it, placed from its corner.
class GroupPeer final : public WidgetPeer {
public:
    GroupPeer(WindowPeer& window, Control& control)
        : WidgetPeer(window, control)
    {
        // The frame goes in before inner_layout() can hand the layout to anyone, so the controls
        // inside are added after it.
        m_layout.place(m_frame, { 0, 0, control.width(), control.height() });
        style_text(m_frame, "frame");
        m_layout.show_all();
    }
    Gtk::Widget& outer() override { return m_layout; }
    AbsoluteLayout* inner_layout(int) override { return &m_layout; }

protected:
    void refresh(Property property) override
    {
        if (property == Property::Caption) {
            m_frame.set_label(m_control.caption());
            set_accessible_name(m_layout, m_control.caption());
        } else if (property == Property::Geometry) {
            // Coordinates here count from the group's own corner, so the frame stays at 0, 0
            // wherever the group moves, and only its size follows.
            m_layout.place(m_frame, { 0, 0, m_control.width(), m_control.height() });
        }
    }

private:
    AbsoluteLayout m_layout;
    Gtk::Frame m_frame;
};

class ComboPeer final : public WidgetPeer {
public:
    ComboPeer(WindowPeer& window, ComboBox& combo)
        : WidgetPeer(window, combo)
        , m_combo(combo)
    {
        style_text(m_widget, "combobox");
        m_widget.signal_changed().connect([this] {
            if (syncing())
                return;
            // The model is told the row and then read back, so a choice it did not take is undone
            // in the widget. Unlike a click, this runs inside the signal itself.
            m_combo.user_select(m_widget.get_active_row_number());
            refresh(Property::CurrentItem);
        });
        m_widget.show_all();
    }
    Gtk::Widget& outer() override { return m_widget; }

protected:
    void refresh(Property property) override
    {
        // Clearing the list and setting the active row both emit "changed"; without the guard, a
        // rebuilt list would reach the model as the user's choice.
        Syncing syncing(*this);
        if (property == Property::Items) {
            m_widget.remove_all();
            for (const std::string& item : m_combo.items())
                m_widget.append(item);
        }
        // Clearing the list also loses the active row, so new items need the selection restored.
        // With row 2 current in the model, the widget reports -1 after the rebuild and is set to 2
        // again.
        if (property == Property::Items || property == Property::CurrentItem) {
            if (m_widget.get_active_row_number() != m_combo.current_item())
                m_widget.set_active(m_combo.current_item());
        }
    }

private:
    ComboBox& m_combo;
    Gtk::ComboBoxText m_widget;
};

class CheckPeer final : public WidgetPeer {
public:
    CheckPeer(WindowPeer& window, CheckBox& box)
        : WidgetPeer(window, box)
        , m_box(box)
    {
        style_text(m_widget, "checkbutton");
        // "clicked" comes from set_active() as well as from the user, hence the check for syncing.
        m_widget.signal_clicked().connect([this] {
            if (syncing())
                return;
            // If an unchecked model refuses the click, the widget is already checked; refresh()
            // then finds true against false and unchecks it.
            after_click([this] {
                m_box.user_click();
                // The widget toggled itself; the model may have refused (disabled).
                refresh(Property::Checked);
            });
        });
        m_widget.show_all();
    }
    Gtk::Widget& outer() override { return m_widget; }

protected:
    void refresh(Property property) override
    {
        Syncing syncing(*this);
        if (property == Property::Caption)
            m_widget.set_label(m_control.caption());
        else if (property == Property::Checked && m_widget.get_active() != m_box.checked())
            m_widget.set_active(m_box.checked());
    }

private:
    CheckBox& m_box;
    Gtk::CheckButton m_widget;
};

} // namespace

// The casts are unchecked: they rely on kind() naming the control's real class.
std::unique_ptr<WidgetPeer> make_peer(WindowPeer& window, Control& control, const WebOptions& options)
{
    switch (control.kind()) {
    case ControlKind::EditBox:
        return make_edit_peer(window, static_cast<EditBox&>(control));
    case ControlKind::SuperButton:
        return make_button_peer(window, static_cast<SuperButton&>(control));
    case ControlKind::PageControl:
        return make_pages_peer(window, static_cast<PageControl&>(control));
    case ControlKind::HtmlView:
        return make_view_peer(window, static_cast<HtmlView&>(control), options);
    case ControlKind::Label:
        return std::make_unique<LabelPeer>(window, static_cast<Label&>(control));
    case ControlKind::ComboBox:
        return std::make_unique<ComboPeer>(window, static_cast<ComboBox&>(control));
    case ControlKind::CheckBox:
        return std::make_unique<CheckPeer>(window, static_cast<CheckBox&>(control));
    case ControlKind::GroupBox:
        return std::make_unique<GroupPeer>(window, control);
    case ControlKind::PictureBox:
    case ControlKind::Splitter:
    case ControlKind::PictureButton:
        return std::make_unique<PicturePeer>(window, control);
    case ControlKind::Window:
        break;
    }
    // A window gets no peer from this function, so callers must be ready for null.
    return nullptr;
}

} // namespace zeph::gtk
