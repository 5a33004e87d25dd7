#include "history/bookmark_file.h"
#include "pages.h"
#include "platform/sqlite_history_store.h"
#include "support/headless_app.h"
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zeph {
namespace {

// As another browser writes it: upper and lower case tags, attributes in either quoting, a
// folder within a folder, entities, a bookmarklet, and an entry without an address.
constexpr const char* exported_elsewhere = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000001" PERSONAL_TOOLBAR_FOLDER="true">书签栏</H3>
    <DL><p>
        <DT><A HREF="https://bank.example/login?a=1&amp;b=2" ADD_DATE="1700000100" ICON="data:image/png;base64,AAAA">网上银行 &amp; 理财</A>
        <DT><H3>新闻</H3>
        <DL><p>
            <dt><a href='https://news.example/' add_date=1700000200>每日新闻</a>
        </DL><p>
        <DT><A HREF="javascript:alert(1)">小工具</A>
    </DL><p>
    <DT><A HREF="https://top.example/">&#x9876;&#23618; &lt;站&gt;</A>
    <DT><A>没有网址</A>
</DL><p>
)html";

TEST(BookmarkFile, ReadsWhatAnotherBrowserWrote)
{
    history::ReadBookmarks read = history::read_bookmark_file(exported_elsewhere);
    ASSERT_EQ(read.favourites.size(), 3u);
    EXPECT_EQ(read.skipped, 2);
    const Favourite& bank = read.favourites[0];
    EXPECT_EQ(bank.address, "https://bank.example/login?a=1&b=2");
    EXPECT_EQ(bank.name, "网上银行 & 理财");
    EXPECT_EQ(bank.folder, "书签栏");
    EXPECT_EQ(bank.added, 1700000100);
    EXPECT_EQ(read.favourites[1].address, "https://news.example/");
    EXPECT_EQ(read.favourites[1].name, "每日新闻");
    EXPECT_EQ(read.favourites[1].folder, "书签栏/新闻");
    EXPECT_EQ(read.favourites[1].added, 1700000200);
    EXPECT_EQ(read.favourites[2].name, "顶层 <站>");
    EXPECT_EQ(read.favourites[2].folder, "");
}

TEST(BookmarkFile, WhatItWritesReadsBackTheSame)
{
    const std::vector<Favourite> favourites = {
        { 1, "银行 \"官方\" <登录>", "https://bank.example/?a=1&b=2", "金融", 1700000000 },
        { 2, "顶层", "https://top.example/", "", 1700000001 },
        { 3, "新闻", "https://news.example/", "每日/国内", 1700000002 },
        { 4, "理财", "https://money.example/", "金融", 1700000003 },
    };
    const std::string file = history::write_bookmark_file(favourites);
    EXPECT_EQ(file.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>", 0), 0u);
    history::ReadBookmarks read = history::read_bookmark_file(file);
    EXPECT_EQ(read.skipped, 0);
    ASSERT_EQ(read.favourites.size(), favourites.size());
    for (const Favourite& written : favourites) {
        auto found = std::find_if(read.favourites.begin(), read.favourites.end(),
            [&](const Favourite& f) { return f.address == written.address; });
        ASSERT_NE(found, read.favourites.end()) << written.address;
        EXPECT_EQ(found->name, written.name);
        EXPECT_EQ(found->folder, written.folder);
        EXPECT_EQ(found->added, written.added);
    }
}

class FavouritesApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.start();
        app.load_history();
    }
    Window& main() { return app.main(); }
    test::HeadlessApp app;
};

TEST_F(FavouritesApp, CtrlDAddsTheCurrentPageAndTheEditorRenamesAndMovesIt)
{
    app.backend.web.serve("https://bank.example/", { "某某银行", {}, false });
    app.visit("https://bank.example/");
    auto& star = main().get<SuperButton>("收藏本页");
    EXPECT_EQ(star.caption(), "☆");
    ASSERT_TRUE(main().user_shortcut({ .key = "d", .ctrl = true }));
    ASSERT_EQ(app.history.favourites().size(), 1u);
    EXPECT_EQ(app.history.favourites()[0].name, "某某银行");
    EXPECT_EQ(main().get<PageControl>("浏览选择夹").current_page(), page::Favourites);
    EXPECT_EQ(star.caption(), "★");
    auto& name = main().get<EditBox>("收藏名称");
    EXPECT_EQ(name.content(), "某某银行");
    EXPECT_FALSE(name.disabled());

    name.user_replace("我的银行");
    main().get<EditBox>("收藏文件夹").user_replace("金融");
    app.click(main(), "保存收藏");
    EXPECT_EQ(main().get<Control>("收藏夹名1").caption(), "📁 金融");
    EXPECT_EQ(main().get<SuperButton>("收藏条目2").caption(), "我的银行");

    // The star again edits the same favourite instead of adding a second.
    app.click(main(), "收藏本页");
    EXPECT_EQ(app.history.favourites().size(), 1u);

    app.history.flush();
    SqliteHistoryStore store(app.dir.path() + "/history.db");
    store.open();
    StoredHistory stored = store.read_all();
    ASSERT_EQ(stored.favourites.size(), 1u);
    EXPECT_EQ(stored.favourites[0].name, "我的银行");
    EXPECT_EQ(stored.favourites[0].folder, "金融");

    app.click(main(), "收藏条目2");
    EXPECT_EQ(main().get<PageControl>("浏览选择夹").current_page(), page::Browsing);
    app.settle();
    EXPECT_EQ(app.engine().navigations().back(), "https://bank.example/");

    app.click(main(), "收藏本页");
    app.click(main(), "删除收藏");
    EXPECT_TRUE(app.history.favourites().empty());
    EXPECT_EQ(star.caption(), "☆");
}

TEST_F(FavouritesApp, ImportThenExportKeepsChineseNamesAndFolders)
{
    const std::string in = app.dir.path() + "/from-elsewhere.html";
    const std::string out = app.dir.path() + "/exported.html";
    std::ofstream(in, std::ios::binary) << exported_elsewhere;
    std::vector<FileChoice> asked;
    app.backend.on_choose_file = [&](const FileChoice& choice) {
        asked.push_back(choice);
        return choice.purpose == FileChoice::Purpose::Open ? in : out;
    };
    Window& menu = app.open_menu();
    app.click(menu, "收藏夹");
    app.click(main(), "导入收藏夹");
    ASSERT_EQ(app.history.favourites().size(), 3u);
    ASSERT_FALSE(app.boxes().empty());
    EXPECT_NE(app.boxes().back().text.find("导入了 3 项收藏"), std::string::npos);
    EXPECT_NE(app.boxes().back().text.find("2 项没有导入"), std::string::npos);
    // Twice the same file adds nothing.
    app.click(main(), "导入收藏夹");
    EXPECT_EQ(app.history.favourites().size(), 3u);

    app.click(main(), "导出收藏夹");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back().purpose, FileChoice::Purpose::Save);
    std::ifstream written(out, std::ios::binary);
    std::stringstream bytes;
    bytes << written.rdbuf();
    history::ReadBookmarks read = history::read_bookmark_file(bytes.str());
    ASSERT_EQ(read.favourites.size(), 3u);
    std::vector<std::string> names;
    for (const Favourite& f : read.favourites)
        names.push_back(f.folder + "|" + f.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(
        names, (std::vector<std::string> { "|顶层 <站>", "书签栏/新闻|每日新闻", "书签栏|网上银行 & 理财" }));
}

TEST_F(FavouritesApp, CancelledChoiceImportsNothing)
{
    app.backend.on_choose_file = [](const FileChoice&) { return std::string(); };
    Window& menu = app.open_menu();
    app.click(menu, "收藏夹");
    app.click(main(), "导入收藏夹");
    EXPECT_TRUE(app.history.favourites().empty());
    EXPECT_TRUE(app.boxes().empty());
}

} // namespace
} // namespace zeph
