// Typing through a real input method: GTK's own simple context composes a character from its
// code (Ctrl+Shift+U, hex digits, then Enter commits), the same preedit-then-commit path a
// pinyin method takes. The Enter that ends a composition belongs to the method, not the box.

#include "backend_fixture.h"
#include "toolkit/gtk/key_codes.h"

#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

using test::send_key;
using test::spin_for;
using test::widget;
using GtkBackendTest = test::GtkBackendTest;

constexpr auto ctrl_shift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

// Types 中 (U+4E2D) as a user does: Ctrl+Shift+U, let go of Ctrl and Shift, the hex digits,
// then `finish`, which commits.
void compose_zhong(GtkWidget* box, guint finish)
{
    send_key(box, GDK_KEY_U, ctrl_shift);
    send_key(box, GDK_KEY_Shift_L, ctrl_shift);
    send_key(box, GDK_KEY_Control_L, GDK_CONTROL_MASK);
    for (guint key : { GDK_KEY_4, GDK_KEY_e, GDK_KEY_2, GDK_KEY_d })
        send_key(box, key);
    send_key(box, finish);
    spin_for(30);
}

TEST_F(GtkBackendTest, EnterThatCommitsACompositionIsNotTheBoxsEnter)
{
    std::vector<std::string> enters;
    std::vector<std::string> chords;
    declare("w", { edit("e", 10, 10, 200, 24) }, [&](Window& w) {
        auto& box = w.get<EditBox>("e");
        box.on_key_pressed = [&](int code, int) {
            if (code == 13)
                enters.push_back(box.content());
        };
        w.on_shortcut = [&](const KeyChord& chord) {
            chords.push_back(chord.key);
            return false;
        };
    });
    Window& w = show("w");
    GtkWidget* entry = widget("e");
    g_object_set(entry, "im-module", "gtk-im-context-simple", nullptr);
    gtk_widget_grab_focus(entry);

    compose_zhong(entry, GDK_KEY_Return);
    EXPECT_EQ(w.get<EditBox>("e").content(), "中") << "the method committed the character";
    EXPECT_TRUE(enters.empty()) << "the committing Enter ran the box's Enter action";
    EXPECT_EQ(std::count(chords.begin(), chords.end(), "enter"), 0) << "the window saw a key the method took";

    send_key(entry, GDK_KEY_Return);
    spin_for(30);
    EXPECT_EQ(enters, std::vector<std::string> { "中" })
        << "the next Enter is the box's, with the committed text";
    EXPECT_EQ(std::count(chords.begin(), chords.end(), "enter"), 1);
}

TEST_F(GtkBackendTest, EveryEnterKeyReachesTheBoxOnce)
{
    // Enter comes to the box from the entry's activation, not its key press: never both.
    std::vector<int> codes;
    declare("w", { edit("e", 10, 10, 200, 24).content("地址") }, [&](Window& w) {
        w.get<EditBox>("e").on_key_pressed = [&](int code, int) { codes.push_back(code); };
    });
    show("w");
    GtkWidget* entry = widget("e");
    g_object_set(entry, "im-module", "gtk-im-context-simple", nullptr);
    gtk_widget_grab_focus(entry);
    send_key(entry, GDK_KEY_Return);
    send_key(entry, GDK_KEY_KP_Enter);
    send_key(entry, GDK_KEY_Escape);
    send_key(entry, GDK_KEY_Return, GDK_SHIFT_MASK);
    spin_for(30);
    EXPECT_EQ(codes, (std::vector<int> { 13, 13, 27, 13 }));
}

TEST_F(GtkBackendTest, KeyTheHandlerTakesStopsThereAndACompositionChangesNothing)
{
    // As 地址栏's suggestions take Up, Down and Escape: the entry must not act on them too.
    std::vector<std::string> contents;
    declare("w", { edit("e", 10, 10, 200, 24).content("ab") }, [&](Window& w) {
        auto& box = w.get<EditBox>("e");
        box.on_key_pressed = [&box](int code, int) {
            if (code == 37) // Left
                box.take_key();
        };
        box.on_content_changed = [&] { contents.push_back(box.content()); };
    });
    Window& w = show("w");
    GtkWidget* entry = widget("e");
    g_object_set(entry, "im-module", "gtk-im-context-simple", nullptr);
    gtk_widget_grab_focus(entry);
    gtk_editable_set_position(GTK_EDITABLE(entry), -1);
    send_key(entry, GDK_KEY_Left);
    send_key(entry, GDK_KEY_x);
    spin_for(30);
    EXPECT_EQ(w.get<EditBox>("e").content(), "abx") << "the taken Left moved the cursor";

    // A composition on its way is not the box's content: nothing to suggest from yet.
    contents.clear();
    send_key(entry, GDK_KEY_U, ctrl_shift);
    send_key(entry, GDK_KEY_Shift_L, ctrl_shift);
    send_key(entry, GDK_KEY_Control_L, GDK_CONTROL_MASK);
    for (guint key : { GDK_KEY_4, GDK_KEY_e, GDK_KEY_2, GDK_KEY_d })
        send_key(entry, key);
    spin_for(30);
    EXPECT_TRUE(contents.empty());
    send_key(entry, GDK_KEY_space);
    spin_for(30);
    EXPECT_EQ(w.get<EditBox>("e").content(), "abx中");
    EXPECT_EQ(contents, std::vector<std::string> { "abx中" });
}

TEST_F(GtkBackendTest, ACompletionIsSelectedAfterTheCaretAndGoesWithTheNextKeyOrBackspace)
{
    // As 地址栏 completes a leading host: only when the user typed on at the end.
    std::string before;
    declare("w", { edit("e", 10, 10, 300, 24) }, [&](Window& w) {
        auto& box = w.get<EditBox>("e");
        box.on_content_changed = [&box, &before] {
            const std::string now = box.content();
            const bool typed_on = now.size() > before.size() && now.starts_with(before);
            before = now;
            if (typed_on && now == "tao")
                box.set_completed("taobao.com", 3);
        };
    });
    Window& w = show("w");
    auto& box = w.get<EditBox>("e");
    GtkWidget* entry = widget("e");
    g_object_set(entry, "im-module", "gtk-im-context-simple", nullptr);
    gtk_widget_grab_focus(entry);
    auto shown = [entry] {
        int from = -1, to = -1;
        gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &from, &to);
        return std::string(gtk_entry_get_text(GTK_ENTRY(entry))) + " [" + std::to_string(from) + ","
            + std::to_string(to) + "] caret "
            + std::to_string(gtk_editable_get_position(GTK_EDITABLE(entry)));
    };
    auto keys = [entry](std::initializer_list<guint> typed) {
        for (guint key : typed)
            send_key(entry, key);
        spin_for(30);
    };

    keys({ GDK_KEY_t, GDK_KEY_a, GDK_KEY_o });
    EXPECT_EQ(shown(), "taobao.com [3,10] caret 3");
    keys({ GDK_KEY_b });
    EXPECT_EQ(shown(), "taob [4,4] caret 4") << "the next key replaces the completion";
    EXPECT_EQ(box.content(), "taob");
    keys({ GDK_KEY_BackSpace, GDK_KEY_BackSpace, GDK_KEY_o });
    ASSERT_EQ(shown(), "taobao.com [3,10] caret 3");
    keys({ GDK_KEY_BackSpace });
    EXPECT_EQ(shown(), "tao [3,3] caret 3") << "Backspace takes the completion and nothing completes again";
    EXPECT_EQ(box.content(), "tao");

    // A character composed over a completion takes its place once committed.
    keys({ GDK_KEY_BackSpace, GDK_KEY_o });
    ASSERT_EQ(shown(), "taobao.com [3,10] caret 3");
    send_key(entry, GDK_KEY_U, ctrl_shift);
    send_key(entry, GDK_KEY_Shift_L, ctrl_shift);
    send_key(entry, GDK_KEY_Control_L, GDK_CONTROL_MASK);
    keys({ GDK_KEY_4, GDK_KEY_e, GDK_KEY_2, GDK_KEY_d });
    EXPECT_TRUE(is_composing(entry));
    keys({ GDK_KEY_space });
    EXPECT_FALSE(is_composing(entry));
    EXPECT_EQ(box.content(), "tao中");
    EXPECT_EQ(shown(), "tao中 [4,4] caret 4");
}

} // namespace
} // namespace zeph::gtk
