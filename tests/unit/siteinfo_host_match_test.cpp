// Recognition of a site by the host of its address, on small tables made here.

#include "siteinfo/host_match.h"

#include <gtest/gtest.h>

#include <array>

namespace zeph::siteinfo {
namespace {

    struct MatchCase {
        const char* name;
        const char* fragment;
        const char* address;
        bool matches;
    };

    TEST(HostMatch, FragmentAgainstHost)
    {
        const MatchCase cases[] = {
            // A dotted fragment: the host itself or a subdomain of it.
            { "the host itself", "www.baidu.com", "http://www.baidu.com/", true },
            { "https, port, path, query", "www.baidu.com", "https://www.baidu.com:8443/s?wd=x#top", true },
            { "subdomain of a dotted fragment", "baidu.com", "http://pan.baidu.com/", true },
            { "name only in the path", "www.baidu.com", "http://evil.example/www.baidu.com/", false },
            { "name only in the query", "www.baidu.com", "http://evil.example/?q=www.baidu.com", false },
            { "name only in the fragment part", "www.baidu.com", "http://evil.example/#www.baidu.com",
                false },
            { "look-alike host", "www.baidu.com", "http://www.baidu.com.evil.example/", false },
            { "look-alike label before", "baidu.com", "http://notbaidu.com/", false },
            { "user information is not the host", "www.baidu.com", "http://www.baidu.com@evil.example/",
                false },
            { "user information with a port", "www.baidu.com", "http://www.baidu.com:80@evil.example/",
                false },
            { "listed host after user information", "www.baidu.com", "http://someone@www.baidu.com/", true },
            { "backslash ends the host as in the engine", "www.baidu.com",
                "http://evil.example\\@www.baidu.com/", false },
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
            // A bare word: one whole label.
            { "bare word as a label", "taobao", "http://s.taobao.com/", true },
            { "bare word as the last label", "taobao", "http://shop.example.taobao/", true },
            { "bare word inside a label", "taobao", "http://mytaobao.example/", false },
            { "bare word only in the path", "taobao", "http://evil.example/taobao", false },
            // Addresses without a host.
            { "about:blank", "blank", "about:blank", false },
            { "no scheme", "www.baidu.com", "www.baidu.com", false },
            { "empty", "www.baidu.com", "", false },
            { "a file", "tmp", "file:///tmp/www.baidu.com", false },
        };
        for (const MatchCase& c : cases) {
            std::optional<AddressHost> host = address_host(c.address);
            bool matches = host && fragment_matches_host(c.fragment, *host);
            EXPECT_EQ(matches, c.matches) << c.name << ": " << c.fragment << " in " << c.address;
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

    TEST(HostMatch, FirstMatchingRowWins)
    {
        struct Case {
            const char* name;
            const char* address;
            int row; // -1: none
        };
        const Case cases[] = {
            { "subdomain row before its parent", "http://pan.baidu.com/s/1", 0 },
            { "parent for another subdomain", "http://tieba.baidu.com/", 2 },
            { "an earlier parent hides a later subdomain row", "http://www.baidu.com/", 2 },
            { "leading dot", "http://www.pku.edu.cn/", 1 },
            { "leading dot needs a label of its own", "http://edu.cn/", -1 },
            { "unlisted", "http://www.example.com/", -1 },
            { "listed name in the query of an unlisted site", "http://www.example.com/?u=pan.baidu.com", -1 },
            { "last row", "http://www.example.org/", 4 },
        };
        for (const Case& c : cases) {
            const NameplateRow* found = find_nameplate_row(c.address, table);
            const NameplateRow* expected = c.row < 0 ? nullptr : &table[static_cast<size_t>(c.row)];
            EXPECT_EQ(found, expected) << c.name;
        }
    }

} // namespace
} // namespace zeph::siteinfo
