// Pictures from bytes as favicons come: every usual format, ICO files of PNG images among them,
// and bytes that are no picture at all.

#include "toolkit/gtk/widget_style.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zeph::gtk {
namespace {

// A picture of one colour, 0xRRGGBBAA, as a file in the given gdk-pixbuf format. A failed save is
// reported by the EXPECT and gives an empty string, so the caller goes on.
std::string saved(int width, int height, guint32 rgba, const char* format)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, rgba);
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, &error, nullptr))
        << format << ": " << (error ? error->message : "");
    // The size is passed along because picture files contain zero bytes, which would end a C
    // string early.
    std::string bytes(buffer ? buffer : "", size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// As saved(), but with three channels, for JPEG, which has no alpha; the last byte of `rgba` then
// has no effect. A failed save shows only as an empty result.
std::string without_alpha(int width, int height, guint32 rgba, const char* format)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, rgba);
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, nullptr);
    std::string bytes(buffer ? buffer : "", size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// Writes the lowest byte first, whatever the machine's own order: 0x1234 with width 2 gives 34 12.
// The width may be at most 4, the bytes in a uint32_t.
void put_le(std::string& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Images are square here: the one size serves as width and height.
struct IconImage {
    int size;
    std::string bytes; // a PNG file, or the bitmap of a saved ICO
};

// Builds an ICO by hand so that PNG and bitmap images can be mixed: a 6-byte header, a 16-byte
// entry per image, then the image data in the same order as the entries.
std::string ico_file(const std::vector<IconImage>& images)
{
    std::string out;
    put_le(out, 0, 2);
    put_le(out, 1, 2);
    put_le(out, images.size(), 2);
    // Where the first image's data begins, just after the directory. With two images that is 6 +
    // 32 = 38; if the first holds 1000 bytes, the second begins at 1038.
    uint32_t offset = 6 + 16 * images.size();
    for (const IconImage& image : images) {
        // Width, then height, in one byte each. 256 does not fit, and the format writes it as 0.
        out += static_cast<char>(image.size == 256 ? 0 : image.size);
        out += static_cast<char>(image.size == 256 ? 0 : image.size);
        put_le(out, 0, 2); // colours, reserved
        put_le(out, 1, 2); // planes
        put_le(out, 32, 2); // bits
        put_le(out, image.bytes.size(), 4);
        put_le(out, offset, 4);
        offset += image.bytes.size();
    }
    // Must follow the order of the entries, since their offsets were added up in that order.
    for (const IconImage& image : images)
        out += image.bytes;
    return out;
}

// The bitmap image inside a one-image ICO file.
std::string bitmap_of(const std::string& ico)
{
    // Through unsigned char first, or a byte of 0x80 and above could turn negative and spoil the
    // sum.
    auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(ico[i])); };
    // The entry starts at byte 6; its size field is 8 bytes in, at 14, and its offset field 12
    // bytes in, at 18.
    uint32_t size = at(14) | at(15) << 8 | at(16) << 16 | at(17) << 24;
    uint32_t offset = at(18) | at(19) << 8 | at(20) << 16 | at(21) << 24;
    return ico.substr(offset, size);
}

// The red channel of the picture's first pixel.
int red_of(const Glib::RefPtr<Gdk::Pixbuf>& picture) { return picture->get_pixels()[0]; }

TEST(PictureDecode, FaviconsOfEveryUsualKindShow)
{
    // The length is given because the data holds zero bytes. The literal is split before the D,
    // which would otherwise be read as another digit of the hex escape.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                          "!\xf9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                          "D\x01\x00;",
        43);
    // Each image has a red value of its own, so the decoded pixel tells which one was picked.
    const std::string bitmap16 = bitmap_of(saved(16, 16, 0x10ff10ff, "ico"));
    const std::string bitmap32 = bitmap_of(saved(32, 32, 0x20ff20ff, "ico"));
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        int red; // of the image that shows; -1: not checked
    };
    // In the mixed files the larger image must win, whatever its kind or place: PNG 48 over bitmap
    // 16 gives 0x70, bitmap 32 over PNG 16 gives 0x20. JPEG is lossy, so its colour is not
    // checked.
    const Case cases[] = {
        { "PNG", saved(32, 32, 0xc00000ff, "png"), 32, 32, 0xc0 },
        { "JPEG", without_alpha(20, 10, 0xff0000ff, "jpeg"), 20, 10, -1 },
        { "GIF", gif, 1, 1, 0xff },
        { "SVG",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="20">)"
            R"(<rect width="24" height="20" fill="#3366cc"/></svg>)",
            24, 20, 0x33 },
        { "ICO of a bitmap", saved(16, 16, 0x40ff40ff, "ico"), 16, 16, 0x40 },
        { "ICO of a PNG", ico_file({ { 32, saved(32, 32, 0x50ff50ff, "png") } }), 32, 32, 0x50 },
        { "ICO of a PNG 256 wide", ico_file({ { 256, saved(256, 256, 0x60ff60ff, "png") } }), 256, 256,
            0x60 },
        { "ICO, bitmap 16 and PNG 48",
            ico_file({ { 16, bitmap16 }, { 48, saved(48, 48, 0x70ff70ff, "png") } }), 48, 48, 0x70 },
        { "ICO, bitmap 32 and PNG 16",
            ico_file({ { 32, bitmap32 }, { 16, saved(16, 16, 0x80ff80ff, "png") } }), 32, 32, 0x20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = pixbuf_from_bytes(c.bytes);
        EXPECT_TRUE(picture);
        // Skips the checks that need a picture but lets the remaining rows run.
        if (!picture)
            continue;
        EXPECT_EQ(picture->get_width(), c.width);
        EXPECT_EQ(picture->get_height(), c.height);
        if (c.red >= 0) {
            // Allows for rounding in the decoders.
            EXPECT_NEAR(red_of(picture), c.red, 2);
        }
    }
}

TEST(PictureDecode, BytesThatAreNoPictureGiveNone)
{
    // The directory takes 6 + 16 = 22 bytes, so the cut at 40 leaves 18 bytes of the PNG: a proper
    // start with no end.
    std::string pointing_outside = ico_file({ { 16, saved(16, 16, 0x101010ff, "png") } });
    pointing_outside.resize(40); // the directory promises more than the file holds
    const std::string cases[] = {
        "<html><body>404 not found</body></html>",
        std::string("\0\0\1\0", 4),
        pointing_outside,
        ico_file({ { 16, "\x89PNG\r\n\x1a\n but broken" } }),
    };
    // The cases have no names, so a failure is told by its length in bytes.
    for (const std::string& bytes : cases)
        EXPECT_FALSE(pixbuf_from_bytes(bytes)) << bytes.size() << " bytes";
}

} // namespace
} // namespace zeph::gtk
