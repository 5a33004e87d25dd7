/*
 * Turns GDK key values into two forms: a numeric code with a sum of modifier flags, and a chord of
 * modifiers with a lower-case key name. Separately, it keeps a flag on each tracked widget that
 * tells whether an input method has unfinished text there. That flag is set from a signal, so
 * is_composing() stays false for a widget until track_composition() has been called on it.
 */
#include "toolkit/gtk/key_codes.h"

#include "toolkit/controls.h"

#include <gdk/gdkkeysyms.h>

#include <cctype>

namespace zeph::gtk {

int windows_key_code(guint keyval)
{
    // Upper case first, so "a" and "A" both give 65; digits have no case and pass through.
    guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
        return static_cast<int>(upper);
    // Relies on the function keys having consecutive key values: F5 gives 112 + 4 = 116.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return 112 + static_cast<int>(keyval - GDK_KEY_F1);
    // Keypad digits keep codes of their own: keypad 7 gives 103, the 7 of the top row 55.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return 96 + static_cast<int>(keyval - GDK_KEY_KP_0);
    switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        return static_cast<int>(KeyCode::Enter);
    case GDK_KEY_Escape:
        return static_cast<int>(KeyCode::Escape);
    case GDK_KEY_BackSpace:
        return 8;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
        return 9;
    case GDK_KEY_space:
        return 32;
    case GDK_KEY_Page_Up:
        return 33;
    case GDK_KEY_Page_Down:
        return 34;
    case GDK_KEY_End:
        return 35;
    case GDK_KEY_Home:
        return 36;
    case GDK_KEY_Left:
        return 37;
    case GDK_KEY_Up:
        return static_cast<int>(KeyCode::Up);
    case GDK_KEY_Right:
        return 39;
    case GDK_KEY_Down:
        return static_cast<int>(KeyCode::Down);
    case GDK_KEY_Insert:
        return 45;
    case GDK_KEY_Delete:
        return static_cast<int>(KeyCode::Delete);
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
        return 16;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
        return 17;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
        return 18;
    default:
        return 0;
    }
}

// Ctrl with Shift gives 1 + 2 = 3. Other bits of the state, such as Caps Lock or a mouse button,
// are dropped.
int shift_state(GdkModifierType state)
{
    return ((state & GDK_CONTROL_MASK) ? ShiftCtrl : 0) | ((state & GDK_SHIFT_MASK) ? ShiftShift : 0)
        | ((state & GDK_MOD1_MASK) ? ShiftAlt : 0);
}

KeyChord key_chord(const GdkEventKey& event)
{
    KeyChord chord;
    chord.ctrl = event.state & GDK_CONTROL_MASK;
    chord.alt = event.state & GDK_MOD1_MASK;
    chord.shift = event.state & GDK_SHIFT_MASK;
    switch (event.keyval) {
    case GDK_KEY_plus:
        // Plus takes Shift on most layouts; the chord is the same as Ctrl and "=".
        chord.shift = false;
        chord.key = "plus";
        return chord;
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
        chord.key = "plus";
        return chord;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
        chord.key = "minus";
        return chord;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        chord.key = "enter";
        return chord;
    // GTK reports Shift+Tab as this key value; the Shift taken from the state above stays in the
    // chord. A plain Tab gets the same name from the general case at the end.
    case GDK_KEY_ISO_Left_Tab:
        chord.key = "tab";
        return chord;
    default:
        break;
    }
    // By GDK's name a keypad 5 would be "kp_5"; as "5" it matches the same shortcut as the top
    // row.
    if (event.keyval >= GDK_KEY_KP_0 && event.keyval <= GDK_KEY_KP_9) {
        chord.key = std::string(1, static_cast<char>('0' + (event.keyval - GDK_KEY_KP_0)));
        return chord;
    }
    // A key value that GDK has no name for leaves the chord's key empty. Others take the name in
    // lower case, so Page_Up becomes "page_up".
    const char* name = gdk_keyval_name(gdk_keyval_to_lower(event.keyval));
    for (const char* c = name ? name : ""; *c; ++c)
        chord.key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return chord;
}

namespace {

constexpr const char* composing_key = "zeph-composing";

void on_preedit_changed(GtkWidget* widget, const gchar* preedit, gpointer)
{
    // Empty or null text stores 0, a null pointer, which reads back just like data that was not
    // set; so the end of a composition clears the flag.
    g_object_set_data(G_OBJECT(widget), composing_key, GINT_TO_POINTER(preedit && *preedit ? 1 : 0));
}

} // namespace

bool is_composing(GtkWidget* widget) { return widget && g_object_get_data(G_OBJECT(widget), composing_key); }

void track_composition(GtkWidget* widget)
{
    g_signal_connect(widget, "preedit-changed", G_CALLBACK(on_preedit_changed), nullptr);
}

} // namespace zeph::gtk
