// The built-in pictures of the nameplate and the security centre: the forms and looks the
// program relies on, decoded as the toolkit would show them.

#include "platform/resources.h"
#include "siteinfo/badges.h"
#include "siteinfo/security_centre.h"

#include "support/pictures.h"
#include <gtest/gtest.h>

#include <memory>

namespace zeph::siteinfo {
namespace {

using test::DecodedPicture;
using test::Rgba;
using Picture = DecodedPicture;

// Green has to lead both other channels by more than 60, which lets shades through but keeps white
// and grey out: 0, 170, 85 passes, while 255, 255, 255 fails.
bool greenish(Rgba c) { return c.g > 120 && c.g > c.r + 60 && c.g > c.b + 60; }
bool white(Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool gold(Rgba c) { return c.r > 200 && c.g > 160 && c.b < 100; }
// The red ranges of gold, dark gold and brown do not overlap (above 200, between 140 and 200,
// between 70 and 140), so no pixel counts as two of them.
bool dark_gold(Rgba c) { return c.r > 140 && c.r < 200 && c.g > 100 && c.g < c.r && c.b < 60; }
bool brown(Rgba c) { return c.r < 140 && c.r > c.g && c.g > c.b && c.r > 70; }

// Takes a plain function pointer, so the colour tests above can be passed by name. A picture
// without pixels counts 0.
int count(const Picture& picture, bool (*wanted)(Rgba))
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += wanted(picture.at(x, y)) ? 1 : 0;
    return n;
}

TEST(SiteinfoPictures, CertifiedBadgeIsAGreenSquareWithAWhiteGlyph)
{
    std::string bytes = resource_bytes(certified_badge_path);
    // The form is checked on the encoded bytes, since the decoded picture no longer tells which
    // format it came from.
    ASSERT_TRUE(bytes.starts_with("\x89PNG"));
    Picture badge(bytes);
    ASSERT_TRUE(badge.loaded());
    EXPECT_EQ(badge.width(), 15);
    EXPECT_EQ(badge.height(), 15);
    // Opposite corners, the last index being 14 of 15: the green runs right to the edges, with no
    // rounded or clear corners.
    EXPECT_TRUE(greenish(badge.at(0, 0)));
    EXPECT_TRUE(greenish(badge.at(14, 14)));
    EXPECT_GT(count(badge, white), 15); // the strokes of 证
    // Both counts are loose lower bounds out of 225 pixels, leaving room for blended pixels at the
    // strokes' edges that are neither white nor green.
    EXPECT_GT(count(badge, greenish), 100);
}

TEST(SiteinfoPictures, InstitutionBadgeIsGoldWithADarkerBorderAndABrownGlyph)
{
    std::string bytes = resource_bytes(institution_badge_path);
    ASSERT_TRUE(bytes.starts_with("\x89PNG"));
    Picture badge(bytes);
    ASSERT_TRUE(badge.loaded());
    EXPECT_EQ(badge.width(), 15);
    EXPECT_EQ(badge.height(), 15);
    // The first point spells out std::pair because the bare braces after it give the compiler no
    // type to deduce.
    for (auto [x, y] : { std::pair { 0, 0 }, { 7, 0 }, { 14, 7 }, { 14, 14 }, { 0, 10 } })
        EXPECT_TRUE(dark_gold(badge.at(x, y))) << x << "," << y;
    // One step in from the corner the fill begins, so the border there is a single pixel wide.
    EXPECT_TRUE(gold(badge.at(1, 1)));
    EXPECT_GT(count(badge, brown), 15);
}

TEST(SiteinfoPictures, GlobeIconsAre32BitIconsWithAlpha)
{
    for (const char* path : { globe_icon_path, light_globe_path }) {
        std::string bytes = resource_bytes(path);
        // Directory and entry take 22 bytes, the bitmap header 40 and the pixels 1024, 1086 in
        // all. It is a lower bound, as a mask may follow, and it keeps the byte indexing below
        // within range.
        ASSERT_GE(bytes.size(), 22u + 40u + 16 * 16 * 4) << path;
        // Icon directory: type 1, one image of 16 x 16 at 32 bits per pixel.
        EXPECT_EQ(bytes.substr(0, 6), std::string("\0\0\1\0\1\0", 6)) << path;
        EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 16) << path;
        EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 16) << path;
        EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 32) << path;
        Picture icon(bytes);
        ASSERT_TRUE(icon.loaded()) << path;
        EXPECT_EQ(icon.width(), 16);
        EXPECT_EQ(icon.height(), 16);
        ASSERT_TRUE(icon.has_alpha());
        EXPECT_EQ(icon.at(0, 0).a, 0) << path << ": the corners are transparent";
        EXPECT_EQ(icon.at(7, 7).a, 255) << path << ": the axis crosses the equator";
        Rgba line = icon.at(7, 3);
        EXPECT_LT(std::abs(line.r - line.b), 20) << path << ": grey";
    }
}

TEST(SiteinfoPictures, BuiltLookGlobeIsLighterAndNoBadge)
{
    Picture globe(resource_bytes(globe_icon_path));
    Picture light(resource_bytes(light_globe_path));
    ASSERT_TRUE(globe.loaded() && light.loaded());
    // Both icons are opaque at this point, so the colours compare without any background showing
    // through.
    EXPECT_GT(light.at(7, 7).r, globe.at(7, 7).r + 50);
    std::string bytes = resource_bytes(light_globe_path);
    for (const char* badge : { certified_badge_path, institution_badge_path, globe_icon_path })
        EXPECT_NE(bytes, resource_bytes(badge)) << badge;
}

TEST(SiteinfoPictures, BannersArePlainInTheirColours)
{
    struct Case {
        const char* path;
        Rgba colour;
    };
    // PNG is lossless, so the colours are compared exactly, with no tolerance.
    for (const Case& c : { Case { safe_banner_path, { 0x00, 0xAA, 0x55, 255 } },
             Case { risk_banner_path, { 0x00, 0x88, 0xCA, 255 } } }) {
        std::string bytes = resource_bytes(c.path);
        ASSERT_TRUE(bytes.starts_with("\x89PNG")) << c.path;
        Picture banner(bytes);
        ASSERT_TRUE(banner.loaded()) << c.path;
        EXPECT_EQ(banner.width(), 800);
        EXPECT_EQ(banner.height(), 160);
        // First pixel, centre and last pixel of an 800 by 160 picture stand for the whole area.
        for (auto [x, y] : { std::pair { 0, 0 }, { 400, 80 }, { 799, 159 } }) {
            Rgba p = banner.at(x, y);
            EXPECT_EQ(p.r, c.colour.r) << c.path;
            EXPECT_EQ(p.g, c.colour.g) << c.path;
            EXPECT_EQ(p.b, c.colour.b) << c.path;
        }
    }
}

TEST(SiteinfoPictures, ReportIconsLoad)
{
    Picture shield(resource_bytes("siteinfo/shield_alert.png"));
    Picture question(resource_bytes("siteinfo/question.png"));
    ASSERT_TRUE(shield.loaded() && question.loaded());
    // 23 and 18 are also the sizes of the picture boxes that hold these icons in the security
    // centre.
    EXPECT_EQ(shield.width(), 23);
    EXPECT_EQ(question.width(), 18);
    Rgba red = shield.at(11, 2); // top of the outline
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 100);
    Rgba blue = question.at(2, 9); // left of the disc
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 100);
}

} // namespace
} // namespace zeph::siteinfo
