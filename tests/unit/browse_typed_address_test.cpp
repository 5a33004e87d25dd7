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

// What an input method types into an address reads as the ASCII it stands for, where the
// result is an address; a sentence with a full stop stays words to search.
TEST(TypedAddress, FullWidthFormsAndIdeographicStopsInTheHost)
{
    struct Case {
        const char* text;
        const char* address; // nullptr: left as typed
    };
    const Case cases[] = {
        { "www\u3002example\u3002com", "www.example.com" },
        { "www\uff0eexample\uff0ecom/\u8def\u5f84\u3002html", "www.example.com/\u8def\u5f84\u3002html" },
        { "example\uff61cn", "example.cn" },
        { "https://www\u3002example\u3002com:8080/a", "https://www.example.com:8080/a" },
        { "\uff57\uff57\uff57\uff0e\uff54\uff41\uff10\uff42\uff41\uff4f\uff0e\uff43\uff4f\uff4d",
            "www.ta0bao.com" },
        { "\u4e2d\u56fd\u3002cn", "\u4e2d\u56fd.cn" }, { "example.com", nullptr }, // nothing to fold
        { "\u4eca\u5929\u5929\u6c14\u597d\u3002", nullptr }, // a sentence
        { "\u6211\u7231\u4f60\u3002\u8c22\u8c22", nullptr }, // no ASCII top-level name
        { "v1\u30022", nullptr }, { "hello\uff0c world\u3002com", nullptr }, // words with a blank
    };
    for (const Case& c : cases) {
        std::optional<std::string> ascii = zeph::browse::with_ascii_host(c.text);
        if (c.address)
            EXPECT_EQ(ascii.value_or("(none)"), c.address) << c.text;
        else
            EXPECT_FALSE(ascii) << c.text << " became " << *ascii;
    }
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
