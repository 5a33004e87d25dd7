#pragma once

// GDK key events in the terms the handlers use: Windows virtual key codes (Enter is 13) with a
// modifier state, and the named chords of window shortcuts.

#include "toolkit/window.h"

#include <gdk/gdk.h>

namespace zeph::gtk {

// The modifier state handed to key-pressed handlers: the sum of these.
enum ShiftState : int { ShiftCtrl = 1, ShiftShift = 2, ShiftAlt = 4 };

// The virtual key code of `keyval`, or 0 for keys that have none.
int windows_key_code(guint keyval);
int shift_state(GdkModifierType state);
KeyChord key_chord(const GdkEventKey& event);

} // namespace zeph::gtk
