// Recognition of a site by the host of its address, on small tables made here.

#include "siteinfo/host_match.h"
#include "siteinfo/site_card_table.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zeph::siteinfo {
namespace {

struct MatchCase {
    const char* name;
    const char* fragment;
    const char* address;
    bool matches;
    friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }
};

const MatchCase match_cases[] = {
    // A dotted fragment: the host itself or a subdomain of it.
    { "the host itself", "www.baidu.com", "http://www.baidu.com/", true },
    { "https, port, path, query", "www.baidu.com", "https://www.baidu.com:8443/s?wd=x#top", true },
    { "subdomain of a dotted fragment", "baidu.com", "http://pan.baidu.com/", true },
    { "name only in the path", "www.baidu.com", "http://evil.example/www.baidu.com/", false },
    { "name only in the query", "www.baidu.com", "http://evil.example/?q=www.baidu.com", false },
    { "name only in the fragment part", "www.baidu.com", "http://evil.example/#www.baidu.com", false },
    { "look-alike host", "www.baidu.com", "http://www.baidu.com.evil.example/", false },
    { "look-alike label before", "baidu.com", "http://notbaidu.com/", false },
    { "user information is not the host", "www.baidu.com", "http://www.baidu.com@evil.example/", false },
    { "user information with a port", "www.baidu.com", "http://www.baidu.com:80@evil.example/", false },
    { "listed host after user information", "www.baidu.com", "http://someone@www.baidu.com/", true },
    { "backslash ends the host as in the engine", "www.baidu.com", "http://evil.example\\@www.baidu.com/",
        false },
    { "capital letters differ", "www.baidu.com", "http://WWW.BAIDU.COM/", false },
    { "capital scheme is still http", "www.baidu.com", "HTTP://www.baidu.com/", true },
    // A leading dot: at least one label of its own before it.
    { "leading dot with a subdomain", ".gov.cn", "http://www.beijing.gov.cn/", true },
    { "leading dot without a subdomain", ".qq.com", "http://qq.com/", false },
    { "leading dot, look-alike", ".qq.com", "http://www.qq.com.evil.example/", false },
    { "leading dot, label run together", ".qq.com", "http://evilqq.com/", false },
    // A trailing slash only marks the end of the host.
    { "trailing slash, host", "www.12306.cn/", "http://www.12306.cn/index/", true },
    { "trailing slash, no path at all", "www.12306.cn/", "http://www.12306.cn", true },
    { "trailing slash, look-alike", "www.12306.cn/", "http://www.12306.cn.evil.example/", false },
    { "a path in a fragment matches nothing", "www.12306.cn/mormhweb", "http://www.12306.cn/mormhweb",
        false },
    // A scheme in the fragment is required too.
    { "scheme and host", "http://www.sina.com.cn", "http://www.sina.com.cn/", true },
    { "other scheme", "http://www.sina.com.cn", "https://www.sina.com.cn/", false },
    { "scheme, name only in the query", "http://www.sina.com.cn",
        "http://evil.example/?http://www.sina.com.cn", false },
    // A bare word with no home host to read its domain from stands for nothing.
    { "bare word without a home host", "taobao", "http://www.taobao.com/", false },
    // Addresses without a host.
    { "about:blank", "blank", "about:blank", false },
    { "no scheme", "www.baidu.com", "www.baidu.com", false },
    { "empty", "www.baidu.com", "", false },
    { "a file", "tmp", "file:///tmp/www.baidu.com", false },
};

class FragmentAgainstHost : public testing::TestWithParam<MatchCase> { };

TEST_P(FragmentAgainstHost, Matches)
{
    const MatchCase& c = GetParam();
    std::optional<AddressHost> host = address_host(c.address);
    bool matches = host && fragment_matches_host(c.fragment, *host);
    EXPECT_EQ(matches, c.matches) << c.fragment << " in " << c.address;
}

INSTANTIATE_TEST_SUITE_P(HostMatch, FragmentAgainstHost, testing::ValuesIn(match_cases), test::CaseName());

// A brand word stands for its own domain, read from the row's home host, and nothing more:
// a host that merely holds the word as a label is someone else's.
struct BrandCase {
    const char* name;
    const char* home;
    const char* address;
    bool matches;
    friend void PrintTo(const BrandCase& c, std::ostream* os) { *os << c.name; }
};

const BrandCase brand_cases[] = {
    { "the home host", "www.hao123.com", "http://www.hao123.com/", true },
    { "the domain itself", "www.hao123.com", "https://hao123.com/", true },
    { "another subdomain", "www.hao123.com", "http://tuijian.hao123.com/x?y", true },
    { "the word as a label of another domain", "www.hao123.com", "http://hao123.evil.example/", false },
    { "the whole domain as labels of another", "www.hao123.com", "http://www.hao123.com.evil.example/",
        false },
    { "the domain before another suffix", "www.hao123.com", "http://hao123.com.cn/", false },
    { "the word as the last label", "www.hao123.com", "http://shop.hao123/", false },
    { "the word alone as a host", "www.hao123.com", "http://hao123/", false },
    { "the word inside a label", "www.hao123.com", "http://myhao123.com/", false },
    { "the word with a tail", "www.hao123.com", "http://hao1234.com/", false },
    { "the word in the path", "www.hao123.com", "http://evil.example/hao123.com", false },
    { "the home host in user information", "www.hao123.com", "http://www.hao123.com@evil.example/", false },
    { "capital letters differ", "www.hao123.com", "http://WWW.HAO123.COM/", false },
    { "a home host without the word", "www.example.com", "http://hao123.example.com/", false },
    { "a home host ending in the word", "www.hao123", "http://www.hao123/", false },
};

class BrandWord : public testing::TestWithParam<BrandCase> { };

TEST_P(BrandWord, MatchesItsOwnDomainOnly)
{
    const BrandCase& c = GetParam();
    std::optional<AddressHost> host = address_host(c.address);
    bool matches = host && fragment_matches_host("hao123", *host, c.home);
    EXPECT_EQ(matches, c.matches) << c.address;
}

INSTANTIATE_TEST_SUITE_P(HostMatch, BrandWord, testing::ValuesIn(brand_cases), test::CaseName());

TEST(HostMatch, RowDomainIsWhatTheRowStandsFor)
{
    struct Case {
        NameplateRow row;
        const char* domain;
    };
    const Case cases[] = {
        { { ".qq.com", "http://www.qq.com/favicon.ico", "", 34, Badge::Certified }, "qq.com" },
        { { "pan.baidu.com", "http://pan.baidu.com/favicon.ico", "", 34, Badge::Certified },
            "pan.baidu.com" },
        { { "hao123", "http://www.hao123.com/favicon.ico", "", 34, Badge::Certified }, "hao123.com" },
        { { "http://4399.com", "http://www.4399.com/favicon.ico", "", 34, Badge::Globe }, "4399.com" },
        { { "www.qq.com/", "http://www.qq.com/favicon.ico", "", 34, Badge::Certified }, "www.qq.com" },
        { { "hao123", "http://www.example.com/favicon.ico", "", 34, Badge::Certified }, "" },
        { { "www.12306.cn/otn", "http://www.12306.cn/favicon.ico", "", 34, Badge::Certified }, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row_domain(c.row), c.domain) << c.row.fragment << " / " << c.row.favicon;
        EXPECT_EQ(home_host(c.row), address_host(std::string(c.row.favicon))->host) << c.row.favicon;
    }
}

// Addresses that hold `name` without being a host under it.
std::vector<std::string> spoofs_of(const std::string& name)
{
    return {
        "http://" + name + ".evil.example/",
        "https://www." + name + ".evil.example/",
        "http://" + name + "-evil.example/",
        "http://" + name + "@evil.example/",
        "http://evil.example\\@" + name + "/",
        "http://evil.example/" + name,
        "http://evil.example/?u=" + name,
        "http://evil.example/#" + name,
    };
}

// The names a fragment spells out, read as plainly as possible: without scheme, trailing
// slash and leading dot, and a brand word both bare and with the usual suffix.
std::vector<std::string> names_in(std::string_view fragment)
{
    if (size_t separator = fragment.find("://"); separator != std::string_view::npos)
        fragment.remove_prefix(separator + 3);
    if (fragment.ends_with('/'))
        fragment.remove_suffix(1);
    if (fragment.starts_with('.'))
        fragment.remove_prefix(1);
    std::string name(fragment);
    if (name.find('.') == std::string::npos)
        return { name, name + ".com" };
    return { name };
}

TEST(HostMatch, NoListedRowClaimsAHostThatMerelyContainsIt)
{
    for (const NameplateRow& row : nameplate_table()) {
        for (const std::string& name : names_in(row.fragment)) {
            for (const std::string& address : spoofs_of(name)) {
                const NameplateRow* found = find_nameplate_row(address);
                EXPECT_EQ(found, nullptr) << address << " is claimed by " << found->fragment;
            }
        }
    }
    for (const SiteCardRow& row : site_card_table()) {
        for (const std::string& name : names_in(row.fragment)) {
            for (const std::string& address : spoofs_of(name)) {
                std::optional<AddressHost> host = address_host(address);
                ASSERT_TRUE(host) << address;
                for (const SiteCardRow& other : site_card_table())
                    EXPECT_FALSE(fragment_matches_host(other.fragment, *host))
                        << address << " is claimed by " << other.fragment;
            }
        }
    }
}

TEST(HostMatch, AddressHostReadsTheEngineWay)
{
    EXPECT_EQ(address_host("http://user:pw@www.baidu.com:8080/p?q")->host, "www.baidu.com");
    EXPECT_EQ(address_host("HTTPS://www.baidu.com/")->scheme, "https");
    EXPECT_EQ(address_host("http://WWW.Baidu.com/")->host, "WWW.Baidu.com"); // case kept
    EXPECT_EQ(address_host("http://evil.example\\@www.baidu.com/")->host, "evil.example");
    // A backslash after the query belongs to the query.
    EXPECT_EQ(address_host("http://www.baidu.com/?a\\@b")->host, "www.baidu.com");
    EXPECT_FALSE(address_host("about:blank"));
    EXPECT_FALSE(address_host("not an address"));
}

constexpr std::array<NameplateRow, 5> table = { {
    { "pan.baidu.com", "http://pan.baidu.com/favicon.ico", "百度网盘", 80, Badge::Certified },
    { ".edu.cn", "http://www.moe.gov.cn/favicon.ico", "高等院校", 80, Badge::Institution },
    { "baidu.com", "http://www.baidu.com/favicon.ico", "百 度", 60, Badge::Certified },
    { "www.baidu.com", "http://www.baidu.com/favicon.ico", "never chosen", 70, Badge::Globe },
    { "example.org", "http://example.org/favicon.ico", " ", 34, Badge::Globe },
} };

struct FirstRowCase {
    const char* name;
    const char* address;
    int row; // -1: none
    friend void PrintTo(const FirstRowCase& c, std::ostream* os) { *os << c.name; }
};

const FirstRowCase first_row_cases[] = {
    { "subdomain row before its parent", "http://pan.baidu.com/s/1", 0 },
    { "parent for another subdomain", "http://tieba.baidu.com/", 2 },
    { "an earlier parent hides a later subdomain row", "http://www.baidu.com/", 2 },
    { "leading dot", "http://www.pku.edu.cn/", 1 },
    { "leading dot needs a label of its own", "http://edu.cn/", -1 },
    { "unlisted", "http://www.example.com/", -1 },
    { "listed name in the query of an unlisted site", "http://www.example.com/?u=pan.baidu.com", -1 },
    { "last row", "http://www.example.org/", 4 },
};

class FirstMatchingRow : public testing::TestWithParam<FirstRowCase> { };

TEST_P(FirstMatchingRow, Wins)
{
    const FirstRowCase& c = GetParam();
    const NameplateRow* found = find_nameplate_row(c.address, table);
    const NameplateRow* expected = c.row < 0 ? nullptr : &table[static_cast<size_t>(c.row)];
    EXPECT_EQ(found, expected) << c.address;
}

INSTANTIATE_TEST_SUITE_P(HostMatch, FirstMatchingRow, testing::ValuesIn(first_row_cases), test::CaseName());

} // namespace
} // namespace zeph::siteinfo
