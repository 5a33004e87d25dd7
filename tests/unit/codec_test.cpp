#include "platform/codec.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

namespace zeph {
namespace {

struct LengthCase {
    const char* name;
    std::string utf8;
    size_t bytes;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

// clang-format off
const LengthCase length_cases[] = {
    { "empty", "", 0 },
    { "ascii", "abc123", 6 },
    { "chinese two bytes each", "青鸢", 4 },
    { "mixed", "a青b", 4 },
    { "rare character four bytes", "\xF0\xA0\x80\x80", 4 }, // U+20000, outside GBK
};
// clang-format on

class Gb18030Length : public testing::TestWithParam<LengthCase> { };

TEST_P(Gb18030Length, CountsGb18030Bytes) { EXPECT_EQ(gb18030_length(GetParam().utf8), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(Codec, Gb18030Length, testing::ValuesIn(length_cases), test::CaseName());

TEST(Codec, RoundTripKeepsEveryCharacter)
{
    for (std::string text : { "青鸢安全浏览器 7.0", "Ünïcödé €", "\xF0\x9F\x98\x80 emoji", "" })
        EXPECT_EQ(gb18030_to_utf8(utf8_to_gb18030(text)), text);
}

TEST(Codec, GbkBytesReadAsChinese)
{
    // "主页" in GBK, as files written on the original platform hold it.
    EXPECT_EQ(gb18030_to_utf8("\xD6\xF7\xD2\xB3"), "主页");
}

TEST(Codec, InvalidBytesCostOneCharacterNotTheText)
{
    // 0x81 needs a trail byte of 0x30 or more; a space cannot be one.
    EXPECT_EQ(gb18030_to_utf8("ab\x81 cd"), "ab\xEF\xBF\xBD cd");
    // A lead byte cut off at the end of the file.
    EXPECT_EQ(gb18030_to_utf8("ab\x81"), "ab\xEF\xBF\xBD");
}

TEST(Codec, UpToZero)
{
    EXPECT_EQ(up_to_zero(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(up_to_zero("abc"), "abc");
    EXPECT_EQ(up_to_zero(std::string("\0x", 2)), "");
}

} // namespace
} // namespace zeph
