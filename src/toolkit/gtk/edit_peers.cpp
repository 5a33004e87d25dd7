#include "toolkit/gtk/key_codes.h"
#include "toolkit/gtk/peer_kinds.h"
#include "toolkit/gtk/widget_style.h"

#include <glibmm/main.h>
#include <gtkmm/entry.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

namespace zeph::gtk {

namespace {

// What of `typed` the box takes when `before` is its content: the filter and the byte limit
// are the model's, wherever in the text the user types.
std::string accepted_part(const EditBox& box, const std::string& before, const std::string& typed)
{
    return box.accepted_input(before, typed).substr(before.size());
}

// A plain Enter, which a single-line box reports as "activate" unless an input method took it.
bool is_plain_enter(const GdkEventKey& event)
{
    bool enter = event.keyval == GDK_KEY_Return || event.keyval == GDK_KEY_KP_Enter
        || event.keyval == GDK_KEY_ISO_Enter;
    return enter && !(event.state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK));
}

bool send_key(EditBox& box, GtkWidget* widget, GdkEventKey* event, bool enter_on_activate)
{
    // The input method sees the key after this; a key that ends a composition is the method's.
    if (is_composing(widget) || (enter_on_activate && is_plain_enter(*event)))
        return false;
    // The box still sees the key, unless the handler took it.
    int code = windows_key_code(event->keyval);
    return code && box.user_key(code, shift_state(static_cast<GdkModifierType>(event->state)));
}

class EntryPeer final : public WidgetPeer {
public:
    EntryPeer(WindowPeer& window, EditBox& box)
        : WidgetPeer(window, box)
        , m_box(box)
    {
        m_entry.set_invisible_char('*');
        m_entry.set_width_chars(1);
        style_text(m_entry, "entry");
        m_entry.signal_insert_text().connect(sigc::mem_fun(*this, &EntryPeer::on_insert), false);
        m_entry.signal_changed().connect(sigc::mem_fun(*this, &EntryPeer::on_changed));
        m_entry.signal_key_press_event().connect(
            [this](GdkEventKey* event) { return send_key(m_box, GTK_WIDGET(m_entry.gobj()), event, true); },
            false);
        // Enter reaches the box as "activate" only when no input method took it.
        m_entry.signal_activate().connect([this] {
            GdkModifierType state {};
            gtk_get_current_event_state(&state);
            m_box.user_key(static_cast<int>(KeyCode::Enter), shift_state(state));
        });
        track_composition(GTK_WIDGET(m_entry.gobj()));
        m_entry.signal_focus_in_event().connect(sigc::mem_fun(*this, &EntryPeer::on_focus_in), false);
        m_entry.signal_focus_out_event().connect(
            [this](GdkEventFocus*) {
                m_box.user_focus_out();
                return false;
            },
            false);
        box.on_focus_request = [this] {
            m_entry.grab_focus();
            m_entry.select_region(0, -1);
        };
        if (box.selects_all_on_click())
            m_entry.signal_button_press_event().connect(sigc::mem_fun(*this, &EntryPeer::on_press), false);
        m_entry.show();
    }
    ~EntryPeer() override
    {
        m_completing.disconnect();
        m_box.on_focus_request = nullptr;
    }
    Gtk::Widget& outer() override { return m_entry; }

protected:
    std::vector<Property> unlisted_properties() const override { return { Property::Progress }; }
    void refresh(Property property) override
    {
        Syncing syncing(*this);
        if (property == Property::Tooltip) {
            // A box has no caption to be read out by: its tooltip, or else its name, which says
            // what it is for (地址栏, 搜索栏).
            set_accessible_name(m_entry, m_box.tooltip().empty() ? m_box.name() : m_box.tooltip());
        } else if (property == Property::Content) {
            if (m_entry.get_text() != m_box.content())
                m_entry.set_text(m_box.content());
            if (m_box.completion_from() != std::string::npos)
                select_completion_soon();
        } else if (property == Property::Progress) {
            show_progress();
        } else if (property == Property::Password) {
            m_entry.set_visibility(!m_box.password());
            m_entry.set_input_purpose(
                m_box.password() ? Gtk::INPUT_PURPOSE_PASSWORD : Gtk::INPUT_PURPOSE_FREE_FORM);
        } else if (property == Property::Framed) {
            m_entry.set_has_frame(m_box.framed());
        }
    }

private:
    // A handler may put other text in the box as it gets the focus; that text is then selected
    // whole, as the text there before would have been.
    bool on_focus_in(GdkEventFocus*)
    {
        const std::string before = m_box.content();
        m_box.user_focus_in();
        if (m_box.content() != before)
            m_entry.select_region(0, -1);
        return false;
    }

    // Taken before the entry sees it: a click that brings the focus selects everything, and
    // places no caret; once the box has the focus, clicks are the entry's.
    bool on_press(GdkEventButton* event)
    {
        if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY || m_entry.has_focus())
            return false;
        m_entry.grab_focus();
        m_entry.select_region(0, -1);
        return true;
    }

    // Once the key that typed is done with: the entry places its caret after what it inserted,
    // which would drop a selection made now. Never over a composition under way.
    void select_completion_soon()
    {
        m_completing.disconnect();
        m_completing = Glib::signal_idle().connect([this] {
            const size_t from = m_box.completion_from();
            const std::string& content = m_box.content();
            if (from != std::string::npos && m_entry.get_text() == content
                && !is_composing(GTK_WIDGET(m_entry.gobj()))) {
                const auto caret
                    = static_cast<int>(g_utf8_strlen(content.c_str(), static_cast<gssize>(from)));
                m_entry.select_region(static_cast<int>(g_utf8_strlen(content.c_str(), -1)), caret);
            }
            return false;
        });
    }

    void show_progress()
    {
        // The theme draws a sliver of an empty progress bar; none is drawn at 0.
        auto style = m_entry.get_style_context();
        if (m_box.progress() > 0)
            style->remove_class("zeph-no-progress");
        else
            style->add_class("zeph-no-progress");
        m_entry.set_progress_fraction(m_box.progress());
    }

    void on_insert(const Glib::ustring& text, int* position)
    {
        if (syncing() || m_inserting)
            return;
        std::string accepted = accepted_part(m_box, m_entry.get_text(), text);
        if (accepted == text.raw())
            return;
        g_signal_stop_emission_by_name(m_entry.gobj(), "insert-text");
        if (accepted.empty())
            return;
        m_inserting = true;
        m_entry.insert_text(accepted, static_cast<int>(accepted.size()), *position);
        m_inserting = false;
    }

    void on_changed()
    {
        if (syncing())
            return;
        m_box.user_replace(m_entry.get_text());
        // A box that refused the input (disabled) keeps the model's text.
        refresh(Property::Content);
    }

    EditBox& m_box;
    Gtk::Entry m_entry;
    sigc::connection m_completing;
    bool m_inserting = false;
};

class TextAreaPeer final : public WidgetPeer {
public:
    TextAreaPeer(WindowPeer& window, EditBox& box)
        : WidgetPeer(window, box)
        , m_box(box)
    {
        m_scroller.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
        m_text.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
        m_scroller.add(m_text);
        style_text(m_text, "textview");
        GtkTextBuffer* buffer = m_text.get_buffer()->gobj();
        g_signal_connect(buffer, "insert-text", G_CALLBACK(on_insert), this);
        m_text.get_buffer()->signal_changed().connect(sigc::mem_fun(*this, &TextAreaPeer::on_changed));
        m_text.signal_key_press_event().connect(
            [this](GdkEventKey* event) { return send_key(m_box, GTK_WIDGET(m_text.gobj()), event, false); },
            false);
        track_composition(GTK_WIDGET(m_text.gobj()));
        box.on_focus_request = [this] {
            m_text.grab_focus();
            auto buffer = m_text.get_buffer();
            buffer->select_range(buffer->begin(), buffer->end());
        };
        m_scroller.show_all();
    }
    ~TextAreaPeer() override
    {
        m_box.on_focus_request = nullptr;
        g_signal_handlers_disconnect_by_data(m_text.get_buffer()->gobj(), this);
    }
    Gtk::Widget& outer() override { return m_scroller; }
    Gtk::Widget& named() override { return m_text; }

protected:
    void refresh(Property property) override
    {
        Syncing syncing(*this);
        if (property == Property::Content && m_text.get_buffer()->get_text() != m_box.content())
            m_text.get_buffer()->set_text(m_box.content());
        else if (property == Property::Framed)
            m_scroller.set_shadow_type(m_box.framed() ? Gtk::SHADOW_IN : Gtk::SHADOW_NONE);
    }

private:
    static void on_insert(
        GtkTextBuffer* buffer, GtkTextIter* location, gchar* text, gint length, gpointer data)
    {
        auto* self = static_cast<TextAreaPeer*>(data);
        if (self->syncing() || self->m_inserting)
            return;
        std::string typed(text, length);
        std::string accepted = accepted_part(self->m_box, self->m_text.get_buffer()->get_text(), typed);
        if (accepted == typed)
            return;
        g_signal_stop_emission_by_name(buffer, "insert-text");
        if (accepted.empty())
            return;
        self->m_inserting = true;
        // Inserting revalidates `location`, as the default handler would.
        gtk_text_buffer_insert(buffer, location, accepted.c_str(), static_cast<gint>(accepted.size()));
        self->m_inserting = false;
    }

    void on_changed()
    {
        if (syncing())
            return;
        m_box.user_replace(m_text.get_buffer()->get_text());
        refresh(Property::Content);
    }

    EditBox& m_box;
    Gtk::ScrolledWindow m_scroller;
    Gtk::TextView m_text;
    bool m_inserting = false;
};

} // namespace

std::unique_ptr<WidgetPeer> make_edit_peer(WindowPeer& window, EditBox& box)
{
    if (box.multiline())
        return std::make_unique<TextAreaPeer>(window, box);
    return std::make_unique<EntryPeer>(window, box);
}

} // namespace zeph::gtk
