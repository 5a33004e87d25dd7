// The chords window shortcuts see for GDK key events: Ctrl+F and the zoom keys are bound only on
// the window, so every spelling of them (keypad, shifted plus, Caps Lock) must arrive as one chord.

#include "toolkit/gtk/key_codes.h"

#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

// One key event and the chord it must become. The name ends up in the test's name, so it has to be
// unique and made of letters, digits or underscores. Modifiers a row does not mention are expected
// at their KeyChord defaults.
struct ChordCase {
    const char* name;
    guint keyval;
    guint state;
    KeyChord expected;
};

// clang-format off
const ChordCase chord_cases[] = {
    // name                      keyval               state                             expected
    { "CtrlF",                   GDK_KEY_f,           GDK_CONTROL_MASK,                 { .key = "f", .ctrl = true } },
    { "CtrlFWithCapsLock",       GDK_KEY_F,           GDK_CONTROL_MASK | GDK_LOCK_MASK, { .key = "f", .ctrl = true } },
    { "CtrlEqualIsPlus",         GDK_KEY_equal,       GDK_CONTROL_MASK,                 { .key = "plus", .ctrl = true } },
    { "ShiftedPlusDropsShift",   GDK_KEY_plus,        GDK_CONTROL_MASK | GDK_SHIFT_MASK, { .key = "plus", .ctrl = true } },
    { "KeypadPlus",              GDK_KEY_KP_Add,      GDK_CONTROL_MASK,                 { .key = "plus", .ctrl = true } },
    { "CtrlMinus",               GDK_KEY_minus,       GDK_CONTROL_MASK,                 { .key = "minus", .ctrl = true } },
    { "KeypadMinus",             GDK_KEY_KP_Subtract, GDK_CONTROL_MASK,                 { .key = "minus", .ctrl = true } },
    { "CtrlZero",                GDK_KEY_0,           GDK_CONTROL_MASK,                 { .key = "0", .ctrl = true } },
    { "KeypadZero",              GDK_KEY_KP_0,        GDK_CONTROL_MASK,                 { .key = "0", .ctrl = true } },
    { "AltLeft",                 GDK_KEY_Left,        GDK_MOD1_MASK,                    { .key = "left", .alt = true } },
    { "KeypadEnter",             GDK_KEY_KP_Enter,    0,                                { .key = "enter" } },
    { "F5",                      GDK_KEY_F5,          0,                                { .key = "f5" } },
};
// clang-format on

class KeyChords : public ::testing::TestWithParam<ChordCase> { };

TEST_P(KeyChords, NameTheKeyAsTheShortcutsDo)
{
    const ChordCase& c = GetParam();
    // Everything but type, keyval and state stays zero, including the window and the hardware key
    // code. If key_chord comes to read another field, it has to be filled in here as well.
    GdkEventKey event {};
    event.type = GDK_KEY_PRESS;
    event.keyval = c.keyval;
    event.state = c.state;
    KeyChord chord = key_chord(event);
    // Each part is compared on its own, so a failure tells which one differs. The shifted plus
    // goes in with Ctrl and Shift and must come out as "plus" with ctrl set and shift at its
    // default.
    EXPECT_EQ(chord.key, c.expected.key);
    EXPECT_EQ(chord.ctrl, c.expected.ctrl);
    EXPECT_EQ(chord.alt, c.expected.alt);
    EXPECT_EQ(chord.shift, c.expected.shift);
}

// Names each case after its row instead of its index, as in
// GdkKeys/KeyChords.NameTheKeyAsTheShortcutsDo/CtrlF, so a filter keeps working when rows are
// reordered.
INSTANTIATE_TEST_SUITE_P(GdkKeys, KeyChords, ::testing::ValuesIn(chord_cases),
    [](const ::testing::TestParamInfo<ChordCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zeph::gtk
