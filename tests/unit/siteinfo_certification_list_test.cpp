// The certification list: one entry per nameplate row with what the site card knows of it, the
// filter, and 认证网站列表窗口 paging through what the filter keeps.

#include "pages.h"
#include "siteinfo/certification_list.h"
#include "siteinfo/certification_list_window.h"
#include "siteinfo/nameplate_table.h"
#include "siteinfo/security_centre.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <string>

namespace zeph::siteinfo {
namespace {

const CertificationEntry& entry_named(const std::string& name)
{
    for (const CertificationEntry& entry : certification_entries()) {
        if (entry.name == name)
            return entry;
    }
    throw std::runtime_error("no entry " + name);
}

TEST(CertificationEntries, OneEntryPerRowInTableOrder)
{
    const auto table = nameplate_table();
    const auto& entries = certification_entries();
    ASSERT_EQ(entries.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(entries[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(entries[i].row, &table[i]);
        EXPECT_FALSE(entries[i].name.empty()) << "row " << i + 1 << " needs a name or the no-name note";
        EXPECT_FALSE(entries[i].hosts.empty()) << "row " << i + 1;
    }
}

TEST(CertificationEntries, TellHostsBadgeAndFiling)
{
    struct Case {
        const char* name;
        const char* badge;
        const char* hosts;
        const char* organiser;
        const char* filing;
    };
    for (const Case& c : std::initializer_list<Case> {
             { "中国工商银行", "品牌认证", "*.icbc.com.cn", nullptr, nullptr },
             { "百 度", "品牌认证", "baidu.com、*.baidu.com", "北京百度网讯科技有限公司", "京ICP证030173号" },
             { "百度网盘", "品牌认证", "pan.baidu.com、*.pan.baidu.com", "北京百度网讯科技有限公司",
                 "京ICP证030173号" },
             { "hao123", "品牌认证", "hao123.com、*.hao123.com", nullptr, nullptr }, // a brand word
             { "4399小游戏", "未认证", "http://4399.com、http://*.4399.com（仅 http）", nullptr, nullptr },
             { "党政机关", "机构认证", "*.gov.cn", nullptr, nullptr },
             // the site card knows the organiser but not the filing
             { "支付宝", "品牌认证", "*.alipay.com", "支付宝（中国）网络技术有限公司", "" },
         }) {
        SCOPED_TRACE(c.name);
        const CertificationEntry& entry = entry_named(c.name);
        EXPECT_EQ(entry.badge, c.badge);
        EXPECT_EQ(entry.hosts, c.hosts);
        if (c.organiser) {
            EXPECT_EQ(entry.organiser, c.organiser);
            EXPECT_EQ(entry.filing, c.filing);
        }
    }
}

TEST(CertificationEntries, FilterByAnyColumnInAnyCase)
{
    struct Case {
        const char* typed;
        const char* first; // name of the first entry kept; nullptr: none kept
        bool only; // and nothing else
    };
    for (const Case& c : std::initializer_list<Case> {
             { "工商", "中国工商银行", true },
             { "ICBC", "中国工商银行", true },
             { "  icbc.com.cn ", "中国工商银行", true },
             { "粤B2-20090059", "QQ邮箱", false }, // a filing number: every Tencent row
             { "第 5 行", "hao123", true },
             { "机构认证", "党政机关", false },
             { "仅 http", "4399小游戏", true },
             { "no-such-site.example", nullptr, true },
         }) {
        SCOPED_TRACE(c.typed);
        const auto kept = filter_entries(certification_entries(), c.typed);
        if (!c.first) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front()->name, c.first);
        if (c.only)
            EXPECT_EQ(kept.size(), 1u);
        else
            EXPECT_GT(kept.size(), 1u);
    }
    EXPECT_EQ(filter_entries(certification_entries(), "").size(), certification_entries().size());
    // A badge in words keeps exactly the rows that carry it.
    const auto uncertified = filter_entries(certification_entries(), "未认证");
    size_t globe_rows = 0;
    for (const NameplateRow& row : nameplate_table())
        globe_rows += row.badge == Badge::Globe;
    EXPECT_EQ(uncertified.size(), globe_rows);
    for (const CertificationEntry* entry : uncertified)
        EXPECT_EQ(entry->row->badge, Badge::Globe) << entry->number;
}

// A table changed without a new revision date would show users a stale version.
TEST(CertificationEntries, RevisionDateFollowsTheTable)
{
    EXPECT_EQ(nameplate_table_checksum(nameplate_table()), table_checksum)
        << "the nameplate table changed: set table_revised to today and table_checksum to this sum";
}

class CertificationListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.start();
        open_certification_list(app.context);
        app.settle();
        list = app.window(certification_list_window);
        ASSERT_NE(list, nullptr);
    }
    std::string caption(const std::string& label) const { return list->get<Label>(label).caption(); }
    bool shown(const std::string& control) const { return list->find(control)->visible(); }
    void type(const std::string& text)
    {
        list->get<EditBox>("筛选框").user_replace(text);
        app.settle();
    }
    void click(const char* button) { app.click(*list, button); }

    test::HeadlessApp app;
    Window* list = nullptr;
};

TEST_F(CertificationListWindow, OpensOnTheFirstPageOfEveryRow)
{
    EXPECT_EQ(
        caption("表格版本"), std::string("表格版本：") + program_version + "，" + table_revised + " 修订");
    EXPECT_EQ(caption("列表条数"), "共 302 行");
    EXPECT_EQ(caption("列表行1").rfind("第 1 行　百度网盘　【品牌认证】　pan.baidu.com", 0), 0u)
        << caption("列表行1");
    EXPECT_NE(caption("列表行1").find("主办单位：北京百度网讯科技有限公司　备案号：京ICP证030173号"),
        std::string::npos);
    EXPECT_TRUE(shown("备案查询1"));
    EXPECT_EQ(caption("页码"), "第 1 / 26 页");
    EXPECT_TRUE(list->get<SuperButton>("上一页").disabled());
    EXPECT_FALSE(list->get<SuperButton>("下一页").disabled());

    // The version is the one the about page shows.
    EXPECT_NE(app.main().get<Label>("版本标签2").caption().find(program_version), std::string::npos);
}

TEST_F(CertificationListWindow, PagesThroughToAPartLastPage)
{
    click("下一页");
    EXPECT_EQ(caption("列表行1").rfind("第 13 行", 0), 0u) << caption("列表行1");
    EXPECT_FALSE(list->get<SuperButton>("上一页").disabled());
    for (int i = 0; i < 30; ++i)
        click("下一页");
    EXPECT_EQ(caption("页码"), "第 26 / 26 页");
    EXPECT_TRUE(list->get<SuperButton>("下一页").disabled());
    // 302 = 25 full pages and 2 rows.
    EXPECT_EQ(caption("列表行2").rfind("第 302 行", 0), 0u) << caption("列表行2");
    EXPECT_FALSE(shown("列表行3"));
    EXPECT_FALSE(shown("备案查询3"));
    click("上一页");
    EXPECT_EQ(caption("页码"), "第 25 / 26 页");
}

TEST_F(CertificationListWindow, TypingFiltersFromTheFirstPage)
{
    click("下一页");
    type("工商");
    EXPECT_EQ(caption("列表条数"), "筛选出 1 行（共 302 行）");
    EXPECT_EQ(caption("页码"), "第 1 / 1 页");
    EXPECT_NE(caption("列表行1").find("中国工商银行"), std::string::npos);
    EXPECT_FALSE(shown("列表行2"));
    EXPECT_TRUE(list->get<SuperButton>("下一页").disabled());

    type("nothing-listed");
    EXPECT_EQ(caption("列表条数"), "没有匹配的行（共 302 行）");
    EXPECT_FALSE(shown("列表行1"));
    EXPECT_FALSE(shown("备案查询1"));

    type("");
    EXPECT_EQ(caption("列表条数"), "共 302 行");
    EXPECT_TRUE(shown("列表行12"));
}

TEST_F(CertificationListWindow, FilingLinkOnlyWhereAFilingIsKnownAndItOpensTheLookup)
{
    type("支付宝");
    EXPECT_TRUE(shown("列表行1"));
    EXPECT_FALSE(shown("备案查询1")) << "no filing number to check";

    type("hao123");
    EXPECT_FALSE(shown("备案查询1")) << "the site card does not know this site";

    type("百度网盘");
    ASSERT_TRUE(shown("备案查询1"));
    app.main().get<PageControl>("浏览选择夹").set_current_page(page::Navigation);
    click("备案查询1");
    EXPECT_EQ(app.main().get<HtmlView>("青鸢浏览框").address(), filing_lookup_address);
    EXPECT_EQ(app.main().get<PageControl>("浏览选择夹").current_page(), page::Browsing);
}

TEST_F(CertificationListWindow, OpeningAgainKeepsTheOpenWindow)
{
    type("工商");
    open_certification_list(app.context);
    app.settle();
    EXPECT_EQ(app.window(certification_list_window), list);
    EXPECT_EQ(caption("列表条数"), "筛选出 1 行（共 302 行）");
}

} // namespace
} // namespace zeph::siteinfo

namespace zeph::siteinfo {
namespace {

// The security centre tells which row the page matched, and opens the list.
class SecurityCentreMatch : public ::testing::Test {
protected:
    void SetUp() override { app.start(); }
    std::string line() const { return app.main().get<Label>("匹配行").caption(); }

    test::HeadlessApp app;
};

TEST_F(SecurityCentreMatch, NamesTheRowOfEachPageAfresh)
{
    app.visit("https://www.icbc.com.cn/index.html");
    EXPECT_EQ(line().rfind("匹配：第 ", 0), 0u) << line();
    EXPECT_NE(line().find("中国工商银行"), std::string::npos) << line();
    EXPECT_EQ(line(), matched_row_text(entry_named("中国工商银行")));

    app.visit("https://www.icbc.com.cn.example.net/");
    EXPECT_EQ(line(), "匹配：无（该网址不在认证网站列表中）");

    app.visit("https://pan.baidu.com/s/1");
    EXPECT_EQ(line(), matched_row_text(certification_entries().front()));
}

TEST_F(SecurityCentreMatch, ButtonOpensTheList)
{
    show_security_centre(app.main());
    app.click(app.main(), "认证网站列表");
    Window* list = app.window(certification_list_window);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get<Label>("列表条数").caption(), "共 302 行");
}

} // namespace
} // namespace zeph::siteinfo
