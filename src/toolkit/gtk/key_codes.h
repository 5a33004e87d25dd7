#pragma once

// GDK key events in the terms the handlers use: Windows virtual key codes (Enter is 13) with a
// modifier state, and the named chords of window shortcuts.

#include "toolkit/window.h"

#include <gtk/gtk.h>

namespace zeph::gtk {

// The modifier state handed to key-pressed handlers: the sum of these.
enum ShiftState : int { ShiftCtrl = 1, ShiftShift = 2, ShiftAlt = 4 };

// The virtual key code of `keyval`, or 0 for keys that have none.
int windows_key_code(guint keyval);
int shift_state(GdkModifierType state);
KeyChord key_chord(const GdkEventKey& event);

// While an input method composes in a widget (pinyin, a character by its code), the keys are
// the method's: neither the box's key handler nor the window's shortcuts get them.
bool is_composing(GtkWidget* widget);
// Follows the widget's "preedit-changed" signal (GtkEntry and GtkTextView have it).
void track_composition(GtkWidget* widget);

} // namespace zeph::gtk
