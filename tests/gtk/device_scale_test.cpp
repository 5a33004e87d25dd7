// Pictures on a screen of scale 2: drawn with device pixels of their own (the built-in copy drawn
// at twice the size, or the picture scaled smoothly), never as blocks of 2 × 2 equal pixels,
// except a two-colour picture such as a QR code, which stays crisp.

#include "backend_fixture.h"

#include "platform/resources.h"
#include "toolkit/gtk/device_pictures.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

using test::first_of;
using test::spin_for;
using test::widget;

// A PNG drawn pixel by pixel: `colour(x, y)` is 0xRRGGBBAA.
std::string png_of(int width, int height, const std::function<guint32(int, int)>& colour)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    for (int y = 0; y < height; ++y) {
        guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
        for (int x = 0; x < width; ++x) {
            const guint32 rgba = colour(x, y);
            for (int channel = 0; channel < 4; ++channel)
                row[4 * x + channel] = (rgba >> (24 - 8 * channel)) & 0xFF;
        }
    }
    return test::png_file(pixbuf);
}

constexpr guint32 red = 0xdd2222ff, blue = 0x2244ccff, green = 0x22aa44ff, black = 0x000000ff,
                  white = 0xffffffff;

// 0xRRGGBBAA of a cairo ARGB32 pixel (opaque pictures only: no unpremultiplying).
guint32 rgba_at(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* row
        = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const guint32 argb = reinterpret_cast<const guint32*>(row)[x];
    return (argb << 8) | (argb >> 24);
}

// The widget drawn on a surface of `scale` device pixels per logical pixel, read by device pixel.
class DeviceDrawing {
public:
    DeviceDrawing(GtkWidget* widget, int scale)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
            gtk_widget_get_allocated_width(widget) * scale, gtk_widget_get_allocated_height(widget) * scale))
    {
        cairo_surface_set_device_scale(m_surface, scale, scale);
        cairo_t* cr = cairo_create(m_surface);
        gtk_widget_draw(widget, cr);
        cairo_destroy(cr);
        cairo_surface_flush(m_surface);
    }
    ~DeviceDrawing() { cairo_surface_destroy(m_surface); }
    DeviceDrawing(const DeviceDrawing&) = delete;
    DeviceDrawing& operator=(const DeviceDrawing&) = delete;

    guint32 at(int x, int y) const { return rgba_at(m_surface, x, y); }

private:
    cairo_surface_t* m_surface;
};

// The pixel of a PNG file, 0xRRGGBBAA.
guint32 png_pixel(const std::string& bytes, int x, int y)
{
    GInputStream* stream = g_memory_input_stream_new_from_data(bytes.data(), bytes.size(), nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr);
    g_object_unref(stream);
    EXPECT_NE(pixbuf, nullptr);
    if (!pixbuf)
        return 0;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels;
    const guint32 rgba = (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | (channels == 4 ? p[3] : 0xFF);
    g_object_unref(pixbuf);
    return rgba;
}

// Every window of the test runs at scale 2, as under GDK_SCALE=2.
class DeviceScaleTest : public test::GtkBackendTest {
protected:
    DeviceScaleTest() { gdk_x11_display_set_window_scale(gdk_display_get_default(), 2); }
    ~DeviceScaleTest() override { gdk_x11_display_set_window_scale(gdk_display_get_default(), 1); }
};

TEST_F(DeviceScaleTest, PictureBoxesDrawWithDevicePixels)
{
    // Left half red, right half blue, one green pixel so that it is not a two-colour picture.
    const std::string halves = png_of(20, 20, [](int x, int y) {
        return x == 0 && y == 0 ? green : x < 10 ? red : blue;
    });
    // Black and white squares of one pixel, as the modules of a QR code.
    const std::string modules = png_of(20, 20, [](int x, int y) { return (x + y) % 2 ? black : white; });
    // Stripes two pixels wide, as a 64-pixel favicon in a 16-pixel box: each stripe is one
    // device pixel at scale 2; shrunk to the logical size first, the stripes would be lost.
    const std::string stripes = png_of(64, 64, [](int x, int y) {
        return x == 0 && y == 0 ? green : (x / 2) % 2 ? blue : red;
    });

    declare("w",
        {
            picture_box("halves", 10, 10, 20, 20),
            picture_box("modules", 40, 10, 20, 20),
            picture_box("favicon", 70, 10, 16, 16),
        });
    Window& w = show("w");
    ASSERT_EQ(gtk_widget_get_scale_factor(widget("w")), 2);
    w.get<PictureBox>("halves").set_picture(halves);
    w.get<PictureBox>("modules").set_picture(modules);
    w.get<PictureBox>("favicon").set_picture(stripes);
    spin_for(30);

    {
        SCOPED_TRACE("a picture of many colours is scaled smoothly: its edge is no 2 × 2 block");
        DeviceDrawing drawn(widget("halves"), 2);
        EXPECT_EQ(drawn.at(10, 20), red);
        EXPECT_EQ(drawn.at(29, 20), blue);
        const guint32 left_of_edge = drawn.at(19, 20), right_of_edge = drawn.at(20, 20);
        EXPECT_NE(left_of_edge, red) << "the edge is a block of whole 1x pixels";
        EXPECT_NE(right_of_edge, blue) << "the edge is a block of whole 1x pixels";
        EXPECT_NE(left_of_edge, right_of_edge);
    }
    {
        SCOPED_TRACE("a two-colour picture keeps its modules crisp: each a 2 × 2 block of its own colour");
        DeviceDrawing drawn(widget("modules"), 2);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const guint32 expected = (x / 2 + y / 2) % 2 ? black : white;
                ASSERT_EQ(drawn.at(x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
    {
        SCOPED_TRACE("a large picture shrinks to the device pixels of its box, not to its logical size");
        DeviceDrawing drawn(widget("favicon"), 2);
        for (int x = 1; x < 32; ++x)
            ASSERT_EQ(drawn.at(x, 20), x % 2 ? blue : red) << "at " << x;
    }
    close(w);
}

TEST_F(DeviceScaleTest, BuiltInPicturesUseTheirCopyDrawnAtTwiceTheSize)
{
    const std::string star = resource_bytes("feedback/star_gold.png");
    const std::string sharper = resource_bytes("feedback/star_gold@2x.png");
    ASSERT_FALSE(star.empty());
    ASSERT_FALSE(sharper.empty());
    declare("w",
        {
            picture_box("box", 10, 10, 18, 18),
            button("star", 40, 10, 18, 18).style(ButtonStyle::FlatCheck),
        });
    Window& w = show("w");
    w.get<PictureBox>("box").set_picture(star);
    auto& button = w.get<SuperButton>("star");
    button.set_picture(star);
    spin_for(30);

    // The box's device pixels are the sharper copy's, pixel for pixel.
    DeviceDrawing drawn(widget("box"), 2);
    int compared = 0;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x) {
            const guint32 expected = png_pixel(sharper, x, y);
            if ((expected & 0xFF) != 0xFF)
                continue; // smoothed edge: blended over the window's background
            ASSERT_EQ(drawn.at(x, y), expected) << "at " << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100) << "the star has too few opaque pixels to tell";

    // The button shows a surface of 36 × 36 device pixels at scale 2, not the 18 × 18 picture.
    GtkWidget* image = first_of(widget("star"), GTK_TYPE_IMAGE);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(gtk_image_get_storage_type(GTK_IMAGE(image)), GTK_IMAGE_SURFACE);
    cairo_surface_t* surface = nullptr;
    g_object_get(image, "surface", &surface, nullptr);
    ASSERT_NE(surface, nullptr);
    double x_scale = 0, y_scale = 0;
    cairo_surface_get_device_scale(surface, &x_scale, &y_scale);
    EXPECT_EQ(x_scale, 2.0);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 36);
    EXPECT_EQ(rgba_at(surface, 18, 18), png_pixel(sharper, 18, 18));
    cairo_surface_destroy(surface);

    // The model keeps the 1x bytes.
    EXPECT_EQ(button.picture(), star);
    close(w);
}

TEST(SharperCopies, AreFoundByTheBytesOfTheBuiltInPicture)
{
    struct Case {
        const char* picture;
        const char* sharper; // empty: none
    };
    const Case cases[] = {
        { "browse/back.png", "browse/back@2x.png" },
        { "siteinfo/globe.ico", "siteinfo/globe@2x.png" }, // an icon file's copy is a PNG
        { "siteinfo/banner_safe.png", "" }, // a plain colour: drawn once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::string bytes = resource_bytes(c.picture);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(sharper_copy(bytes), *c.sharper ? resource_bytes(c.sharper) : std::string());
    }
    // Pictures from elsewhere (a favicon, a QR code) have none, even when they look alike.
    EXPECT_EQ(sharper_copy(test::png_bytes(32, 32)), "");
    EXPECT_EQ(sharper_copy(resource_bytes("browse/back.png").substr(1)), "");
}

} // namespace
} // namespace zeph::gtk
