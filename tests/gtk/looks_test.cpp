// How controls look as declared: labels that wrap and centre, pictures that fill their boxes,
// message boxes with their icon and buttons, password boxes that mask with "*".

#include "backend_fixture.h"

#include "siteinfo/nameplate.h"
#include "siteinfo/nameplate_table.h"

#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

using test::find_by_id;
using test::first_of;
using test::spin_for;
using test::widget;
using GtkBackendTest = test::GtkBackendTest;

// A PNG of `width` x `height` in `fill` whose last column and last row are `edge`.
std::string banner_png(int width, int height, guint32 fill, guint32 edge)
{
    // Eight bits per channel with alpha, so the colours are given as 0xRRGGBBAA, the form that
    // Drawing::at returns.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, fill);
    // A sub-pixbuf shares the pixels of its parent, so filling it paints into the banner itself.
    // For 100 by 20 these are column 99 and row 19.
    GdkPixbuf* column = gdk_pixbuf_new_subpixbuf(pixbuf, width - 1, 0, 1, height);
    gdk_pixbuf_fill(column, edge);
    GdkPixbuf* row = gdk_pixbuf_new_subpixbuf(pixbuf, 0, height - 1, width, 1);
    gdk_pixbuf_fill(row, edge);
    // Releases only the two views; the painted pixels belong to the banner.
    g_object_unref(column);
    g_object_unref(row);
    return test::png_file(pixbuf);
}

// The widget drawn on its own; 0xRRGGBBAA at (x, y).
class Drawing {
public:
    // Draws the widget once, at its allocated size. What changes in the widget later is not seen,
    // so a Drawing is made after the main loop has run.
    explicit Drawing(GtkWidget* widget)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gtk_widget_get_allocated_width(widget),
            gtk_widget_get_allocated_height(widget)))
    {
        cairo_t* cr = cairo_create(m_surface);
        gtk_widget_draw(widget, cr);
        cairo_destroy(cr);
        cairo_surface_flush(m_surface);
    }
    ~Drawing() { cairo_surface_destroy(m_surface); }
    // A copy would share the surface and destroy it a second time.
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // (x, y) counts from the widget's own top left corner and must lie within its allocation;
    // there is no range check.
    guint32 at(int x, int y) const
    {
        const unsigned char* row
            = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        guint32 argb = reinterpret_cast<const guint32*>(row)[x];
        // ARGB32 keeps the alpha in the top byte. Turning the word left by eight bits moves it to
        // the end: 0xff11aa55 becomes 0x11aa55ff. Cairo's colours are multiplied by alpha, so the
        // result equals the declared colour for opaque pixels.
        return (argb << 8) | (argb >> 24);
    }

private:
    cairo_surface_t* m_surface;
};

TEST_F(GtkBackendTest, PicturesFillTheirBoxes)
{
    // Both opaque, so that the drawn pixels can be compared exactly.
    constexpr guint32 fill = 0x11aa55ff, edge = 0x2255ccff;
    struct Case {
        const char* name;
        int box_width, box_height;
        std::string picture;
        std::vector<std::tuple<int, int, guint32>> pixels;
    };
    // The points tell the outcomes apart. The 100 by 20 banner ends at x 99 and y 19, so (200, 10)
    // and (50, 39) lie outside it and must continue its edge. The 200 wide band has its edge
    // column at x 199: fill at (99, 15) shows it was cut, since shrinking would bring that column
    // into the box. The icon is one plain colour, because scaling would blend an edge into its
    // neighbours.
    const Case cases[] = {
        { "a banner in a wider box goes on in its edge colours", 300, 40, banner_png(100, 20, fill, edge),
            { { 50, 10, fill }, { 200, 10, edge }, { 299, 5, edge }, { 50, 39, edge }, { 299, 39, edge } } },
        { "a band longer than its box is cut off, not shrunk", 100, 20, banner_png(200, 20, fill, edge),
            { { 10, 10, fill }, { 99, 15, fill }, { 50, 19, edge } } },
        { "an icon larger both ways shrinks to fit", 16, 16, banner_png(64, 64, fill, fill),
            { { 0, 0, fill }, { 15, 15, fill } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        declare("w", { picture_box("p", 10, 10, c.box_width, c.box_height) });
        Window& w = show("w");
        // The picture is set on a box that is already laid out, then the loop runs so that the
        // drawing below shows it.
        w.get<PictureBox>("p").set_picture(c.picture);
        spin_for(30);
        Drawing drawn(widget("p"));
        for (auto [x, y, colour] : c.pixels)
            EXPECT_EQ(drawn.at(x, y), colour) << "at " << x << ", " << y;
        // Closed so that the next row can declare "w" again with a box of another size.
        close(w);
    }
}

// The nameplate is given a width for its caption and badge; the words a state adds must fit in
// what it adds to the width as the theme draws them, or the last characters are cut off.
TEST_F(GtkBackendTest, NameplateStateWordsFitTheWidthTheyAdd)
{
    declare("w", { button("铭牌标识", 10, 10, siteinfo::built_width, 26).caption(siteinfo::built_caption) });
    Window& w = show("w");
    const auto& plate = w.get<SuperButton>("铭牌标识");
    // The natural width is what GTK wants for the present caption in the present theme, so this
    // has to be asked again after each show_nameplate.
    auto needed = [] {
        int minimum = 0, natural = 0;
        gtk_widget_get_preferred_width(widget("铭牌标识"), &minimum, &natural);
        return natural;
    };
    // The looks of their own.
    for (const char* address : { "http://192.168.1.1/", "https://intranet.example/" }) {
        siteinfo::show_nameplate(w, desktop, siteinfo::page_facts(address, {}));
        EXPECT_LE(needed(), plate.width()) << "[" << plate.caption() << "]";
    }
    // A listed site in clear: its name, then the words that say so.
    for (const siteinfo::NameplateRow& row : siteinfo::nameplate_table()) {
        // Made anew for each row, so nothing carries over from the row before; it only points at
        // the row in the table.
        siteinfo::PageFacts facts;
        facts.row = &row;
        facts.state = siteinfo::PageState::NotCertified;
        siteinfo::show_nameplate(w, desktop, facts);
        // Measured before the state changes, so the difference below is what the words alone take.
        // With a row width of 120 and a plate grown to 180, the words may add at most 60.
        // Comparing differences keeps the width of the name itself out of the test.
        const int name_alone = needed();
        facts.state = siteinfo::PageState::NotEncrypted;
        siteinfo::show_nameplate(w, desktop, facts);
        // A row without a name shows the words alone.
        if (row.name.find_first_not_of(' ') == std::string_view::npos)
            EXPECT_LE(needed(), plate.width()) << "[" << plate.caption() << "]";
        else
            EXPECT_LE(needed() - name_alone, plate.width() - row.width) << "[" << plate.caption() << "]";
    }
}

TEST_F(GtkBackendTest, LabelsWrapAndCentreAsDeclared)
{
    const std::string long_text = "请确认您输入的帐号和密码正确无误，然后再次点击登录按钮进入浏览器。";
    declare("w",
        {
            label("lines", 10, 10, 150, 100).caption(long_text).multiline(),
            label("centred", 10, 120, 300, 20).caption("关注我们").centred(),
            label("plain", 10, 150, 300, 20).caption("关注我们"),
        });
    show("w");
    auto layout_of = [](const char* id) { return gtk_label_get_layout(GTK_LABEL(widget(id))); };
    // Three lines or more prove the wrapping; the width check below proves that the lines were
    // broken to fit the 150 pixel box.
    EXPECT_GT(pango_layout_get_line_count(layout_of("lines")), 2) << "the text wraps within its box";
    int text_width = 0;
    pango_layout_get_pixel_size(layout_of("lines"), &text_width, nullptr);
    EXPECT_LE(text_width, 150);

    // Where the text starts inside each label.
    auto text_left = [](const char* id) {
        // The layout offsets are counted from the window the label draws in, not from the label,
        // so the label's own x is taken away to get the distance from its left edge.
        GtkAllocation box;
        gtk_widget_get_allocation(widget(id), &box);
        int x = 0;
        gtk_label_get_layout_offsets(GTK_LABEL(widget(id)), &x, nullptr);
        return x - box.x;
    };
    int width = 0;
    pango_layout_get_pixel_size(layout_of("centred"), &width, nullptr);
    // Half of the space left over: a text 60 pixels wide should start at 120. One pixel is allowed
    // for rounding.
    EXPECT_NEAR(text_left("centred"), (300 - width) / 2, 1);
    EXPECT_EQ(text_left("plain"), 0);
}

TEST_F(GtkBackendTest, PasswordBoxesMaskWithAsterisks)
{
    declare("w", { edit("密码输入框", 10, 10, 200, 24).password() });
    show("w");
    GtkEntry* entry = GTK_ENTRY(widget("密码输入框"));
    EXPECT_FALSE(gtk_entry_get_visibility(entry));
    // Checked apart from the visibility, since GTK masks with a character of its own choice unless
    // told otherwise.
    EXPECT_EQ(gtk_entry_get_invisible_char(entry), static_cast<gunichar>('*'));
}

// What the timer callback saw of one message box. The defaults stand for a box that never came up.
struct BoxSeen {
    bool shown = false;
    bool icon = false;
    // 0xRRGGBB of the icon's pixel in column 16 of row 6, enough to tell one icon from another; 0
    // without an icon.
    guint32 icon_centre = 0;
    std::vector<std::string> buttons;
};

// Walks the tree by calling itself through gtk_container_forall, which also visits internal
// children. The labels are kept in the order of the walk, and the test compares that order.
void collect_buttons(GtkWidget* widget, gpointer data)
{
    auto* seen = static_cast<BoxSeen*>(data);
    if (GTK_IS_BUTTON(widget) && gtk_widget_get_visible(widget)) {
        // A button without a text label gives null, which a std::string can't be made from.
        seen->buttons.push_back(gtk_button_get_label(GTK_BUTTON(widget)) ?: "");
        // No need to go into a button's own children.
        return;
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), collect_buttons, data);
}

// Runs from a timer while the message box is open. It returns "continue" until the box is mapped,
// then reads it, answers it and removes its own timer.
gboolean read_and_close_box(gpointer data)
{
    GtkWidget* box = find_by_id("消息框");
    if (!box || !gtk_widget_get_mapped(box))
        return G_SOURCE_CONTINUE;
    auto* seen = static_cast<BoxSeen*>(data);
    seen->shown = true;
    GtkWidget* image = first_of(box, GTK_TYPE_IMAGE);
    // A hidden image counts as no icon.
    while (image && !gtk_widget_get_visible(image))
        image = nullptr;
    if (image && gtk_image_get_pixbuf(GTK_IMAGE(image))) {
        seen->icon = true;
        GdkPixbuf* pixbuf = gtk_image_get_pixbuf(GTK_IMAGE(image));
        // Rows are found by rowstride and columns by the channel count, so this works with or
        // without alpha. The icon must be at least 17 pixels wide and 7 high.
        const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + 6 * gdk_pixbuf_get_rowstride(pixbuf)
            + 16 * gdk_pixbuf_get_n_channels(pixbuf);
        seen->icon_centre = (guint32(p[0]) << 16) | (guint32(p[1]) << 8) | p[2];
    }
    collect_buttons(box, seen);
    // Answers as if the user had closed the window. It comes last because the box may be gone
    // afterwards.
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
    return G_SOURCE_REMOVE;
}

TEST_F(GtkBackendTest, MessageBoxesDrawTheirIconAndButtonsInChinese)
{
    declare("main", {}, nullptr, Frame::Resizable);
    show("main");
    struct Case {
        int flags;
        bool icon;
        std::vector<std::string> buttons;
    };
    // Without a low flag the box has a single 确定; 4 makes it 是 and 否, 1 makes it 确定 and 取消. Plain
    // MessageOk is the one row with no icon.
    const Case cases[] = {
        { MessageOk, false, { "确定" } },
        { MessageError, true, { "确定" } },
        { MessageQuestion, true, { "确定" } },
        { MessageInformation, true, { "确定" } },
        { MessageQuestion | 4, true, { "是", "否" } },
        { MessageInformation | 1, true, { "确定", "取消" } },
    };
    std::vector<guint32> icon_colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BoxSeen seen;
        // The timer has to be set before the box opens, since the test itself gets no turn until
        // message_box returns.
        guint source = g_timeout_add(50, read_and_close_box, &seen);
        desktop.message_box("帐号或密码不能为空", c.flags, "提示");
        // A timer that never found its box is still alive and points at `seen`, which ends with
        // this round. One that did has already removed itself, and removing it again would make
        // GLib complain.
        if (!seen.shown)
            g_source_remove(source);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        if (seen.icon)
            icon_colours.push_back(seen.icon_centre);
    }
    // Five of the six rows have an icon. This must stop the test on a mismatch, as the next line
    // indexes the list: 0 is the error row, 1 the question row.
    ASSERT_EQ(icon_colours.size(), 5u);
    EXPECT_NE(icon_colours[0], icon_colours[1]) << "error and question look alike";
}

} // namespace
} // namespace zeph::gtk
