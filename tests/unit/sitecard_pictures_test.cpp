// The built-in pictures of the site card and the review window, decoded as the toolkit shows
// them: their sizes, the header colours, and a mask that cuts the card where the card ends.

#include "platform/resources.h"
#include "siteinfo/site_card_window.h"

#include "support/pictures.h"
#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

using Picture = test::DecodedPicture;
using test::Rgb;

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
    EXPECT_EQ(green.rgb_at(200, 40), (Rgb { 0x00, 0xA6, 0x53 }));
    EXPECT_EQ(blue.rgb_at(200, 40), (Rgb { 0x00, 0x99, 0xE3 }));
    EXPECT_EQ(green.rgb_at(200, 200), (Rgb { 255, 255, 255 }));
    EXPECT_EQ(blue.rgb_at(200, 200), green.rgb_at(200, 200));
    EXPECT_NE(mask.rgb_at(24, 3), black);
    for (auto [x, y] : { std::pair { 0, 0 }, { 387, 0 }, { 0, 284 }, { 387, 284 }, { 5, 4 }, { 60, 2 } })
        EXPECT_EQ(mask.rgb_at(x, y), black) << x << "," << y;
    // The mask keeps every pixel the cards draw as theirs: the border and all inside it.
    for (int y = 0; y < 285; ++y) {
        for (int x = 0; x < 388; ++x) {
            bool kept = !(mask.rgb_at(x, y) == black);
            bool drawn = !(green.rgb_at(x, y) == black);
            ASSERT_EQ(kept, drawn) << x << "," << y;
        }
    }
}

} // namespace
} // namespace zeph::siteinfo
