// Properties a handler may change once the window is on the screen: fonts, colours, masks,
// frames, alignment, tabs, the window's icon, background and minimum size. Each change must
// reach the widgets that were made from the declaration.

#include "backend_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zeph::gtk {
namespace {

using test::png_bytes;
using test::spin_for;
using test::widget;

// The font the widget's own style resolves to.
struct ShownFont {
    // Copied out of Pango's description, so it stays valid after that description is freed.
    std::string family;
    int points = 0;
    bool bold = false;
};

ShownFont shown_font(GtkWidget* w)
{
    // gtk_style_context_get allocates a new font description for the "font" property and the
    // caller owns it, hence the free below, which must come after the last read.
    PangoFontDescription* font = nullptr;
    GtkStyleContext* style = gtk_widget_get_style_context(w);
    gtk_style_context_get(style, gtk_style_context_get_state(style), "font", &font, nullptr);
    // Pango keeps sizes in units of 1/PANGO_SCALE (1024) of a point: 16 points are stored as 16384
    // and come back as 16, any fraction cut off. Bold means weight 700 or more, so a semi-bold
    // font at 600 counts as not bold.
    ShownFont shown { pango_font_description_get_family(font),
        pango_font_description_get_size(font) / PANGO_SCALE,
        pango_font_description_get_weight(font) >= PANGO_WEIGHT_BOLD };
    pango_font_description_free(font);
    return shown;
}

// 0xRRGGBB of the widget's text colour.
int shown_text_colour(GtkWidget* w)
{
    GdkRGBA colour;
    GtkStyleContext* style = gtk_widget_get_style_context(w);
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
    // GdkRGBA holds doubles from 0 to 1. Adding 0.5 rounds to the nearest byte: 0xE0 is kept as
    // 224/255, which times 255 may come out a hair below 224 and would be cut to 223 without it.
    auto byte = [](double c) { return static_cast<int>(c * 255 + 0.5); };
    return (byte(colour.red) << 16) | (byte(colour.green) << 8) | byte(colour.blue);
}

// 0xRRGGBB that `w` paints at (x, y) when drawn on its own.
int painted_at(GtkWidget* w, int x, int y)
{
    // The surface is as large as the widget's allocation, so the widget must already be laid out
    // and (x, y) must lie inside it.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w));
    // The drawing context is finished and the surface flushed before the pixels are read; cairo
    // gives direct access to the memory only after a flush.
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(w, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Rows are found by the stride, in bytes, because cairo may pad a row beyond four bytes per
    // pixel.
    const unsigned char* row
        = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // An RGB24 pixel takes a 32-bit word whose top byte is undefined, so it is masked off. The
    // read has to come before the surface is destroyed, as the surface owns the memory.
    int rgb = static_cast<int>(reinterpret_cast<const guint32*>(row)[x] & 0xFFFFFF);
    cairo_surface_destroy(surface);
    return rgb;
}

// The window's content, below its decorations.
GtkWidget* window_content(const char* id) { return gtk_bin_get_child(GTK_BIN(widget(id))); }

// One row of the table: the controls to declare, the handler's change to the shown window, and
// what GTK must report afterwards. The check gets no window and looks its widgets up by id, so it
// tests the real widgets and not what the controls remember.
struct Case {
    const char* name;
    std::vector<ControlDecl> controls;
    std::function<void(Window&)> change;
    std::function<void()> check;
    // Last and with a default, so that a row may leave it out; a row that needs a resizable window
    // names it at the end.
    Frame frame = Frame::Fixed;
};

const Case cases[] = {
    { "bold and size of a label", { label("l", 10, 10, 200, 30).caption("标签") },
        [](Window& w) {
            // Two font changes in a row: the second must not undo the first, so the check looks at
            // both.
            w.get<Label>("l").set_bold(true);
            w.get<Label>("l").set_font_size(16);
        },
        [] {
            ShownFont font = shown_font(widget("l"));
            EXPECT_TRUE(font.bold);
            EXPECT_EQ(font.points, 16);
        } },
    { "font family of a button", { button("b", 10, 10, 80, 24).caption("按钮") },
        [](Window& w) { w.get<SuperButton>("b").set_font("宋体"); },
        [] { EXPECT_EQ(shown_font(widget("b")).family, "Noto Serif CJK SC"); } },
    { "bold goes again", { label("l", 10, 10, 200, 30).caption("标签").bold() },
        [](Window& w) { w.get<Label>("l").set_bold(false); },
        [] { EXPECT_FALSE(shown_font(widget("l")).bold); } },
    { "text colour of a label", { label("l", 10, 10, 200, 30).caption("标签") },
        [](Window& w) { w.get<Label>("l").set_text_colour(0xE08A00); },
        [] { EXPECT_EQ(shown_text_colour(widget("l")), 0xE08A00); } },
    { "text colour of a check box", { check_box("c", 10, 10, 120, 20).caption("记住") },
        [](Window& w) { w.get<CheckBox>("c").set_text_colour(0x2255CC); },
        [] { EXPECT_EQ(shown_text_colour(widget("c")), 0x2255CC); } },
    { "password mask on", { edit("e", 10, 10, 200, 24).content("秘密") },
        [](Window& w) { w.get<EditBox>("e").set_password(true); },
        [] {
            // Hiding the characters and telling input methods that this is a password are separate
            // settings in GTK, so both are checked.
            EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(widget("e"))));
            EXPECT_EQ(gtk_entry_get_input_purpose(GTK_ENTRY(widget("e"))), GTK_INPUT_PURPOSE_PASSWORD);
        } },
    { "password mask off", { edit("e", 10, 10, 200, 24).password() },
        [](Window& w) { w.get<EditBox>("e").set_password(false); },
        [] { EXPECT_TRUE(gtk_entry_get_visibility(GTK_ENTRY(widget("e")))); } },
    { "frame of a one-line box", { edit("e", 10, 10, 200, 24) },
        [](Window& w) { w.get<EditBox>("e").set_framed(false); },
        [] { EXPECT_FALSE(gtk_entry_get_has_frame(GTK_ENTRY(widget("e")))); } },
    { "frame of a text area", { edit("t", 10, 10, 200, 80).multiline().framed(false) },
        [](Window& w) { w.get<EditBox>("t").set_framed(true); },
        [] {
            // A text area has no frame of its own. The scrolled window around it draws one as its
            // shadow, so the check goes to the parent.
            GtkWidget* scroller = gtk_widget_get_parent(widget("t"));
            EXPECT_EQ(gtk_scrolled_window_get_shadow_type(GTK_SCROLLED_WINDOW(scroller)), GTK_SHADOW_IN);
        } },
    { "label centred and wrapped", { label("l", 10, 10, 200, 60).caption("标签") },
        [](Window& w) {
            w.get<Label>("l").set_centred(true);
            w.get<Label>("l").set_multiline(true);
        },
        [] {
            GtkLabel* l = GTK_LABEL(widget("l"));
            // The alignment places the text block within the label, while the justification places
            // its lines against each other. A wrapped label is centred only with both.
            EXPECT_FLOAT_EQ(gtk_label_get_xalign(l), 0.5f);
            EXPECT_EQ(gtk_label_get_justify(l), GTK_JUSTIFY_CENTER);
            EXPECT_TRUE(gtk_label_get_line_wrap(l));
        } },
    { "tabs hidden", { pages("p", 0, 0, 400, 300).page_captions({ "一", "二" }) },
        [](Window& w) { w.get<PageControl>("p").set_tabs_visible(false); },
        [] { EXPECT_FALSE(gtk_notebook_get_show_tabs(GTK_NOTEBOOK(widget("p")))); } },
    { "splitter colour", { splitter("s", 0, 0, 100, 10) },
        [](Window& w) { w.get<PlainControl>("s").set_background_colour(0xCC2233); },
        [] { EXPECT_EQ(painted_at(widget("s"), 50, 5), 0xCC2233); } },
    { "window icon", {}, [](Window& w) { w.set_icon(png_bytes(16, 16)); },
        [] { EXPECT_NE(gtk_window_get_icon(GTK_WINDOW(widget("w"))), nullptr); } },
    { "minimum size of a resizable window", {}, [](Window& w) { w.set_min_size(320, 240); },
        [] {
            // The minimum is measured on the content below the decorations, so 320 by 240 is the
            // room for controls, with no title bar counted in.
            GtkRequisition minimum;
            gtk_widget_get_preferred_size(window_content("w"), &minimum, nullptr);
            EXPECT_EQ(minimum.width, 320);
            EXPECT_EQ(minimum.height, 240);
        },
        Frame::Resizable },
};

// googletest finds this by argument-dependent lookup and prints a failing row by its name. Without
// it the row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LiveProperties : public test::GtkBackendTest, public ::testing::WithParamInterface<Case> { };

TEST_P(LiveProperties, ReachTheWidgets)
{
    // The parameter is a copy held by googletest, valid for the whole test.
    const Case& c = GetParam();
    declare("w", c.controls, nullptr, c.frame);
    Window& w = show("w");
    // The change is made only after show(), so it has to act on widgets that already exist. GTK
    // restyles and lays out from its main loop, which is why the loop runs for a while before the
    // check.
    c.change(w);
    spin_for(30);
    c.check();
    // The EXPECT checks don't end the test, so the window is closed after a failed check too.
    close(w);
}

// Each row by its name: "password mask on" runs as Changes/LiveProperties.ReachTheWidgets/password_mask_on.
std::string row_name(const ::testing::TestParamInfo<Case>& info)
{
    // googletest accepts only ASCII letters, digits and underscores here, and each name once. A
    // row name with a comma, say, would need another replacement, and "a-b" beside "a b" would
    // clash, as both become a_b.
    std::string name = info.param.name;
    for (char& c : name)
        c = c == ' ' || c == '-' ? '_' : c;
    return name;
}

// Each row becomes a test of its own with a fresh fixture, so rows can all use the window id "w"
// and run alone by filter.
INSTANTIATE_TEST_SUITE_P(Changes, LiveProperties, ::testing::ValuesIn(cases), row_name);

} // namespace
} // namespace zeph::gtk
