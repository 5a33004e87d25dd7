// Checks over the data of the nameplate table: its counts, its conventions and its order.

#include "platform/codec.h"
#include "siteinfo/host_match.h"
#include "siteinfo/nameplate_table.h"
#include "siteinfo/placement.h"
#include "table_rules.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeph::siteinfo {
namespace {

// An empty name and a single space both count as blank here; the test on blank names tells them
// apart.
bool is_blank(std::string_view name) { return name.empty() || name == " "; }

using table_rules::claims;
using table_rules::host_for;
using table_rules::strip_scheme_and_slash;

// The parameter is a plain function pointer, so only lambdas without captures can be passed.
int count_if_row(bool (*predicate)(const NameplateRow&))
{
    auto table = nameplate_table();
    return static_cast<int>(std::count_if(table.begin(), table.end(), predicate));
}

// The four groups add up to 230 + 1 + 64 + 5 = 300; the two institution rows, checked in the next
// test, make it 302. Adding a row means changing the total and its group.
TEST(NameplateTable, HoldsThreeHundredAndTwoRowsByBadge)
{
    EXPECT_EQ(nameplate_table().size(), 302u);
    EXPECT_EQ(
        count_if_row([](const NameplateRow& r) { return r.badge == Badge::Certified && !is_blank(r.name); }),
        230);
    EXPECT_EQ(
        count_if_row([](const NameplateRow& r) { return r.badge == Badge::Certified && is_blank(r.name); }),
        1);
    EXPECT_EQ(
        count_if_row([](const NameplateRow& r) { return r.badge == Badge::Globe && is_blank(r.name); }), 64);
    EXPECT_EQ(
        count_if_row([](const NameplateRow& r) { return r.badge == Badge::Globe && !is_blank(r.name); }), 5);
    EXPECT_EQ(count_if_row([](const NameplateRow& r) { return r.badge == Badge::None; }), 0);
}

TEST(NameplateTable, InstitutionRowsCoverGovernmentAndEducationDomains)
{
    // The rows are collected in table order, so the comparison below fixes their order as well as
    // their number and names.
    std::vector<std::pair<std::string_view, std::string_view>> institutions;
    for (const NameplateRow& row : nameplate_table()) {
        if (row.badge != Badge::Institution)
            continue;
        institutions.emplace_back(row.fragment, row.name);
        EXPECT_EQ(row.width, 80) << row.fragment;
    }
    using Pair = std::pair<std::string_view, std::string_view>;
    EXPECT_EQ(institutions, (std::vector<Pair> { { ".gov.cn", "党政机关" }, { ".edu.cn", "高等院校" } }));
}

TEST(NameplateTable, FragmentsAreLowerCaseHostTexts)
{
    int leading_dot = 0, with_scheme = 0, with_slash = 0, bare_word = 0;
    for (const NameplateRow& row : nameplate_table()) {
        std::string_view f = row.fragment;
        // The limits apply to the fragment as written, including a scheme or a closing slash.
        EXPECT_GE(f.size(), 5u) << f;
        EXPECT_LE(f.size(), 17u) << f;
        EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':'
                || c == '/';
        })) << f;
        // Once one scheme and one closing slash are removed, no colon or slash may remain. This
        // rules out ports and paths such as "a.cn:80" or "a.cn/x", although the character check
        // above lets them pass.
        std::string_view host = strip_scheme_and_slash(f);
        EXPECT_EQ(host.find_first_of(":/"), std::string_view::npos) << f;
        EXPECT_FALSE(host.ends_with(".")) << f;
        EXPECT_EQ(host.find(".."), std::string_view::npos) << f;
        // Each condition adds 0 or 1, and a row can count under several of them.
        leading_dot += f.starts_with(".");
        with_scheme += f.starts_with("http://");
        with_slash += f.ends_with("/");
        bare_word += f.find('.') == std::string_view::npos;
    }
    EXPECT_EQ(leading_dot, 138);
    EXPECT_EQ(with_scheme, 1);
    EXPECT_EQ(with_slash, 1);
    EXPECT_EQ(bare_word, 1);
}

TEST(NameplateTable, FragmentsAreUnique)
{
    std::map<std::string_view, int> seen;
    // A missing key starts at 0, so the first sighting gives 1 and a repeated fragment gives 2 and
    // is named in the failure.
    for (const NameplateRow& row : nameplate_table())
        EXPECT_EQ(++seen[row.fragment], 1) << row.fragment;
}

TEST(NameplateTable, FaviconsArePlainHttpFaviconIco)
{
    for (const NameplateRow& row : nameplate_table()) {
        std::string_view favicon = row.favicon;
        ASSERT_TRUE(favicon.starts_with("http://")) << favicon;
        ASSERT_TRUE(favicon.ends_with("/favicon.ico")) << favicon;
        std::string_view host = favicon.substr(7, favicon.size() - 7 - 12);
        EXPECT_FALSE(host.empty()) << favicon;
        EXPECT_NE(host.find('.'), std::string_view::npos) << favicon;
        EXPECT_TRUE(std::all_of(host.begin(), host.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        })) << favicon;
    }
}

TEST(NameplateTable, BlankNamesAreASpaceSaveTwoEmpty)
{
    // The 2 and 63 together are the 65 blank rows of the badge counts, 64 with a globe and 1
    // certified.
    EXPECT_EQ(count_if_row([](const NameplateRow& r) { return r.name.empty(); }), 2);
    EXPECT_EQ(count_if_row([](const NameplateRow& r) { return r.name == " "; }), 63);
    for (const NameplateRow& row : nameplate_table()) {
        EXPECT_EQ(row.name.find("  "), std::string_view::npos) << row.fragment;
        // A name that is just one space would fail the two checks below, so blank names are left
        // out.
        if (!is_blank(row.name)) {
            EXPECT_FALSE(row.name.starts_with(" ")) << row.fragment;
            EXPECT_FALSE(row.name.ends_with(" ")) << row.fragment;
        }
    }
}

// For example "百 度" has 3 + 1 + 3 = 7 bytes in UTF-8 and 2 + 1 + 2 = 5 in GB18030. The size is
// tested first, so name[3] is read only when it exists.
TEST(NameplateTable, TwoCharacterNamesHaveOneSpaceBetween)
{
    int spaced = 0;
    for (const NameplateRow& row : nameplate_table()) {
        std::string name(row.name);
        // Two Chinese characters are three UTF-8 bytes each; GB18030 counts two each.
        bool two_characters_spaced = name.size() == 7 && name[3] == ' ' && gb18030_length(name) == 5;
        spaced += two_characters_spaced;
        // The reverse also holds: a caption of five GB18030 bytes must have this form, so a name
        // of five Latin letters would fail.
        if (gb18030_length(name) == 5) {
            EXPECT_TRUE(two_characters_spaced) << row.fragment << " " << name;
        }
        // The same name without its space, "百度", has 6 and 4 bytes and is not allowed.
        bool two_characters_unspaced = name.size() == 6 && gb18030_length(name) == 4;
        EXPECT_FALSE(two_characters_unspaced) << row.fragment << " " << name;
    }
    EXPECT_EQ(spaced, 15);
}

// The rows listed here add up to 302, the whole table. Both maps are compared in full, so a new
// pair of length and width fails just as a wrong count does.
TEST(NameplateTable, WidthsFollowTheCaptionLengthDistribution)
{
    // (caption length in GB18030 bytes, 0 for blank; width) -> rows.
    const std::map<std::pair<int, int>, int> expected = {
        { { 0, 34 }, 62 },
        { { 0, 80 }, 2 },
        { { 0, 60 }, 1 },
        { { 3, 60 }, 1 },
        { { 5, 60 }, 15 },
        { { 6, 70 }, 93 },
        { { 6, 85 }, 1 },
        { { 6, 100 }, 1 },
        { { 7, 70 }, 5 },
        { { 7, 75 }, 2 },
        { { 8, 80 }, 75 },
        { { 9, 85 }, 5 },
        { { 9, 90 }, 1 },
        { { 9, 100 }, 1 },
        { { 10, 90 }, 16 },
        { { 10, 100 }, 3 },
        { { 10, 85 }, 1 },
        { { 10, 95 }, 1 },
        { { 11, 100 }, 3 },
        { { 12, 100 }, 4 },
        { { 12, 110 }, 4 },
        { { 12, 105 }, 1 },
        { { 13, 110 }, 1 },
        { { 13, 120 }, 1 },
        { { 14, 115 }, 1 },
        { { 20, 150 }, 1 },
    };
    std::map<std::pair<int, int>, int> actual;
    for (const NameplateRow& row : nameplate_table()) {
        // A single space would measure 1; it is folded into 0 together with the empty name.
        int length = is_blank(row.name) ? 0 : static_cast<int>(gb18030_length(row.name));
        ++actual[{ length, row.width }];
    }
    EXPECT_EQ(actual, expected);
}

TEST(NameplateTable, EveryWidthHasAnAddressBarPlace)
{
    // The place is looked up by width and may be absent, so a row with a new width also needs a
    // place for the address bar.
    for (const NameplateRow& row : nameplate_table())
        EXPECT_TRUE(address_bar_left(row.width).has_value()) << row.fragment << " width " << row.width;
}

TEST(NameplateTable, PortalFamilyIsOneBlockClosedByItsDomain)
{
    auto table = nameplate_table();
    std::vector<size_t> family;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == "腾讯网")
            family.push_back(i);
    }
    // This stops the test before front() and back() are used on an empty list.
    ASSERT_EQ(family.size(), 18u);
    // Eighteen rising indices that span 17 leave no gap, for example 10 to 27.
    EXPECT_EQ(family.back() - family.front(), 17u) << "the family rows are not contiguous";
    // The last row holds the general domain. The first match wins, so placed earlier it would take
    // the hosts of its own subdomains.
    std::string domain = host_for(table[family.back()].fragment);
    for (size_t i : family) {
        EXPECT_EQ(table[i].badge, Badge::Certified) << table[i].fragment;
        if (i == family.back())
            continue;
        std::string host = host_for(table[i].fragment);
        // The dot in front demands a whole label: "notx.com" ends with "x.com" but is not under
        // it.
        EXPECT_TRUE(host.ends_with("." + domain)) << host << " is not under " << domain;
    }
}

TEST(NameplateTable, SearchSiteNetworkDiskComesFirstAndItsGeneralRowFourth)
{
    auto table = nameplate_table();
    ASSERT_GE(table.size(), 4u);
    EXPECT_EQ(table[3].name, "百 度");
    std::string disk = host_for(table[0].fragment);
    // The general row also covers the disk's host, so the disk gets its own name only because its
    // row stands earlier.
    EXPECT_TRUE(claims(table[3].fragment, disk)) << "the general row does not cover " << disk;
    EXPECT_NE(table[0].name, table[3].name);
}

TEST(NameplateTable, NoRowIsShadowedByAnEarlierRow)
{
    // Each row is tried against all rows before it, 302 × 301 / 2 = 45,451 pairs, by the plain
    // suffix rule and not by the program's matcher.
    table_rules::expect_no_row_shadowed(nameplate_table());
}

TEST(NameplateTable, EveryRowIsWhatTheMatcherFindsForItsHost)
{
    auto table = nameplate_table();
    for (size_t i = 0; i < table.size(); ++i) {
        // A brand word is no host; its row's own site is where its favicon lives.
        bool brand_word = table[i].fragment.find('.') == std::string_view::npos;
        std::string host = brand_word ? std::string(home_host(table[i])) : host_for(table[i].fragment);
        std::string address = "http://" + host + "/";
        // Pointers are compared, so the matcher must return this very row of the table; another
        // row with equal content would not do.
        EXPECT_EQ(find_nameplate_row(address), &table[i]) << address;
    }
}

// The rule the order check relies on, so that a fault in it cannot hide a shadowed row.
struct ShadowCase {
    std::string_view fragment, host;
    bool claimed;
    // GoogleTest finds this function by argument-dependent lookup and uses it to describe a
    // failing case; otherwise it would print the struct's raw bytes.
    friend void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.fragment << " on " << c.host; }
};

// In "notbaidu.com" the suffix fits, but the character before it is "t" and not a dot, so the row
// does not claim it. A leading dot demands a longer host, which excludes "baidu.com" itself. A
// bare word must be a whole label: ".hao1234.com." does not contain ".hao123.".
const ShadowCase shadow_cases[] = {
    { "baidu.com", "pan.baidu.com", true },
    { "baidu.com", "baidu.com", true },
    { "baidu.com", "notbaidu.com", false },
    { ".baidu.com", "baidu.com", false },
    { ".baidu.com", "www.baidu.com", true },
    { "hao123", "www.hao123.com", true },
    { "hao123", "hao1234.com", false },
    { "www.qq.com/", "www.qq.com", true },
    { "http://4399.com", "www.4399.com", true },
};

class ShadowRule : public testing::TestWithParam<ShadowCase> { };

TEST_P(ShadowRule, ReadsFragmentsByLabels)
{
    EXPECT_EQ(claims(GetParam().fragment, GetParam().host), GetParam().claimed);
}

INSTANTIATE_TEST_SUITE_P(NameplateTable, ShadowRule, testing::ValuesIn(shadow_cases),
    [](const testing::TestParamInfo<ShadowCase>& info) {
        // GoogleTest requires unique test names made of letters, digits and underscores. These
        // texts contain dots, spaces and slashes, so they go through case_name together with their
        // index.
        return test::case_name(
            std::string(info.param.fragment) + " on " + std::string(info.param.host), info.index);
    });

} // namespace
} // namespace zeph::siteinfo
