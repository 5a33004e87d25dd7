// Checks over the data of the site-card table: its counts, its conventions and its order.

#include "platform/codec.h"
#include "siteinfo/host_match.h"
#include "siteinfo/site_card_table.h"
#include "table_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace zeph::siteinfo {
namespace {

using table_rules::claims;
using table_rules::host_for;

TEST(SiteCardTable, HoldsSixtyFiveRowsByLevel)
{
    std::map<std::string_view, int> levels;
    for (const SiteCardRow& row : site_card_table())
        ++levels[row.level];
    EXPECT_EQ(site_card_table().size(), 65u);
    const std::map<std::string_view, int> expected = {
        { "", 51 },
        { enterprise_level, 7 },
        { personal_level, 6 },
        { unfiled_level, 1 },
    };
    EXPECT_EQ(levels, expected);
}

TEST(SiteCardTable, FragmentsAreLowerCaseHostTextsAndDomainsFollowThem)
{
    std::map<std::string_view, int> seen;
    for (const SiteCardRow& row : site_card_table()) {
        std::string_view f = row.fragment;
        EXPECT_GE(f.size(), 6u) << f;
        EXPECT_LE(f.size(), 15u) << f;
        EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        })) << f;
        EXPECT_NE(f.find('.', 1), std::string_view::npos) << f;
        EXPECT_EQ(row.domain, f.starts_with(".") ? f.substr(1) : f);
        EXPECT_EQ(++seen[f], 1) << f << " is listed twice";
    }
}

TEST(SiteCardTable, BrandsAreSpacedLikeNameplatesAndFitTheirButton)
{
    for (const SiteCardRow& row : site_card_table()) {
        std::string brand(row.brand);
        EXPECT_FALSE(brand.empty()) << row.fragment;
        EXPECT_GE(row.brand_width, 30) << row.fragment;
        EXPECT_LE(row.brand_width, 110) << row.fragment;
        bool two_characters_unspaced = brand.size() == 6 && gb18030_length(brand) == 4;
        EXPECT_FALSE(two_characters_unspaced) << row.fragment << " " << brand;
        if (brand.find(' ') != std::string::npos) {
            EXPECT_EQ(brand.size(), 7u) << row.fragment << " " << brand;
            EXPECT_EQ(gb18030_length(brand), 5u) << row.fragment << " " << brand;
        }
    }
}

TEST(SiteCardTable, FilingsAreIcpNumbersOrSayNoneWasFound)
{
    // 京ICP证030173号, 沪ICP备13002172号-3, 粤B2-20090059, 京ICP证000007 and the like.
    const std::regex number(
        "^(京|沪|津|渝|冀|晋|蒙|辽|吉|黑|苏|浙|皖|闽|赣|鲁|豫|鄂|湘|粤|桂|琼|川|贵|云|藏|陕|甘|青|宁|新)"
        "(ICP备[0-9]{8}号(-[0-9]+)?|ICP证[0-9]{6}(号)?|[AB]2-[0-9]{8}(号)?(-[0-9]+)?)$");
    int filed = 0;
    for (const SiteCardRow& row : site_card_table()) {
        std::string filing(row.filing);
        if (row.filing == unknown_filing)
            continue;
        ++filed;
        EXPECT_TRUE(std::regex_match(filing, number)) << row.fragment << " " << filing;
    }
    EXPECT_GT(filed, 0);
}

TEST(SiteCardTable, UnfiledSitesShowNoFilingAndOrganisersAreNeverBlank)
{
    for (const SiteCardRow& row : site_card_table()) {
        EXPECT_FALSE(row.organiser.empty()) << row.fragment;
        EXPECT_EQ(row.organiser.find_first_of(" \t"), std::string_view::npos) << row.fragment;
        if (row.level == unfiled_level) {
            EXPECT_EQ(row.filing, unknown_filing) << row.fragment;
            EXPECT_EQ(row.organiser, unknown_organiser) << row.fragment;
        }
    }
}

TEST(SiteCardTable, NoRowIsShadowedByAnEarlierRow) { table_rules::expect_no_row_shadowed(site_card_table()); }

TEST(SiteCardTable, EveryRowIsTheFirstTheMatcherAcceptsForItsHost)
{
    auto table = site_card_table();
    for (size_t i = 0; i < table.size(); ++i) {
        std::optional<AddressHost> host = address_host("https://" + host_for(table[i].fragment) + "/");
        ASSERT_TRUE(host) << table[i].fragment;
        auto first = std::find_if(table.begin(), table.end(),
            [&](const SiteCardRow& row) { return fragment_matches_host(row.fragment, *host); });
        EXPECT_EQ(first - table.begin(), static_cast<std::ptrdiff_t>(i)) << host->host;
    }
}

} // namespace
} // namespace zeph::siteinfo
