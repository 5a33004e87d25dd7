// The order in which a window's widgets are made: its web views first, so that a created
// handler can start a load before the rest exists; what shows when the window is shown; the
// controls of pages not shown yet afterwards, in idle time or when their page is shown.

#include "backend_fixture.h"

#include "toolkit/gtk/widget_style.h"

#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

using test::find_by_id;
using test::label_text;
using test::spin_for;
using test::spin_until;

class WindowBuildingTest : public test::GtkBackendTest {
protected:
    // Pages "p" (page 0 current) with "front" on page 0 and "later" on page 1 inside a group.
    void declare_paged(std::function<void(Window&)> bind = nullptr)
    {
        declare("w",
            {
                button("top", 10, 10, 60, 24).caption("上"),
                pages("p", 0, 40, 400, 260).page_captions({ "一", "二" }),
                button("front", 5, 5, 60, 22).in("p", 0).caption("前"),
                group("g", 5, 5, 200, 100).in("p", 1).caption("组"),
                button("later", 10, 20, 60, 22).in("g").caption("后"),
            },
            std::move(bind));
    }
};

TEST_F(WindowBuildingTest, ControlsOfAPageNotShownComeLaterWithEverythingSetMeanwhile)
{
    declare_paged(
        [](Window& w) { w.on_created = [&w] { w.get<SuperButton>("later").set_caption("改过"); }; });
    Window* w = desktop.load_window("w");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(find_by_id("top"), nullptr);
    EXPECT_NE(find_by_id("front"), nullptr);
    EXPECT_EQ(find_by_id("later"), nullptr) << "built before the window showed";

    // Changed while it had no widget: the widget shows the model as it is now.
    w->get<SuperButton>("later").set_disabled(true);
    ASSERT_TRUE(spin_until([] { return find_by_id("later") != nullptr; }, 5000));
    EXPECT_EQ(label_text("later"), "改过");
    EXPECT_FALSE(gtk_widget_get_sensitive(find_by_id("later")));
    EXPECT_NE(find_by_id("g"), nullptr);
}

TEST_F(WindowBuildingTest, ShowingAPageBuildsItsControlsBeforeItShows)
{
    const struct {
        const char* name;
        std::function<void(Window&)> open;
    } cases[] = {
        { "by the model", [](Window& w) { w.get<PageControl>("p").set_current_page(1); } },
        { "by the user", [](Window&) { gtk_notebook_set_current_page(GTK_NOTEBOOK(find_by_id("p")), 1); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        declare_paged();
        Window* w = desktop.load_window("w");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(find_by_id("later"), nullptr);
        c.open(*w);
        // No main loop ran: the page was built as it was switched to.
        GtkWidget* later = find_by_id("later");
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(label_text("later"), "后");
        EXPECT_EQ(w->get<PageControl>("p").current_page(), 1);
        EXPECT_TRUE(spin_until([later] { return gtk_widget_get_mapped(later); }));
        close(*w);
    }
}

TEST_F(WindowBuildingTest, TheCreatedHandlerStartsALoadBeforeTheRestIsBuilt)
{
    test::LocalServer server;
    test::LocalServer::Page start;
    start.body = "<html><head><title>起始页</title></head><body>早</body></html>";
    server.serve("/start", start);
    bool chrome_missing = false;
    bool engine_there = false;
    std::vector<std::string> events;
    declare("w",
        {
            button("top", 10, 10, 60, 24).caption("上"),
            html_view("view", 0, 40, 400, 260),
        },
        [&](Window& w) {
            auto& view = w.get<HtmlView>("view");
            view.on_document_ready = [&] { events.push_back("ready " + view.address()); };
            view.on_title_changed = [&] { w.get<SuperButton>("top").set_caption(view.title()); };
            w.on_created = [&] {
                chrome_missing = find_by_id("top") == nullptr;
                engine_there = view.engine() != nullptr;
                view.set_address(server.url("/start"));
            };
        });
    Window& w = show("w");
    EXPECT_TRUE(chrome_missing);
    EXPECT_TRUE(engine_there);
    ASSERT_TRUE(spin_until([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string> { "ready " + server.url("/start") }));
    EXPECT_EQ(label_text("top"), "起始页");
    close(w);
}

TEST_F(WindowBuildingTest, AWindowClosedBeforeItIsFullyBuiltGoesCleanly)
{
    declare_paged();
    Window* w = desktop.load_window("w");
    ASSERT_NE(w, nullptr);
    desktop.destroy_window(*w);
    spin_for(100);
    EXPECT_EQ(find_by_id("later"), nullptr);
    EXPECT_EQ(find_by_id("w"), nullptr);
}

TEST(DecodedPictures, TheSameBytesGiveTheSamePictureAndOthersTheirOwn)
{
    const std::string blue = test::png_bytes(8, 8, 0x3366ccff);
    const std::string red = test::png_bytes(8, 8, 0xcc3333ff);
    auto first = pixbuf_from_bytes(blue);
    ASSERT_TRUE(first);
    EXPECT_EQ(pixbuf_from_bytes(std::string(blue)).get(), first.get()) << "decoded again";
    auto other = pixbuf_from_bytes(red);
    ASSERT_TRUE(other);
    EXPECT_NE(other.get(), first.get());
    guint8* pixel = other->get_pixels();
    EXPECT_EQ(pixel[0], 0xcc) << "the red picture shows blue";
    EXPECT_FALSE(pixbuf_from_bytes("not a picture"));
    EXPECT_FALSE(pixbuf_from_bytes(""));
}

} // namespace
} // namespace zeph::gtk
