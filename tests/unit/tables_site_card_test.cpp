// Checks over the data of the site-card table: its counts, its conventions and its order.

#include "platform/codec.h"
#include "siteinfo/host_match.h"
#include "siteinfo/site_card_table.h"
#include "table_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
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

// Reads a filing number from the front: each step takes what it names or fails. (Not std::regex:
// GCC 12 warns inside <regex> when sanitizers and optimisation meet.)
class FilingReader {
public:
    explicit FilingReader(std::string_view text)
        : m_rest(text)
    {
    }
    bool take(std::string_view word)
    {
        return m_rest.starts_with(word) && (m_rest.remove_prefix(word.size()), true);
    }
    bool take_one_of(std::initializer_list<std::string_view> words)
    {
        return std::any_of(words.begin(), words.end(), [this](std::string_view word) { return take(word); });
    }
    // Exactly `count` digits, or at least one when `count` is 0.
    bool take_digits(size_t count)
    {
        size_t n = 0;
        while (n < m_rest.size() && m_rest[n] >= '0' && m_rest[n] <= '9')
            ++n;
        if (count ? n != count : n == 0)
            return false;
        m_rest.remove_prefix(n);
        return true;
    }
    bool take_optional_suffix() { return !take("-") || take_digits(0); }
    bool done() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

bool is_filing_number(std::string_view text)
{
    FilingReader r(text);
    if (!r.take_one_of(
            { "京", "沪", "津", "渝", "冀", "晋", "蒙", "辽", "吉", "黑", "苏", "浙", "皖", "闽", "赣", "鲁",
                "豫", "鄂", "湘", "粤", "桂", "琼", "川", "贵", "云", "藏", "陕", "甘", "青", "宁", "新" }))
        return false;
    if (r.take("ICP备"))
        return r.take_digits(8) && r.take("号") && r.take_optional_suffix() && r.done();
    if (r.take("ICP证"))
        return r.take_digits(6) && (r.take("号"), r.done());
    if (r.take_one_of({ "A2-", "B2-" }))
        return r.take_digits(8) && (r.take("号"), r.take_optional_suffix()) && r.done();
    return false;
}

TEST(SiteCardTable, FilingNumbersAreReadWhole)
{
    for (const char* good : { "京ICP证030173号", "京ICP证000007", "沪ICP备13002172号-3", "粤B2-20090059",
             "粤B2-20090059号-1", "浙ICP备12345678号" })
        EXPECT_TRUE(is_filing_number(good)) << good;
    for (const char* bad :
        { "", "京", "港ICP备13002172号", "沪ICP备1300217号", "沪ICP备13002172", "沪ICP备13002172号-",
            "京ICP证0301733号", "粤C2-20090059", "粤B2-2009005", "京ICP证030173号 ", "沪ICP备13002172号-3x" })
        EXPECT_FALSE(is_filing_number(bad)) << bad;
}

TEST(SiteCardTable, FilingsAreIcpNumbersOrSayNoneWasFound)
{
    // 京ICP证030173号, 沪ICP备13002172号-3, 粤B2-20090059, 京ICP证000007 and the like.
    int filed = 0;
    for (const SiteCardRow& row : site_card_table()) {
        if (row.filing == unknown_filing)
            continue;
        ++filed;
        EXPECT_TRUE(is_filing_number(row.filing)) << row.fragment << " " << row.filing;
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
