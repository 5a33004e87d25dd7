// The built-in pictures of the site card and the review window, decoded as the toolkit shows
// them: their sizes, the header colours, and a mask that cuts the card where the card ends.

#include "platform/resources.h"
#include "siteinfo/site_card_window.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

class Picture {
public:
    explicit Picture(const std::string& bytes)
    {
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
        if (gdk_pixbuf_loader_write(
                loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr)
            && gdk_pixbuf_loader_close(loader, nullptr)) {
            m_pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
            g_object_ref(m_pixbuf);
        } else {
            gdk_pixbuf_loader_close(loader, nullptr);
        }
        g_object_unref(loader);
    }
    ~Picture()
    {
        if (m_pixbuf)
            g_object_unref(m_pixbuf);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return m_pixbuf != nullptr; }
    int width() const { return gdk_pixbuf_get_width(m_pixbuf); }
    int height() const { return gdk_pixbuf_get_height(m_pixbuf); }
    Rgb at(int x, int y) const
    {
        const guchar* p = gdk_pixbuf_read_pixels(m_pixbuf) + y * gdk_pixbuf_get_rowstride(m_pixbuf)
            + x * gdk_pixbuf_get_n_channels(m_pixbuf);
        return { p[0], p[1], p[2] };
    }

private:
    GdkPixbuf* m_pixbuf = nullptr;
};

TEST(SiteCardPictures, HaveTheirDesignSizes)
{
    struct Case {
        const char* path;
        int width;
        int height;
    };
    const Case cases[] = {
        { green_card_path, 388, 285 },
        { blue_card_path, 388, 285 },
        { card_mask_path, 388, 285 },
        { green_padlock_path, 12, 16 },
        { grey_padlock_path, 12, 16 },
        { check_disc_path, 16, 16 },
        { "sitecard/rosette.png", 40, 40 },
        { "sitecard/card64.png", 64, 64 },
        { "feedback/review_banner.png", 502, 71 },
        { "feedback/star_gold.png", 18, 18 },
        { "feedback/star_grey.png", 18, 18 },
    };
    for (const Case& c : cases) {
        Picture picture(resource_bytes(c.path));
        ASSERT_TRUE(picture.loaded()) << c.path;
        EXPECT_EQ(picture.width(), c.width) << c.path;
        EXPECT_EQ(picture.height(), c.height) << c.path;
    }
    EXPECT_NE(resource_bytes(green_padlock_path), resource_bytes(grey_padlock_path));
    EXPECT_NE(resource_bytes("feedback/star_gold.png"), resource_bytes("feedback/star_grey.png"));
}

TEST(SiteCardPictures, CardsDifferOnlyInTheirHeaderBand)
{
    Picture green(resource_bytes(green_card_path));
    Picture blue(resource_bytes(blue_card_path));
    Picture mask(resource_bytes(card_mask_path));
    ASSERT_TRUE(green.loaded() && blue.loaded() && mask.loaded());
    constexpr Rgb black { 0, 0, 0 };
    // Inside the band, below it, in the notch, and outside the card at its corners.
    EXPECT_EQ(green.at(200, 40), (Rgb { 0x00, 0xA6, 0x53 }));
    EXPECT_EQ(blue.at(200, 40), (Rgb { 0x00, 0x99, 0xE3 }));
    EXPECT_EQ(green.at(200, 200), (Rgb { 255, 255, 255 }));
    EXPECT_EQ(blue.at(200, 200), green.at(200, 200));
    EXPECT_NE(mask.at(24, 3), black);
    for (auto [x, y] : { std::pair { 0, 0 }, { 387, 0 }, { 0, 284 }, { 387, 284 }, { 5, 4 }, { 60, 2 } })
        EXPECT_EQ(mask.at(x, y), black) << x << "," << y;
    // The mask keeps every pixel the cards draw as theirs: the border and all inside it.
    for (int y = 0; y < 285; ++y) {
        for (int x = 0; x < 388; ++x) {
            bool kept = !(mask.at(x, y) == black);
            bool drawn = !(green.at(x, y) == black);
            ASSERT_EQ(kept, drawn) << x << "," << y;
        }
    }
}

} // namespace
} // namespace zeph::siteinfo
