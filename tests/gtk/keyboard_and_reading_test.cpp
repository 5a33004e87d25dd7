// The backend for keyboard users and screen readers, and for long texts: Tab follows the screen
// and passes over a button lying under another, every focused control shows where the keyboard
// is, edit boxes have names to be read by, an address bar's first click selects its text, and a
// long single line ends in an ellipsis in its place.

#include "backend_fixture.h"

#include <atk/atk.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace zeph::gtk {
namespace {

using test::find_by_id;
using test::spin_for;
using test::spin_until;
using test::widget;
using GtkBackendTest = test::GtkBackendTest;

std::string focused_id(const std::string& window)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(find_by_id(window)));
    return focus ? test::accessible_id(focus) : std::string("(none)");
}

// The ids Tab visits from nothing focused, `count` presses.
std::vector<std::string> tab_stops(const std::string& window, int count)
{
    GtkWidget* top = find_by_id(window);
    gtk_window_set_focus(GTK_WINDOW(top), nullptr);
    std::vector<std::string> stops;
    for (int i = 0; i < count; ++i) {
        test::send_key(top, GDK_KEY_Tab);
        spin_for(10);
        stops.push_back(focused_id(window));
    }
    return stops;
}

TEST_F(GtkBackendTest, TabFollowsTheScreenAndSkipsAButtonUnderAnother)
{
    // Declared out of screen order on purpose; 停止 lies under 刷新 as on the top bar.
    declare("w",
        {
            button("选项中心", 360, 30, 32, 32).style(ButtonStyle::Flat).tooltip("菜单"),
            button("用户头像", 8, 0, 60, 62).style(ButtonStyle::Flat).tooltip("头像"),
            edit("地址栏", 150, 35, 120, 24),
            button("后退", 70, 30, 32, 32).style(ButtonStyle::Flat).tooltip("后退"),
            button("停止", 105, 30, 32, 32).style(ButtonStyle::Flat).tooltip("停止"),
            button("刷新", 105, 30, 32, 32).style(ButtonStyle::Flat).tooltip("刷新"),
            edit("搜索栏", 280, 35, 70, 24),
            edit("下一行", 10, 100, 100, 24),
        });
    Window& w = show("w");
    EXPECT_EQ(tab_stops("w", 7),
        (std::vector<std::string> { "用户头像", "后退", "刷新", "地址栏", "搜索栏", "选项中心", "下一行" }));

    // While 刷新 is hidden, 停止 is the one seen and reached.
    w.get<SuperButton>("刷新").set_visible(false);
    spin_for(50);
    EXPECT_EQ(tab_stops("w", 3), (std::vector<std::string> { "用户头像", "后退", "停止" }));

    // Shift+Tab goes the same way back.
    gtk_widget_grab_focus(widget("搜索栏"));
    test::send_key(find_by_id("w"), GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
    spin_for(10);
    EXPECT_EQ(focused_id("w"), "地址栏");
}

TEST_F(GtkBackendTest, EditBoxesAreReadOutByTheirTooltipOrName)
{
    declare("w", { edit("地址栏", 10, 10, 200, 24), edit("搜索栏", 10, 40, 100, 24).tooltip("搜索网页") });
    show("w");
    EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(widget("地址栏"))), "地址栏");
    EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(widget("搜索栏"))), "搜索网页");
}

// The input window GtkEntry takes its clicks through.
GdkWindow* entry_text_window(GtkWidget* entry)
{
    GList* children = gdk_window_get_children(gtk_widget_get_window(entry));
    GdkWindow* found = nullptr;
    for (GList* l = children; l && !found; l = l->next) {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(l->data), &owner);
        if (owner == entry)
            found = GDK_WINDOW(l->data);
    }
    g_list_free(children);
    return found;
}

void click(GtkWidget* entry, double x)
{
    // Clicks a second apart: never taken for a double click.
    static guint32 time = 1000;
    time += 1000;
    GdkWindow* window = entry_text_window(entry);
    ASSERT_NE(window, nullptr);
    test::send_click(window, x, 8, GDK_BUTTON_PRIMARY, time);
}

TEST_F(GtkBackendTest, FirstClickIntoTheAddressBarSelectsItAllTheNextPlacesTheCaret)
{
    declare("w",
        {
            button("b", 10, 10, 60, 24).caption("按钮"),
            edit("地址栏", 10, 50, 300, 24)
                .selects_all_on_click()
                .content("https://zh.wikipedia.org/wiki/中国"),
            edit("普通", 10, 90, 300, 24).content("https://example.org/"),
        });
    show("w");
    struct Case {
        const char* box;
        bool selects_all;
    };
    for (const Case& c : { Case { "地址栏", true }, Case { "普通", false } }) {
        SCOPED_TRACE(c.box);
        gtk_widget_grab_focus(widget("b"));
        GtkEditable* box = GTK_EDITABLE(widget(c.box));
        click(widget(c.box), 30);
        ASSERT_TRUE(gtk_widget_has_focus(widget(c.box)));
        int start = 0, end = 0;
        EXPECT_EQ(gtk_editable_get_selection_bounds(box, &start, &end) && start == 0
                && end == gtk_entry_get_text_length(GTK_ENTRY(box)),
            c.selects_all);
        if (!c.selects_all)
            continue;
        // Once focused, a click is the box's own: the caret goes where the click was.
        click(widget(c.box), 30);
        EXPECT_FALSE(gtk_editable_get_selection_bounds(box, &start, &end));
        EXPECT_GT(gtk_editable_get_position(box), 0);
        EXPECT_LT(gtk_editable_get_position(box), gtk_entry_get_text_length(GTK_ENTRY(box)));
    }
}

// A box that shows other text while it is edited: the text it gets with the focus is selected
// whole, by a click as by Tab, and it goes back when the focus leaves.
TEST_F(GtkBackendTest, TextGivenWithTheFocusIsSelectedWhole)
{
    const std::string shown = "http://evil.test/";
    const std::string edited = "http://www.icbc.com.cn@evil.test/";
    declare("w",
        {
            button("b", 10, 10, 60, 24).caption("按钮"),
            edit("地址栏", 10, 50, 300, 24).selects_all_on_click().content(shown),
        },
        [&](Window& w) {
            auto& bar = w.get<EditBox>("地址栏");
            bar.on_focus_entered = [&bar, edited] { bar.set_content(edited); };
            bar.on_focus_left = [&bar, shown] { bar.set_content(shown); };
        });
    show("w");
    GtkEntry* bar = GTK_ENTRY(widget("地址栏"));
    for (const char* way : { "click", "focus" }) {
        SCOPED_TRACE(way);
        gtk_widget_grab_focus(widget("b"));
        EXPECT_EQ(std::string(gtk_entry_get_text(bar)), shown);
        if (std::string(way) == "click")
            click(widget("地址栏"), 30);
        else
            gtk_widget_grab_focus(widget("地址栏"));
        ASSERT_TRUE(gtk_widget_has_focus(widget("地址栏")));
        EXPECT_EQ(std::string(gtk_entry_get_text(bar)), edited);
        int start = 0, end = 0;
        EXPECT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(bar), &start, &end));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, gtk_entry_get_text_length(bar));
    }
    gtk_widget_grab_focus(widget("b"));
    EXPECT_EQ(std::string(gtk_entry_get_text(bar)), shown);
}

TEST_F(GtkBackendTest, LongLineEndsInAnEllipsisInItsPlace)
{
    const std::string long_title(300, 'W');
    declare("w",
        {
            label("网页标题", 10, 10, 200, 16).caption(long_title),
            pages("浏览选择夹", 0, 40, 400, 200).page_captions({ "导航页", "当前浏览页：" + long_title }),
        });
    Window& w = show("w");
    GtkWidget* title = widget("网页标题");
    ASSERT_TRUE(spin_until([&] { return gtk_widget_get_allocated_width(title) > 1; }));
    spin_for(50);
    EXPECT_TRUE(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(title))));
    GtkAllocation clip;
    gtk_widget_get_clip(title, &clip);
    EXPECT_LE(clip.x + clip.width, 10 + 200) << "the title draws within its place";

    // Both tabs stay on screen inside the page control; a short caption shows whole.
    GtkNotebook* notebook = GTK_NOTEBOOK(widget("浏览选择夹"));
    GtkAllocation tabs_area;
    gtk_widget_get_allocation(GTK_WIDGET(notebook), &tabs_area);
    for (int page = 0; page < 2; ++page) {
        GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, page));
        ASSERT_TRUE(gtk_widget_get_mapped(tab)) << page;
        GtkAllocation at;
        gtk_widget_get_allocation(tab, &at);
        EXPECT_LE(at.x + at.width, tabs_area.x + tabs_area.width) << page;
        EXPECT_EQ(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(tab))), page == 1) << page;
    }
    EXPECT_EQ(gtk_widget_get_tooltip_text(
                  gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, 1))),
        "当前浏览页：" + long_title);
    (void)w;
}

TEST_F(GtkBackendTest, MouseSideButtonsComeAsBackAndForward)
{
    std::vector<std::string> chords;
    declare("w", { edit("e", 10, 10, 200, 24) }, [&](Window& w) {
        w.on_shortcut = [&](const KeyChord& chord) {
            chords.push_back(chord.key);
            return true;
        };
    });
    show("w");
    // Pressed over a control, they still reach the window first.
    GdkWindow* over_box = entry_text_window(widget("e"));
    ASSERT_NE(over_box, nullptr);
    guint32 time = 100000;
    for (guint button : { 8u, 9u, 1u, 3u })
        test::send_click(over_box, 20, 8, button, time += 1000);
    EXPECT_EQ(chords, (std::vector<std::string> { "back", "forward" }));
}

// The pixels of `widget` as drawn now.
std::vector<unsigned char> drawn(GtkWidget* widget)
{
    const int width = gtk_widget_get_allocated_width(widget),
              height = gtk_widget_get_allocated_height(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * height);
    cairo_surface_destroy(surface);
    return pixels;
}

// Pixels that changed plainly, not by a faint tint.
int plainly_changed(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after)
{
    int changed = 0;
    for (size_t i = 0; i + 3 < before.size() && i + 3 < after.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(before[i + c] - after[i + c]));
        changed += most > 120 ? 1 : 0;
    }
    return changed;
}

TEST_F(GtkBackendTest, EveryFocusedControlShowsAFocusRing)
{
    declare("w",
        {
            button("first", 10, 10, 60, 24).caption("起点"),
            button("flat", 80, 10, 32, 32).style(ButtonStyle::Flat).tooltip("后退"),
            button("link", 120, 10, 80, 24).style(ButtonStyle::Link).caption("链接"),
            button("check", 210, 10, 80, 24).style(ButtonStyle::Check).caption("选择"),
            edit("frameless", 10, 60, 200, 30).framed(false),
        });
    show("w");
    GtkWindow* top = GTK_WINDOW(find_by_id("w"));
    gtk_window_set_focus_visible(top, TRUE);
    for (const char* id : { "flat", "link", "check", "frameless" }) {
        SCOPED_TRACE(id);
        gtk_widget_grab_focus(widget("first"));
        spin_for(30);
        std::vector<unsigned char> before = drawn(widget(id));
        gtk_widget_grab_focus(widget(id));
        gtk_window_set_focus_visible(top, TRUE);
        // The theme fades a state change in.
        spin_for(400);
        ASSERT_TRUE(gtk_widget_has_visible_focus(widget(id)));
        std::vector<unsigned char> after = drawn(widget(id));
        EXPECT_GE(plainly_changed(before, after), 40);
    }
}

} // namespace
} // namespace zeph::gtk
