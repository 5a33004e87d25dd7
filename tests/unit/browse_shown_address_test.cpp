// 地址栏 shows international hosts and escaped characters decoded, and nothing that would load
// another page or mislead.

#include "browse/shown_address.h"

#include <gtest/gtest.h>

namespace {

using zeph::browse::address_as_edited;
using zeph::browse::address_as_shown;

TEST(ShownAddress, DecodesWhatReadsAsTextKeepsTheRest)
{
    struct Case {
        const char* name;
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        { "Chinese path", "https://zh.wikipedia.org/wiki/%E4%B8%AD%E5%9B%BD",
            "https://zh.wikipedia.org/wiki/中国" },
        { "lower-case escapes", "https://a.example/%e4%b8%ad", "https://a.example/中" },
        { "query and fragment", "https://a.example/s?wd=%E5%A4%A9%E6%B0%94#%E5%8C%97",
            "https://a.example/s?wd=天气#北" },
        { "Chinese host", "https://xn--fiqs8s/", "https://中国/" },
        { "Chinese host with a port and user", "http://u@xn--fiqs8s.xn--fiqs8s:8080/a",
            "http://中国.中国:8080/a" },
        // ASCII escapes change what loads when decoded: "/" or "?" or "%" would be read anew.
        { "ASCII escapes stay", "https://a.example/a%2Fb%3Fc%25d%20e",
            "https://a.example/a%2Fb%3Fc%25d%20e" },
        { "a Cyrillic host that imitates Latin letters", "https://xn--80ak6aa92e.com/",
            "https://xn--80ak6aa92e.com/" },
        { "bytes that are no UTF-8", "https://a.example/%C4%D0%B9%FA", "https://a.example/%C4%D0%B9%FA" },
        { "a run with a broken sequence stays escaped", "https://a.example/%E4%B8%AD%E4%B8",
            "https://a.example/%E4%B8%AD%E4%B8" },
        { "runs apart are read apart", "https://a.example/%E4%B8%AD/%E4%B8", "https://a.example/中/%E4%B8" },
        { "an overlong form", "https://a.example/%C0%AF", "https://a.example/%C0%AF" },
        { "direction override", "https://a.example/%E2%80%AEtxt.exe", "https://a.example/%E2%80%AEtxt.exe" },
        { "no-break and ideographic spaces", "https://a.example/a%C2%A0b%E3%80%80c",
            "https://a.example/a%C2%A0b%E3%80%80c" },
        { "IPv6 host", "http://[::1]:8080/%E4%B8%AD", "http://[::1]:8080/中" },
        { "no scheme", "about:blank", "about:blank" },
        { "a percent sign at the end", "https://a.example/100%", "https://a.example/100%" },
        { "an undecodable international label", "https://xn--zz!.example/", "https://xn--zz!.example/" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(address_as_shown(c.address), c.shown) << c.name;
}

// The real host leads what is shown; what is edited keeps the user information as written.
TEST(ShownAddress, UserInformationIsLeftOutOnlyWhenShown)
{
    struct Case {
        const char* name;
        const char* address;
        const char* shown;
        const char* edited;
    };
    const Case cases[] = {
        { "a bank's name as user", "http://www.icbc.com.cn@evil.test/login", "http://evil.test/login",
            "http://www.icbc.com.cn@evil.test/login" },
        { "user and password, an @ in the path", "https://user:secret@intranet.example:8443/a@b",
            "https://intranet.example:8443/a@b", "https://user:secret@intranet.example:8443/a@b" },
        { "the last @ of the authority ends it", "http://a@b@xn--fiqs8s/", "http://中国/",
            "http://a@b@中国/" },
        { "an @ after a backslash is the path's", "http://evil.test\\@www.icbc.com.cn/",
            "http://evil.test\\@www.icbc.com.cn/", "http://evil.test\\@www.icbc.com.cn/" },
        { "an @ in the query", "https://a.example/?to=x@y", "https://a.example/?to=x@y",
            "https://a.example/?to=x@y" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(address_as_shown(c.address), c.shown) << c.name;
        EXPECT_EQ(address_as_edited(c.address), c.edited) << c.name;
    }
}

} // namespace
