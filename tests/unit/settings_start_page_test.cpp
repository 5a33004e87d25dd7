/*
 * Drives the start-page settings through a whole SearchApp and checks what ends up in home.htl and
 * home.inf, which controls show and which message boxes appear. home.htl holds the address opened
 * at start; home.inf holds the custom text, and its presence alone brings the combo up on the
 * custom item. Files that start() has to find are written before it; after that a test opens the
 * option group, picks a combo item and, for a custom address, types and saves. Case tables feed
 * the parameterised tests, and each case gets a fresh app.
 */
#include "platform/codec.h"
#include "search_test_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <optional>

namespace zeph::test {
namespace {

struct ItemCase {
    int item;
    const char* text;
    const char* address; // what home.htl holds afterwards, with the default settings
    // GoogleTest finds this friend by argument-dependent lookup and prints the label for a failing
    // case instead of the raw bytes of the struct.
    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.text; }
};

// Item numbers equal array positions, and item 5, the custom choice, is absent because picking it
// writes nothing. Only items 2 and 4 carry the affiliate code, here the default one, after "/?k".
const ItemCase fixed_items[] = {
    { 0, "UC导航", "http://www.uc123.com" },
    { 1, "360网址安全导航", "http://hao.360.com" },
    { 2, "QQ导航", "http://hao.qq.com/?k0000000000" },
    { 3, "hao123导航", "http://www.hao123.com" },
    { 4, "2345网址导航", "http://www.2345.com/?k0000000000" },
};

void open_start_page_group(SearchApp& app) { app.open_option_centre(0); }

TEST(SettingsStartPage, TheComboStartsOnUcWithSixItems)
{
    SearchApp app;
    app.start();
    const auto& combo = app.main().get<ComboBox>("主页设置");
    // Neither file exists in this app, so the combo falls back to item 0.
    EXPECT_EQ(combo.current_item(), 0);
    // Fatal on purpose: the lines below index up to items()[5].
    ASSERT_EQ(combo.items().size(), 6u);
    for (const auto& c : fixed_items)
        EXPECT_EQ(combo.items()[c.item], c.text);
    EXPECT_EQ(combo.items()[5], "自定义页面");
    EXPECT_FALSE(app.edit_of("地址采集栏").visible());
    EXPECT_FALSE(app.button_of("保存修改1").visible());
}

class StartPageFixedSite : public testing::TestWithParam<ItemCase> { };

TEST_P(StartPageFixedSite, WritesHomeHtlAndConfirms)
{
    const ItemCase& c = GetParam();
    SearchApp app;
    // Written before start() so that the custom choice is restored and the field and button are
    // showing. Without it they would be hidden from the outset, and the checks that a fixed choice
    // hides them would prove nothing.
    app.write("/home.inf", "my.example");
    app.start();
    open_start_page_group(app);
    // The field and button are showing from the custom choice restored at start.
    ASSERT_TRUE(app.edit_of("地址采集栏").visible());

    app.main().get<ComboBox>("主页设置").user_select(c.item);

    EXPECT_EQ(app.read("/home.htl"), c.address);
    EXPECT_EQ(app.read("/home.inf"), "my.example") << "home.inf is left alone";
    EXPECT_FALSE(app.edit_of("地址采集栏").visible());
    EXPECT_FALSE(app.button_of("保存修改1").visible());
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text, "主页修改成功，已保存您的修改！");
    EXPECT_EQ(app.boxes()[0].title, "修改信息");
    EXPECT_EQ(app.boxes()[0].flags, MessageOk);
}

// GoogleTest accepts only letters, digits and underscores in a case name, so the Chinese label
// passes through case_name together with its index.
INSTANTIATE_TEST_SUITE_P(SettingsStartPage, StartPageFixedSite, testing::ValuesIn(fixed_items),
    [](const testing::TestParamInfo<ItemCase>& info) { return case_name(info.param.text, info.index); });

TEST(SettingsStartPage, SitesAndAffiliateCodeComeFromSettings)
{
    SearchApp app;
    app.settings.start_qq = "http://127.0.0.1:8000";
    app.settings.affiliate = "1234567890";
    app.start();
    open_start_page_group(app);
    app.main().get<ComboBox>("主页设置").user_select(2);
    EXPECT_EQ(app.read("/home.htl"), "http://127.0.0.1:8000/?k1234567890");
}

TEST(SettingsStartPage, CustomShowsTheFieldAndTheFirstKeystrokeTheButton)
{
    SearchApp app;
    app.start();
    open_start_page_group(app);
    // With no home.inf the field starts hidden. Choosing item 5 only reveals it; files and message
    // boxes wait for the save button, which itself waits for a first keystroke.
    app.main().get<ComboBox>("主页设置").user_select(5);
    EXPECT_TRUE(app.edit_of("地址采集栏").visible());
    EXPECT_FALSE(app.button_of("保存修改1").visible());
    EXPECT_FALSE(app.exists("/home.htl"));
    EXPECT_TRUE(app.boxes().empty());

    app.edit_of("地址采集栏").user_type("a");
    EXPECT_TRUE(app.button_of("保存修改1").visible());
}

struct CustomCase {
    const char* name;
    std::string address;
    friend void PrintTo(const CustomCase& c, std::ostream* os) { *os << c.name; }
};

// The empty address is a valid save like the others, and the last case has a space at each end to
// show that nothing is trimmed.
const CustomCase custom_cases[] = {
    { "three letters", "abc" },
    { "empty", "" },
    { "spaces and Chinese kept", " 青鸢.example/主页 " },
};

class StartPageCustomAddress : public testing::TestWithParam<CustomCase> { };

TEST_P(StartPageCustomAddress, IsStoredAsTyped)
{
    const CustomCase& c = GetParam();
    SearchApp app;
    app.start();
    open_start_page_group(app);
    app.main().get<ComboBox>("主页设置").user_select(5);
    // The keystroke brings up the save button first, so the empty case can be saved too; replacing
    // the text with nothing might not reveal it.
    app.edit_of("地址采集栏").user_type("x");
    app.edit_of("地址采集栏").user_replace(c.address);
    app.button_of("保存修改1").user_click();

    // Both files hold GB18030 bytes while the controls and message boxes work in UTF-8, hence the
    // converted string for the files and c.address for the box text.
    std::string stored = utf8_to_gb18030(c.address);
    EXPECT_EQ(app.read("/home.htl"), stored);
    EXPECT_EQ(app.read("/home.inf"), stored);
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].text, "您已将默认主页自定义为：" + c.address);
    EXPECT_EQ(app.boxes()[0].title, "修改成功");
    EXPECT_EQ(app.boxes()[0].flags, MessageInformation);
    EXPECT_TRUE(app.edit_of("地址采集栏").visible());
    EXPECT_TRUE(app.button_of("保存修改1").visible());
    EXPECT_EQ(app.main().get<ComboBox>("主页设置").current_item(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStartPage, StartPageCustomAddress, testing::ValuesIn(custom_cases), CaseName());

// Expected bytes are literals here, so a mistake in utf8_to_gb18030 can't cancel itself out as it
// could where the expectation is built with the same function.
TEST(SettingsStartPage, AbcIsThreeBytesInBothFiles)
{
    SearchApp app;
    app.start();
    open_start_page_group(app);
    app.main().get<ComboBox>("主页设置").user_select(5);
    app.edit_of("地址采集栏").user_type("abc");
    app.button_of("保存修改1").user_click();
    EXPECT_EQ(app.read("/home.htl"), "abc");
    EXPECT_EQ(app.read("/home.inf"), "abc");
    EXPECT_EQ(app.boxes().at(0).text, "您已将默认主页自定义为：abc");
}

struct FailCase {
    const char* name;
    std::vector<std::string> failing;
    std::string htl_after, inf_after; // "-" for missing
    friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
};

// The rows pin the order of the save: home.htl goes first, and its failure stops the save before
// home.inf. When only home.inf fails, home.htl already holds "abc" and is not put back to "old".
const FailCase fail_cases[] = {
    { "home.htl fails: home.inf is not written either", { "/home.htl" }, "old", "-" },
    { "home.inf fails", { "/home.inf" }, "abc", "-" },
    { "both fail", { "/home.htl", "/home.inf" }, "old", "-" },
};

class StartPageFailedWrites : public testing::TestWithParam<FailCase> { };

TEST_P(StartPageFailedWrites, AreReportedNotConfirmed)
{
    const FailCase& c = GetParam();
    SearchApp app;
    app.write("/home.htl", "old");
    app.start();
    // Failures are armed after "old" is written and the app has started, so only the save under
    // test meets them.
    for (const auto& path : c.failing)
        app.fs.fail_writes_to(app.files.path(path));
    open_start_page_group(app);
    app.main().get<ComboBox>("主页设置").user_select(5);
    app.edit_of("地址采集栏").user_type("abc");
    app.button_of("保存修改1").user_click();

    EXPECT_EQ(app.read("/home.htl"), c.htl_after);
    EXPECT_EQ(app.exists("/home.inf") ? app.read("/home.inf") : "-", c.inf_after);
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
    EXPECT_NE(app.boxes()[0].text.find("未能保存"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SettingsStartPage, StartPageFailedWrites, testing::ValuesIn(fail_cases), CaseName());

// A fixed choice writes home.htl alone, so one failing path is enough to turn the confirmation
// into an error box.
TEST(SettingsStartPage, FailedFixedChoiceIsReported)
{
    SearchApp app;
    app.write("/home.htl", "old");
    app.start();
    app.fs.fail_writes_to(app.files.path("/home.htl"));
    open_start_page_group(app);
    app.main().get<ComboBox>("主页设置").user_select(3);
    EXPECT_EQ(app.read("/home.htl"), "old");
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes()[0].flags, MessageError);
    EXPECT_NE(app.boxes()[0].text, "主页修改成功，已保存您的修改！");
}

struct RestoreCase {
    const char* name;
    std::optional<std::string> inf; // bytes of home.inf, nullopt: none
    std::string field; // expected content of 地址采集栏
    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }
};

// The zero-byte row passes its length, 7, because a std::string built from the bare literal would
// already stop at "abc". In the last row the bad byte becomes U+FFFD and the space after it
// survives.
const RestoreCase restore_cases[] = {
    { "no home.inf", std::nullopt, "" },
    { "empty home.inf", std::string(), "" },
    { "an address", std::string("my.example/start"), "my.example/start" },
    { "GBK Chinese", std::string("\xD6\xF7\xD2\xB3"), "主页" },
    { "text ends at a zero byte", std::string("abc\0def", 7), "abc" },
    { "invalid bytes", std::string("a\x81 b"), "a\xEF\xBF\xBD b" },
};

class StartPageHomeInf : public testing::TestWithParam<RestoreCase> { };

TEST_P(StartPageHomeInf, AtStart)
{
    const RestoreCase& c = GetParam();
    SearchApp app;
    app.write("/home.htl", "http://www.hao123.com");
    if (c.inf)
        app.write("/home.inf", *c.inf);
    app.start();
    // Presence decides, not content: an empty home.inf still gives item 5 with an empty field,
    // while a missing one gives item 0. A restored choice shows the button at once, unlike one
    // picked by hand.
    bool custom = c.inf.has_value();
    EXPECT_EQ(app.main().get<ComboBox>("主页设置").current_item(), custom ? 5 : 0);
    EXPECT_EQ(app.edit_of("地址采集栏").visible(), custom);
    EXPECT_EQ(app.button_of("保存修改1").visible(), custom);
    EXPECT_EQ(app.edit_of("地址采集栏").content(), c.field);
    // The start page is home.htl's, whatever home.inf says.
    EXPECT_EQ(app.navigations().at(0), "http://www.hao123.com");
    EXPECT_TRUE(app.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(SettingsStartPage, StartPageHomeInf, testing::ValuesIn(restore_cases), CaseName());

TEST(SettingsStartPage, AFixedChoiceAfterACustomOneOpensTheSiteButShowsCustom)
{
    std::string htl, inf;
    {
        // The scope ends the first app before the second starts, and the two strings carry its
        // files across. Item 2 rewrites home.htl and leaves home.inf at "old.example", so the next
        // start opens the QQ address yet shows the custom item.
        SearchApp first;
        first.write("/home.inf", "old.example");
        first.start();
        open_start_page_group(first);
        first.main().get<ComboBox>("主页设置").user_select(2);
        htl = first.read("/home.htl");
        inf = first.read("/home.inf");
    }
    SearchApp second;
    second.write("/home.htl", htl);
    second.write("/home.inf", inf);
    second.start();
    EXPECT_EQ(second.navigations().at(0), "http://hao.qq.com/?k0000000000");
    EXPECT_EQ(second.main().get<ComboBox>("主页设置").current_item(), 5);
    EXPECT_EQ(second.edit_of("地址采集栏").content(), "old.example");
}

} // namespace
} // namespace zeph::test
