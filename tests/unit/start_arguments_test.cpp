#include "platform/address_parts.h"
#include "platform/start_arguments.h"
#include "support/headless_app.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace zeph {
namespace {

// A working folder with a file whose name has a space and one with a Chinese name.
class StartArgumentsTest : public testing::Test {
protected:
    StartArgumentsTest()
    {
        std::ofstream(dir.path() + "/page one.html") << "<title>one</title>";
        std::ofstream(dir.path() + "/页面.html") << "<title>页面</title>";
    }
    StartRequest read(std::vector<std::string> arguments)
    {
        return read_start_arguments(arguments, dir.path());
    }
    std::string uri(const std::string& escaped_name) { return "file://" + dir.path() + "/" + escaped_name; }
    test::TempDir dir;
};

struct AddressCase {
    const char* argument;
    const char* address; // as the view is given it
};

TEST_F(StartArgumentsTest, AddressesPassUnchanged)
{
    const AddressCase cases[] = {
        { "https://example.com/a?b=1&c=%20", "https://example.com/a?b=1&c=%20" },
        { "example.com", "example.com" }, // the view adds the scheme
        { "localhost:8080/x", "localhost:8080/x" }, // a port, not a scheme
        { "http://例子.中国/路径", "http://例子.中国/路径" }, { "about:blank", "about:blank" },
        { "file:///no/such/file.html", "file:///no/such/file.html" }, // the view's error page says so
    };
    for (const auto& c : cases) {
        StartRequest request = read({ c.argument });
        EXPECT_EQ(request.address, std::optional<std::string>(c.address)) << c.argument;
        EXPECT_TRUE(request.messages.empty()) << c.argument;
        EXPECT_FALSE(request.new_window);
    }
}

TEST_F(StartArgumentsTest, LocalFilesBecomeFileAddresses)
{
    EXPECT_EQ(read({ "page one.html" }).address, uri("page%20one.html")); // relative to the caller
    EXPECT_EQ(read({ dir.path() + "/页面.html" }).address, uri("%E9%A1%B5%E9%9D%A2.html"));
    EXPECT_EQ(read({ "./sub/../page one.html" }).address, uri("page%20one.html"));
}

TEST_F(StartArgumentsTest, MissingFileIsOpenedAndReported)
{
    StartRequest request = read({ "./missing page.html" });
    EXPECT_EQ(request.address, uri("missing%20page.html"));
    ASSERT_EQ(request.messages.size(), 1u);
    EXPECT_NE(
        request.messages[0].find("no such file: " + dir.path() + "/missing page.html"), std::string::npos)
        << request.messages[0];
}

TEST_F(StartArgumentsTest, NonsenseIsReportedAndTheSavedStartPageKept)
{
    for (const char* nonsense : { "not an address", "你好 世界", "\xff\xfe" }) {
        StartRequest request = read({ nonsense });
        EXPECT_FALSE(request.address) << nonsense;
        ASSERT_EQ(request.messages.size(), 1u) << nonsense;
        EXPECT_NE(request.messages[0].find("not an address or a file"), std::string::npos);
    }
}

TEST_F(StartArgumentsTest, OptionsAndExtraArguments)
{
    StartRequest none = read({});
    EXPECT_FALSE(none.address);
    EXPECT_FALSE(none.new_window);
    EXPECT_TRUE(none.messages.empty());

    StartRequest separate = read({ new_window_flag });
    EXPECT_TRUE(separate.new_window);
    EXPECT_FALSE(separate.address);

    StartRequest unknown = read({ "--private", "example.com" });
    EXPECT_EQ(unknown.address, "example.com");
    ASSERT_EQ(unknown.messages.size(), 1u);
    EXPECT_NE(unknown.messages[0].find("--private"), std::string::npos);

    StartRequest two = read({ "a.example", "b.example" });
    EXPECT_EQ(two.address, "a.example");
    ASSERT_EQ(two.messages.size(), 1u);
    EXPECT_NE(two.messages[0].find("b.example"), std::string::npos);

    // After "--" a name that starts with a dash is an address, and the flag is just text.
    StartRequest dashed = read({ "--", "-odd.example" });
    EXPECT_EQ(dashed.address, "-odd.example");
    EXPECT_TRUE(dashed.messages.empty());
}

TEST(NewWindowFlag, SeenOnlyBeforeTheEndOfOptions)
{
    char program[] = "ZephBrowser", flag[] = "--new-window", end[] = "--", page[] = "example.com";
    char* with[] = { program, page, flag, nullptr };
    char* after_end[] = { program, end, flag, nullptr };
    char* without[] = { program, page, nullptr };
    EXPECT_TRUE(wants_new_window(3, with));
    EXPECT_FALSE(wants_new_window(3, after_end));
    EXPECT_FALSE(wants_new_window(2, without));
}

TEST(SchemeLook, ReadAsAddressesWriteIt)
{
    const std::pair<const char*, bool> cases[] = {
        { "https://example.com/", true },
        { "about:blank", true },
        { "mailto:someone@example.com", true },
        { "view-source:http://example.com/", true },
        { "svn+ssh://host/repo", true },
        { "x-1.y:", true },
        { "HTTP://EXAMPLE.COM", true },
        { "localhost:8080/x", false }, // a host and its port
        { "example.com:443", false },
        { "example.com", false },
        { "1http://example.com", false },
        { ":x", false },
        { "", false },
        { "天气:北京", false },
        { "a b:c", false },
        { "-x:y", false },
    };
    for (const auto& [text, scheme] : cases)
        EXPECT_EQ(starts_with_scheme(text), scheme) << text;
}

// Arguments and typed text may name any number of made-up schemes: none of them may stay in the
// process for good (GLib's interned strings are never freed; past 2048 of them it drops a whole
// block of its own table, which the fuzzing run's leak check caught).
TEST(SchemeLook, KeepsNothingOfWhatItReads)
{
    const GQuark before = g_quark_from_string("zeph-scheme-probe-before");
    for (int i = 0; i < 3000; ++i) {
        const std::string argument = "made-up" + std::to_string(i) + ":x";
        ASSERT_EQ(read_start_arguments({ argument }, "/").address, argument);
    }
    EXPECT_EQ(g_quark_from_string("zeph-scheme-probe-after"), before + 1);
}

} // namespace
} // namespace zeph
