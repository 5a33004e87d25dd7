// What Enter in 地址栏 takes for an address and what for words to search.

#include "browse/typed_address.h"

#include <gtest/gtest.h>

namespace {

using zeph::browse::looks_like_address;
using zeph::browse::trimmed;

TEST(TypedAddress, AddressOrWords)
{
    struct Case {
        const char* text;
        bool address;
    };
    const Case cases[] = {
        { "https://zh.wikipedia.org/wiki/中国", true },
        { "example.com", true },
        { "中国.cn/路径", true },
        { "localhost:8080/a", true },
        { "LocalHost", true },
        { "192.168.1.1", true },
        { "[::1]:8080", true },
        { "127.0.0.1:9/x?y#z", true },
        { "about:blank", true },
        { "/home/user/page.html", true },
        { "~/page.html", true },
        { "example.com.", true }, // a fully qualified name
        { "天气预报", false },
        { "hello", false },
        { "c++", false },
        { "v1.2", false }, // a version, not a host
        { "1.2.3", false },
        { "3.14", false },
        { "a:b", false },
        { "host:http", false }, // no port after the colon
        { "hello world", false },
        { "example.com 教程", false },
        { "天气\u3000北京", false },
        { ".com", false },
        { "a..b", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(looks_like_address(c.text), c.address) << c.text;
}

TEST(TypedAddress, TrimsAsciiAndIdeographicBlanks)
{
    EXPECT_EQ(trimmed(" \t\r\n example.com \n"), "example.com");
    EXPECT_EQ(trimmed("\u3000 example.com\u3000\u3000"), "example.com");
    EXPECT_EQ(trimmed("a b"), "a b");
    EXPECT_EQ(trimmed(" \u3000 "), "");
    // A lone lead byte of the ideographic space is no blank.
    EXPECT_EQ(trimmed("\xE3\x80"), "\xE3\x80");
}

} // namespace
