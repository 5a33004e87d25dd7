// The GTK backend against the control model: model changes reach the widgets, widget input
// reaches the handlers, and never the one through the other.

#include "backend_fixture.h"

#include "support/temp_dir.h"
#include "toolkit/gtk/gtk_backend.h"
#include "toolkit/gtk/window_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

namespace zeph::gtk {
namespace {

using test::find_by_id;
using test::first_of;
using test::label_text;
using test::png_bytes;
using test::spin_for;
using test::spin_until;
using test::widget;
using GtkBackendTest = test::GtkBackendTest;

// The logical size of the picture an image widget shows (a surface at the screen's scale).
std::pair<int, int> shown_size(GtkWidget* image)
{
    // An absent image, or one that holds something other than a surface, gives a size no picture
    // can have, so the caller's comparison fails with readable numbers.
    if (!image || gtk_image_get_storage_type(GTK_IMAGE(image)) != GTK_IMAGE_SURFACE)
        return { -1, -1 };
    cairo_surface_t* surface = nullptr;
    // Reading the property hands over a reference of our own, which is why the surface is
    // destroyed once it has been measured.
    g_object_get(image, "surface", &surface, nullptr);
    double x_scale = 1, y_scale = 1;
    // The surface counts device pixels. Divided by its scale, a 48 x 40 surface at scale 2 reports
    // 24 x 20, so the expected sizes hold on any screen.
    cairo_surface_get_device_scale(surface, &x_scale, &y_scale);
    const std::pair<int, int> size { static_cast<int>(cairo_image_surface_get_width(surface) / x_scale),
        static_cast<int>(cairo_image_surface_get_height(surface) / y_scale) };
    cairo_surface_destroy(surface);
    return size;
}

// Every row runs the same course: declare window "w", show it, change the model, let the main loop
// run, then read the GTK widget. The checks take no window because they look widgets up by id;
// reading the model back would prove nothing about the backend.
TEST_F(GtkBackendTest, ModelChangesShowInTheWidgets)
{
    struct Case {
        const char* name;
        std::vector<ControlDecl> controls;
        std::function<void(Window&)> change;
        std::function<void()> check;
    };
    const Case cases[] = {
        { "button caption", { button("b", 10, 10, 80, 24).caption("一") },
            [](Window& w) { w.get<SuperButton>("b").set_caption("第二个"); },
            [] { EXPECT_EQ(label_text("b"), "第二个"); } },
        { "edit content", { edit("e", 10, 10, 200, 24).content("旧") },
            [](Window& w) { w.get<EditBox>("e").set_content("新内容"); },
            [] { EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("e"))), "新内容"); } },
        { "load progress in the box", { edit("e", 10, 10, 200, 24) },
            [](Window& w) { w.get<EditBox>("e").set_progress(0.5); },
            [] { EXPECT_DOUBLE_EQ(gtk_entry_get_progress_fraction(GTK_ENTRY(widget("e"))), 0.5); } },
        { "focus and select",
            { edit("other", 10, 40, 200, 24), edit("e", 10, 10, 200, 24).content("全部选中") },
            [](Window& w) { w.get<EditBox>("e").focus_and_select(); },
            [] {
                GtkWidget* e = widget("e");
                int start = -1, end = -1;
                EXPECT_TRUE(gtk_widget_has_focus(e));
                EXPECT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(e), &start, &end));
                EXPECT_EQ(start, 0);
                // Selection bounds count characters, not bytes: the four characters of the content
                // take twelve bytes in UTF-8, yet the end is 4.
                EXPECT_EQ(end, 4);
            } },
        { "multiline content", { edit("t", 10, 10, 200, 80).multiline() },
            [](Window& w) { w.get<EditBox>("t").set_content("第一行\n第二行"); },
            [] {
                GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget("t")));
                GtkTextIter start, end;
                gtk_text_buffer_get_bounds(buffer, &start, &end);
                // The text comes back as a fresh copy that must be freed; FALSE leaves out
                // invisible text.
                gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
                EXPECT_STREQ(text, "第一行\n第二行");
                g_free(text);
            } },
        { "label caption", { label("l", 10, 10, 100, 16).caption("标签") },
            [](Window& w) { w.get<Label>("l").set_caption("新标签"); },
            [] { EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(widget("l"))), "新标签"); } },
        { "hidden", { button("b", 10, 10, 80, 24) },
            [](Window& w) { w.get<SuperButton>("b").set_visible(false); },
            [] { EXPECT_FALSE(gtk_widget_get_visible(widget("b"))); } },
        { "disabled", { edit("e", 10, 10, 80, 24) },
            [](Window& w) { w.get<EditBox>("e").set_disabled(true); },
            [] { EXPECT_FALSE(gtk_widget_get_sensitive(widget("e"))); } },
        { "button picture", { button("b", 10, 10, 40, 40) },
            [](Window& w) { w.get<SuperButton>("b").set_picture(png_bytes(24, 20)); },
            [] { EXPECT_EQ(shown_size(first_of(widget("b"), GTK_TYPE_IMAGE)), std::make_pair(24, 20)); } },
        { "checked picture of a check-style button",
            { button("b", 10, 10, 40, 40).style(ButtonStyle::Check).picture("none") },
            [](Window& w) {
                auto& b = w.get<SuperButton>("b");
                b.set_checked_picture(png_bytes(30, 10));
                b.set_checked(true);
            },
            [] {
                GtkWidget* b = widget("b");
                EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(b)));
                // The size tells which picture is up: 30 x 10 is that of the checked picture,
                // handed over before the button was checked.
                EXPECT_EQ(shown_size(first_of(b, GTK_TYPE_IMAGE)), std::make_pair(30, 10));
            } },
        { "check box", { check_box("c", 10, 10, 120, 20).caption("记住") },
            [](Window& w) { w.get<CheckBox>("c").set_checked(true); },
            [] { EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("c")))); } },
        { "combo items and current", { combo("k", 10, 10, 120, 24) },
            [](Window& w) {
                auto& k = w.get<ComboBox>("k");
                // The items go in first, because index 1 means nothing in an empty list. Indices
                // start at 0, so 1 is the second item.
                k.set_items({ "百度", "必应" });
                k.set_current_item(1);
            },
            [] { EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("k"))), 1); } },
        { "current page", { pages("p", 0, 0, 400, 300).page_captions({ "一", "二", "三" }) },
            [](Window& w) { w.get<PageControl>("p").set_current_page(2); },
            [] { EXPECT_EQ(gtk_notebook_get_current_page(GTK_NOTEBOOK(widget("p"))), 2); } },
        { "hiding the current page hides its tab and shows the first",
            { pages("p", 0, 0, 400, 300).page_captions({ "一", "二", "三" }).current_page(1) },
            [](Window& w) { w.get<PageControl>("p").set_page_hidden(1, true); },
            [] {
                GtkNotebook* notebook = GTK_NOTEBOOK(widget("p"));
                // The hidden page is still found at index 1: hiding keeps it in the notebook, so
                // the numbers of the pages after it do not shift.
                EXPECT_FALSE(gtk_widget_get_visible(gtk_notebook_get_nth_page(notebook, 1)));
                EXPECT_EQ(gtk_notebook_get_current_page(notebook), 0);
            } },
        { "page caption", { pages("p", 0, 0, 400, 300).page_captions({ "一", "二" }) },
            [](Window& w) { w.get<PageControl>("p").set_page_caption(1, "当前浏览页：标题"); },
            [] {
                GtkNotebook* notebook = GTK_NOTEBOOK(widget("p"));
                EXPECT_STREQ(
                    gtk_notebook_get_tab_label_text(notebook, gtk_notebook_get_nth_page(notebook, 1)),
                    "当前浏览页：标题");
            } },
        { "window caption", {}, [](Window& w) { w.set_caption("新标题"); },
            [] { EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(widget("w"))), "新标题"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        declare("w", c.controls);
        Window& w = show("w");
        c.change(w);
        // Gives the main loop time for work that a change leaves to it, such as layout, before the
        // widget is read.
        spin_for(30);
        c.check();
        desktop.destroy_window(w);
        // The next row declares "w" again and looks widgets up by id. Both the model's window and
        // its widget must be gone first, or a check could find the old widget.
        spin_until([this] { return desktop.windows().empty() && !find_by_id("w"); });
    }
}

TEST_F(GtkBackendTest, WidgetsGetTheirDesignedRectangles)
{
    declare("w",
        {
            picture_box("top", 0, 0, 400, 60).background_colour(0xF5F7FA),
            label("title", 20, 8, 200, 16).in("top").caption("标题"),
            button("b", 300, 10, 32, 32).style(ButtonStyle::Flat).picture("icon.png"),
            edit("e", 10, 70, 120, 24),
            pages("p", 0, 100, 400, 200).page_captions({ "一", "二" }),
            button("on_page", 5, 6, 60, 22).in("p", 0).caption("页内"),
        });
    Window& w = show("w");
    // Allocations are compared in the window's coordinates, not the parent's. That is why the
    // title, 20 from the left inside its picture box, must read 50 once the box has moved to 30.
    auto allocation = [](const std::string& id) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget(id), &a);
        return Rect { a.x, a.y, a.width, a.height };
    };
    EXPECT_EQ(allocation("b"), (Rect { 300, 10, 32, 32 }));
    EXPECT_EQ(allocation("e"), (Rect { 10, 70, 120, 24 }));
    EXPECT_EQ(allocation("title"), (Rect { 20, 8, 200, 16 }));

    // A child of a picture box moves with it; a child of a page sits in the page's area.
    w.get<Control>("top").set_left(30);
    // GTK hands out new allocations from the main loop; read at once, the title would still have
    // its old place.
    spin_for(50);
    EXPECT_EQ(allocation("title"), (Rect { 50, 8, 200, 16 }));
    GtkAllocation page;
    // The page's real origin is read from the notebook, so the position of the child can be
    // checked relative to it: 5 to the right and 6 down. The page's own vertical place is pinned
    // separately by the last check.
    gtk_widget_get_allocation(gtk_notebook_get_nth_page(GTK_NOTEBOOK(widget("p")), 0), &page);
    EXPECT_EQ(allocation("on_page"), (Rect { page.x + 5, page.y + 6, 60, 22 }));
    EXPECT_EQ(page.y, 100 + PageControl::tab_strip_height) << "the page's area lies right below its tabs";
}

// The values set here differ from the initial ones, so the widgets really change and GTK emits its
// signals. The backend must keep those signals from coming back as user input, so every counter
// has to stay at zero.
TEST_F(GtkBackendTest, ProgrammaticChangesAreNotInput)
{
    int clicks = 0, selections = 0, page_changes = 0;
    declare("w",
        {
            button("b", 10, 10, 80, 24).style(ButtonStyle::Check),
            check_box("c", 10, 40, 80, 24),
            combo("k", 10, 70, 80, 24).items({ "a", "b" }),
            pages("p", 0, 100, 400, 200).page_captions({ "一", "二" }),
        },
        [&](Window& w) {
            w.get<SuperButton>("b").on_click = [&] { ++clicks; };
            w.get<CheckBox>("c").on_click = [&] { ++clicks; };
            w.get<ComboBox>("k").on_selection_changed = [&] { ++selections; };
            w.get<PageControl>("p").on_page_changed = [&] { ++page_changes; };
        });
    Window& w = show("w");
    w.get<SuperButton>("b").set_checked(true);
    w.get<CheckBox>("c").set_checked(true);
    w.get<ComboBox>("k").set_current_item(1);
    w.get<PageControl>("p").set_current_page(1);
    // The loop runs before the counters are read, so that an echo delivered late would be counted
    // too.
    spin_for(50);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(page_changes, 0);
    // Zero events would also be the result if no change had arrived. These last two checks show
    // that the button and the notebook did follow the model.
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("b"))));
    EXPECT_EQ(gtk_notebook_get_current_page(GTK_NOTEBOOK(widget("p"))), 1);
}

// The reverse direction: the widgets are operated through GTK, and the handlers note what they
// find in the model. An entry such as "check on" therefore also proves that the model was updated
// before its handler ran.
TEST_F(GtkBackendTest, WidgetInputBecomesEvents)
{
    std::vector<std::string> events;
    declare("w",
        {
            button("push", 10, 10, 80, 24).caption("按钮"),
            button("check", 100, 10, 80, 24).style(ButtonStyle::Check),
            button("off", 190, 10, 80, 24).style(ButtonStyle::Check).disabled(),
            check_box("c", 10, 40, 80, 24),
            combo("k", 10, 70, 80, 24).items({ "a", "b" }),
            pages("p", 0, 100, 400, 200).page_captions({ "一", "二", "三" }),
        },
        [&](Window& w) {
            w.get<SuperButton>("push").on_click = [&] { events.push_back("push"); };
            w.get<SuperButton>("check").on_click = [&] {
                events.push_back(
                    std::string("check ") + (w.get<SuperButton>("check").checked() ? "on" : "off"));
            };
            // This handler must not run: its button is disabled, and "off" is missing from the
            // expected list.
            w.get<SuperButton>("off").on_click = [&] { events.push_back("off"); };
            w.get<CheckBox>("c").on_click = [&] {
                events.push_back(std::string("box ") + (w.get<CheckBox>("c").checked() ? "on" : "off"));
            };
            w.get<ComboBox>("k").on_selection_changed
                = [&] { events.push_back("item " + std::to_string(w.get<ComboBox>("k").current_item())); };
            w.get<PageControl>("p").on_page_changed
                = [&] { events.push_back("page " + std::to_string(w.get<PageControl>("p").current_page())); };
        });
    Window& w = show("w");
    // One input at a time, each from the main loop, as the window system delivers them.
    const std::function<void()> inputs[] = {
        [] { gtk_button_clicked(GTK_BUTTON(widget("push"))); },
        [] { gtk_button_clicked(GTK_BUTTON(widget("check"))); },
        [] { gtk_button_clicked(GTK_BUTTON(widget("off"))); },
        [] { gtk_button_clicked(GTK_BUTTON(widget("c"))); },
        [] { gtk_combo_box_set_active(GTK_COMBO_BOX(widget("k")), 1); },
        [] { gtk_notebook_set_current_page(GTK_NOTEBOOK(widget("p")), 2); },
    };
    for (const auto& input : inputs) {
        input();
        // Handles whatever is pending without blocking, so work that one input put off is finished
        // before the next input comes.
        while (g_main_context_iteration(nullptr, FALSE)) { }
    }
    spin_for(50);
    // One exact comparison covers the order, the absence of duplicates and the silence of the
    // disabled button.
    EXPECT_EQ(events, (std::vector<std::string> { "push", "check on", "box on", "item 1", "page 2" }));
    // Calling gtk_button_clicked emits the signal even on an insensitive button, so GTK does
    // toggle it. Both sides are checked: the model never turned on, and the widget went back to
    // match it.
    EXPECT_FALSE(w.get<SuperButton>("off").checked());
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("off"))))
        << "a disabled button that GTK toggled is turned back";
    EXPECT_EQ(w.get<PageControl>("p").current_page(), 2);
}

// Limits count GB18030 bytes and cut between characters. With 5 allowed, 中文 takes 4 and 字 would
// make 6, so it is dropped whole. With 4 allowed and "ab" present, 2 are left: "cdef" inserted at
// position 1 shrinks to "cd", giving "acdb". Filtered text keeps its order: "12a-3中" leaves
// "12-3".
TEST_F(GtkBackendTest, TypingRespectsTheBoxRules)
{
    struct Case {
        const char* name;
        ControlDecl box;
        std::string before;
        int position;
        std::string typed;
        std::string expected;
    };
    // GB18030 takes two bytes for each of these characters.
    const Case cases[] = {
        { "within the limit", edit("e", 0, 0, 200, 24).max_bytes(6), "", 0, "中文", "中文" },
        { "a character that would pass the limit is dropped", edit("e", 0, 0, 200, 24).max_bytes(5), "", 0,
            "中文字", "中文" },
        { "the limit holds in the middle", edit("e", 0, 0, 200, 24).max_bytes(4), "ab", 1, "cdef", "acdb" },
        { "digits and minus only", edit("e", 0, 0, 200, 24).filter(EditFilter::DigitsAndMinus), "", 0,
            "12a-3中", "12-3" },
        { "no limit", edit("e", 0, 0, 200, 24), "x", 1, "长长的文字", "x长长的文字" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        declare("w", { c.box });
        Window& w = show("w");
        auto& box = w.get<EditBox>("e");
        box.set_content(c.before);
        // GTK moves the position past the inserted text through the pointer, so it needs a
        // variable of its own; the row is const.
        int position = c.position;
        // The length -1 means that the text ends at its null byte. The insertion passes through
        // the entry's own signals, where the rules can act on it.
        gtk_editable_insert_text(GTK_EDITABLE(widget("e")), c.typed.c_str(), -1, &position);
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("e"))), c.expected.c_str());
        // No loop runs between the insertion and this check: the model must hold the accepted text
        // as soon as the call returns.
        EXPECT_EQ(box.content(), c.expected);
        desktop.destroy_window(w);
        spin_until([this] { return desktop.windows().empty() && !find_by_id("w"); });
    }
}

// Pins the path of a key: the window's shortcut handler is asked first, then the box's key
// handler, and only then does the content change. Returning true from the shortcut handler ends
// the path, which F5 shows.
TEST_F(GtkBackendTest, KeysReachTheBoxAndTheWindow)
{
    std::vector<std::string> events;
    declare("w", { edit("e", 10, 10, 200, 24) }, [&](Window& w) {
        auto& box = w.get<EditBox>("e");
        box.on_key_pressed = [&](int code, int shift) {
            events.push_back("key " + std::to_string(code) + " " + std::to_string(shift));
        };
        box.on_content_changed = [&] { events.push_back("content " + box.content()); };
        w.on_shortcut = [&](const KeyChord& chord) {
            events.push_back("chord " + chord.key + (chord.ctrl ? "+ctrl" : ""));
            return chord.key == "f5";
        };
    });
    show("w");
    GtkWidget* entry = widget("e");
    gtk_widget_grab_focus(entry);
    test::send_key(entry, GDK_KEY_a);
    test::send_key(entry, GDK_KEY_Return);
    test::send_key(entry, GDK_KEY_F5);
    // Six events are due: three for the letter a (chord, key, content), two for Return, which
    // changes no content, and one for F5. On a time-out the comparison that follows shows which
    // are absent.
    spin_until([&] { return events.size() >= 6; }, 3000);
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "chord a", "key 65 0", "content a", "chord enter", "key 13 0", "chord f5" }))
        << "a shortcut the window takes never reaches the box";
}

// Control names serve as widget ids here, non-ASCII ones included. The declaration mixes many
// kinds of control and several depths, down to a picture button in a group on a page.
TEST_F(GtkBackendTest, EveryWidgetIsNamedForAssistiveTools)
{
    declare("主窗口",
        {
            picture_box("顶部框", 0, 0, 400, 60),
            button("后退", 10, 10, 32, 32).style(ButtonStyle::Flat).tooltip("后退"),
            button("登录", 50, 10, 60, 24).caption("登录"),
            edit("地址栏", 120, 10, 200, 24),
            edit("备注", 120, 40, 200, 60).multiline(),
            label("网页标题", 10, 60, 100, 16).caption("标题"),
            combo("引擎", 10, 80, 100, 24),
            check_box("记住", 10, 110, 100, 24).caption("记住密码"),
            pages("浏览选择夹", 0, 140, 400, 160).page_captions({ "一", "二" }),
            splitter("分隔条", 0, 0, 400, 1).in("浏览选择夹", 1),
            group("分组框1", 10, 10, 200, 100).in("浏览选择夹", 0).caption("分组"),
            picture_button("图片按钮", 10, 20, 20, 20).in("分组框1"),
        });
    Window& w = show("主窗口");
    EXPECT_NE(find_by_id("主窗口"), nullptr);
    // Controls on a page not shown are built while the loop is idle: waited for, not guessed.
    EXPECT_TRUE(spin_until([&] {
        // A control without a peer has no widget yet. Looking for ids before all peers exist would
        // fail for controls on the second page merely because the loop had not got to them.
        return std::ranges::all_of(
            w.controls(), [](const auto& control) { return control->peer() != nullptr; });
    })) << "every control is built in the end";
    // The loop walks the model's own list, so a control added to the declaration is checked
    // without another line here.
    for (const auto& control : w.controls())
        EXPECT_NE(find_by_id(control->name()), nullptr) << control->name();
    AtkObject* button = gtk_widget_get_accessible(widget("登录"));
    EXPECT_STREQ(atk_object_get_name(button), "登录") << "the accessible name is the caption";
}

// A modal load blocks in a loop of its own until the dialog is gone, so the click that ends it
// must come from a timer set up beforehand. The result is null because the window no longer exists
// when the call returns.
TEST_F(GtkBackendTest, ModalLoadReturnsOnceTheWindowIsDestroyed)
{
    declare("main", {}, nullptr, Frame::Resizable);
    declare("dialog", { button("ok", 10, 10, 60, 24).caption("确定") },
        [this](Window& w) { w.get<SuperButton>("ok").on_click = [this, &w] { desktop.destroy_window(w); }; });
    show("main");
    bool clicked_inside = false;
    g_timeout_add(
        200,
        [](gpointer data) -> gboolean {
            // The modal loop runs: the dialog is on the screen and takes clicks.
            GtkWidget* ok = find_by_id("ok");
            // The timer may fire before the dialog is on the screen; it then stays in place and
            // tries again 200 ms later.
            if (ok && gtk_widget_get_mapped(ok)) {
                *static_cast<bool*>(data) = true;
                // The click destroys the dialog through its handler. The flag is set before it,
                // and the source removes itself after this one click.
                gtk_button_clicked(GTK_BUTTON(ok));
                return G_SOURCE_REMOVE;
            }
            return G_SOURCE_CONTINUE;
        },
        &clicked_inside);
    Window* result = desktop.load_window("dialog", Modality::Modal);
    EXPECT_TRUE(clicked_inside);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(desktop.find_window("dialog"), nullptr);
    // Only the dialog goes; the window that was open before it stays.
    EXPECT_NE(desktop.find_window("main"), nullptr);
}

// Each round sets a timer and then opens a box that blocks. The timer waits until the box is
// mapped, notes its type and title, and answers it, which lets the call return.
TEST_F(GtkBackendTest, MessageBoxesShowTheirKindAndReturnWhenClosed)
{
    declare("main", {}, nullptr, Frame::Resizable);
    show("main");
    const std::pair<int, GtkMessageType> cases[] = {
        { MessageOk, GTK_MESSAGE_OTHER },
        { MessageError, GTK_MESSAGE_ERROR },
        { MessageQuestion, GTK_MESSAGE_QUESTION },
        { MessageInformation, GTK_MESSAGE_INFO },
    };
    for (auto [flags, type] : cases) {
        SCOPED_TRACE(flags);
        struct Seen {
            GtkMessageType type = GTK_MESSAGE_OTHER;
            std::string title;
            bool closed = false;
        } seen;
        g_timeout_add(
            100,
            [](gpointer data) -> gboolean {
                GtkWidget* box = find_by_id("消息框");
                if (!box || !gtk_widget_get_mapped(box))
                    return G_SOURCE_CONTINUE;
                auto* seen = static_cast<Seen*>(data);
                g_object_get(box, "message-type", &seen->type, nullptr);
                // The title is copied into the string while the box exists, because GTK owns the
                // text and the response is what closes the box.
                seen->title = gtk_window_get_title(GTK_WINDOW(box));
                seen->closed = true;
                // Answers as the OK button would. Without a response the call that opened the box
                // would go on waiting.
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                return G_SOURCE_REMOVE;
            },
            &seen);
        desktop.message_box("请输入帐号", flags, "提示");
        // Seen starts with the type GTK_MESSAGE_OTHER, which is also what the first row expects.
        // This flag proves that a box was really found and read.
        EXPECT_TRUE(seen.closed);
        EXPECT_EQ(seen.type, type);
        EXPECT_EQ(seen.title, "提示");
    }
}

TEST_F(GtkBackendTest, WindowReportsSizeAndCloseEndsTheLoop)
{
    std::vector<std::pair<int, int>> sizes;
    declare(
        "main", {},
        [&](Window& w) { w.on_size_changed = [&] { sizes.emplace_back(w.width(), w.height()); }; },
        Frame::Resizable);
    Window& w = show("main");
    // An ASSERT, because back() on an empty vector is undefined: without a first report the test
    // must stop here.
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), (std::pair<int, int> { 400, 300 })) << "the client size as designed";
    gtk_window_resize(GTK_WINDOW(widget("main")), 500, 350);
    // The resize is asked for on the GTK side and reported later. Only the latest entry is
    // compared, so sizes reported on the way do no harm.
    EXPECT_TRUE(spin_until([&] { return sizes.back() == std::pair<int, int> { 500, 350 }; }, 3000));

    w.set_screen_position(120, 90);
    // The window manager may apply a move some time after the request, so the position is polled
    // until it matches.
    EXPECT_TRUE(spin_until(
        [&] {
            int x = 0, y = 0;
            gtk_window_get_position(GTK_WINDOW(widget("main")), &x, &y);
            return x == 120 && y == 90;
        },
        3000));

    // The title bar's close button: the last window goes and the loop ends.
    guint guard = g_timeout_add_seconds(
        10, [](gpointer) -> gboolean { std::abort(); }, nullptr);
    // GTK treats this like a click on the close button and handles it from the main loop, so the
    // window goes while run() is at work.
    gtk_window_close(GTK_WINDOW(widget("main")));
    // Returns once the last window is gone. If it did not, the guard would abort the program after
    // ten seconds instead of letting the test hang.
    backend.run();
    // Left in place, the guard would abort a later test whose main loop ran after the ten seconds
    // were up.
    g_source_remove(guard);
    EXPECT_TRUE(desktop.windows().empty());
}

// Follows a popup from focus to removal. Its own deactivation handler destroys it, as a menu does
// when the user turns to another window.
TEST_F(GtkBackendTest, PopupGetsFocusAndGoesWhenDeactivated)
{
    std::vector<std::string> events;
    declare("main", {}, nullptr, Frame::Resizable);
    declare(
        "popup", { button("entry", 0, 0, 100, 30).style(ButtonStyle::MenuEntry).caption("菜单项") },
        [&](Window& w) {
            w.on_got_focus = [&] { events.push_back("focus"); };
            w.on_deactivated = [&] {
                events.push_back("deactivated");
                // Destroying comes last in the handler, since w must not be used afterwards.
                desktop.destroy_window(w);
            };
        },
        Frame::None);
    show("main");
    show("popup");
    // The main window may only be raised once the popup has the focus; a popup that never had it
    // could not lose it.
    EXPECT_TRUE(spin_until([&] { return !events.empty(); }, 3000));
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(widget("popup"))));
    gtk_window_present(GTK_WINDOW(widget("main")));
    EXPECT_TRUE(spin_until([&] { return desktop.find_window("popup") == nullptr; }, 3000));
    // Each event must come exactly once: destroying the popup must not report a second
    // deactivation.
    EXPECT_EQ(events, (std::vector<std::string> { "focus", "deactivated" }));
}

// The toolkit starts with GL off (the engine then skips a GLX context it would not use), and
// programs started later still get the environment the user gave this one.
TEST(ToolkitStart, GlOffForTheToolkitOnlyAndOneRendererForEveryView)
{
    // Programs started later inherit this environment, so GL has to be off for the toolkit without
    // GDK_GL being left in it.
    ASSERT_EQ(std::getenv("GDK_GL"), nullptr) << "the test's own environment sets GDK_GL";
    // Every view the engine makes reads it, the share window's too: taken out after the first
    // one, views of one process would use different renderers.
    const char* renderer = std::getenv("WEBKIT_DISABLE_DMABUF_RENDERER");
    // A null pointer must end the test before it reaches the string comparison.
    ASSERT_NE(renderer, nullptr);
    EXPECT_STREQ(renderer, "1");
    // Named, the page processes' device spares this process a GL display of its own.
    const char* device = std::getenv("WEBKIT_WEB_RENDER_DEVICE_FILE");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(std::string(device), render_device());
    GError* error = nullptr;
    // Asking for a context on the root window needs no window of our own. With GL off the request
    // must fail, giving a null context and a filled error.
    GdkGLContext* context = gdk_window_create_gl_context(gdk_get_default_root_window(), &error);
    EXPECT_EQ(context, nullptr);
    EXPECT_NE(error, nullptr);
    g_clear_error(&error);
    // Both clearing calls accept null, so the cleanup holds whichever way the request went.
    g_clear_object(&context);
}

// The lowest number wins, whatever the order of the files: 128 although 129 is created before it.
// The name must be "renderD" followed by digits, so "renderD" and "renderDx1" are passed over and
// 130 is chosen. Without a match the result is the path "none" under the same folder.
TEST(ToolkitStart, PageProcessesGetTheLowestRenderNode)
{
    struct Case {
        std::vector<std::string> files;
        std::string expected; // under the folder
    };
    const std::vector<Case> cases {
        { { "card0", "renderD129", "renderD128" }, "/renderD128" },
        { { "renderD", "renderDx1", "renderD130", "card1" }, "/renderD130" },
        { { "card0" }, "/none" }, // a display device only: pages get none
        { {}, "/none" },
    };
    for (const Case& c : cases) {
        // Every row gets a folder of its own, so files of one row cannot be picked in the next.
        // They are empty regular files: the choice goes by name.
        zeph::test::TempDir folder;
        for (const std::string& name : c.files)
            g_file_set_contents((folder.path() + "/" + name).c_str(), "", 0, nullptr);
        EXPECT_EQ(render_device(folder.path()), folder.path() + c.expected) << c.files.size() << " files";
    }
    // A folder that does not exist is treated like one without a render node.
    EXPECT_EQ(render_device("/nonexistent/dri"), "/nonexistent/dri/none");
}

TEST(WindowShape, KeepsThePixelsThatAreNotTheTransparentColour)
{
    // A 4 x 3 picture, white (the transparent colour) but for a red middle and one clear pixel.
    GdkPixbuf* raw = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 4, 3);
    // The fill value is read as RGBA, so this is opaque white.
    gdk_pixbuf_fill(raw, 0xffffffff);
    auto paint = [raw](int x, int y, guint8 r, guint8 a) {
        // Rows may be padded, so the step from one row to the next is the rowstride and not 4
        // pixels times 4 bytes.
        guint8* p = gdk_pixbuf_get_pixels(raw) + y * gdk_pixbuf_get_rowstride(raw) + x * 4;
        p[0] = r, p[1] = 0, p[2] = 0, p[3] = a;
    };
    paint(1, 1, 255, 255);
    paint(2, 1, 255, 255);
    // This pixel is red with alpha 0. Its colour differs from the transparent one, so only its
    // alpha can cut it away.
    paint(0, 2, 255, 0);
    // The wrapper takes over the only reference, so raw is not released by hand.
    auto picture = Glib::wrap(raw);
    cairo_region_t* region = shape_region(picture, 0xFFFFFF);
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region, &extents);
    EXPECT_EQ(cairo_region_num_rectangles(region), 1);
    // Of the 12 pixels, 9 are white and 1 is clear. The 2 left lie side by side in row 1 and must
    // merge into a single rectangle, 2 wide and 1 high.
    EXPECT_EQ((Rect { extents.x, extents.y, extents.width, extents.height }), (Rect { 1, 1, 2, 1 }));
    EXPECT_FALSE(cairo_region_contains_point(region, 0, 2)) << "a clear pixel is cut away";
    // The region belongs to the caller and is released here.
    cairo_region_destroy(region);
}

} // namespace
} // namespace zeph::gtk
