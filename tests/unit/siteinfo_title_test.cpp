// The title-changed handler on the whole program: the title label, the address bar, the address
// record file and the nameplate with its site icon, over the built-in table.

#include "platform/codec.h"
#include "siteinfo/host_match.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/title_handler.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

// An address whose host the row's fragment names, over https unless the fragment names a scheme.
std::string address_for(const NameplateRow& row)
{
    std::string_view fragment = row.fragment;
    std::string scheme = "https";
    if (size_t separator = fragment.find("://"); separator != std::string_view::npos) {
        scheme = fragment.substr(0, separator);
        fragment.remove_prefix(separator + 3);
    }
    if (fragment.ends_with('/'))
        fragment.remove_suffix(1);
    std::string host(fragment);
    if (fragment.starts_with('.'))
        host = "www" + host;
    else if (fragment.find('.') == std::string_view::npos)
        host = "www." + host + ".com";
    return scheme + "://" + host + "/";
}

// Where the row's icon is asked for from an https page.
std::string https_icon(const NameplateRow& row) { return "https" + std::string(row.favicon.substr(4)); }

bool plain_domain(const NameplateRow& row)
{
    return row.fragment.find('.') != std::string_view::npos
        && row.fragment.find("://") == std::string_view::npos;
}

// The `skip`-th row of that badge that its own address selects (not an earlier row).
const NameplateRow& listed(Badge badge, int skip = 0, bool (*also)(const NameplateRow&) = nullptr)
{
    for (const NameplateRow& row : nameplate_table()) {
        if (row.badge == badge && (!also || also(row)) && find_nameplate_row(address_for(row)) == &row
            && skip-- == 0)
            return row;
    }
    throw std::runtime_error("no such row in the table");
}

// The built-in table's fragments are read once and cached; the cache must answer as the
// table itself does, for every row's own address and its look-alikes.
TEST(HostMatch, BuiltInTableAnswersAsAnyTable)
{
    for (const NameplateRow& row : nameplate_table()) {
        const std::string address = address_for(row);
        const std::string host = address_host(address)->host;
        for (const std::string& probe : { address, "http://" + host + ".evil.example/",
                 "http://x" + host + "/", "https://" + host + "/", "http://evil.example/?" + host }) {
            EXPECT_EQ(find_nameplate_row(probe), find_nameplate_row(probe, nameplate_table())) << probe;
        }
        EXPECT_NE(find_nameplate_row(address), nullptr) << address;
    }
}

class TitleChanged : public ::testing::Test {
protected:
    void SetUp() override { app.start(); }

    SuperButton& plate() const { return app.main().get<SuperButton>("铭牌标识"); }
    PictureBox& icon() const { return app.main().get<PictureBox>("网站图标"); }
    EditBox& address_bar() const { return app.main().get<EditBox>("地址栏"); }
    size_t requests() const { return app.http.requests.size(); }
    // No row vouches for the page: nothing of an earlier site is left on show, and the
    // nameplate shows the state's own look.
    void expect_uncertified(const std::string& why, PageState state = PageState::NotEncrypted) const
    {
        SCOPED_TRACE(why);
        const StateLook& look = state_look(state);
        EXPECT_EQ(plate().caption(), look.caption);
        EXPECT_EQ(plate().width(), look.width);
        EXPECT_EQ(plate().picture(), app.desktop.resource(look.badge));
        EXPECT_EQ(icon().picture(), "");
    }
    const std::string& heading() const { return app.main().get<Label>("监测状态").caption(); }
    static HttpResponse body(std::string bytes, int status = 200)
    {
        return { true, status, std::move(bytes) };
    }

    test::HeadlessApp app;
};

TEST_F(TitleChanged, CopiesTitleAndAddressAndRecordsTheAddress)
{
    const std::string address = "http://unlisted.example/路径?q=1";
    app.backend.web.serve(address, { "页面标题", {}, false });
    address_bar().user_replace("half-typed text");
    app.visit(address);
    EXPECT_EQ(app.main().get<Label>("网页标题").caption(), "页面标题");
    EXPECT_EQ(address_bar().content(), address);
    // GB18030 bytes, no terminator, no line end.
    EXPECT_EQ(app.read(address_record_file), "http://unlisted.example/\xC2\xB7\xBE\xB6?q=1");
}

TEST_F(TitleChanged, EmptyAddressStillWritesAnEmptyRecord)
{
    app.write(address_record_file, "old address");
    ASSERT_EQ(app.view().address(), ""); // no start page: the view holds nothing
    app.view().raise_title_changed("空白");
    EXPECT_EQ(app.main().get<Label>("网页标题").caption(), "空白");
    EXPECT_EQ(address_bar().content(), "");
    EXPECT_TRUE(app.exists(address_record_file));
    EXPECT_EQ(app.read(address_record_file), "");
    expect_uncertified("an empty address", PageState::NotCertified);
    EXPECT_EQ(requests(), 0u);
}

TEST_F(TitleChanged, FailedRecordWriteDoesNotStopRecognition)
{
    app.fs.fail_writes_to(app.files.path(address_record_file));
    const NameplateRow& row = listed(Badge::Certified);
    app.visit(address_for(row));
    EXPECT_FALSE(app.exists(address_record_file));
    EXPECT_EQ(plate().caption(), row.name);
    EXPECT_EQ(requests(), 1u);
}

TEST_F(TitleChanged, HitAppliesTheRowAtOnceAndTheIconWhenItArrives)
{
    icon().set_picture("previous icon");
    const NameplateRow& row = listed(Badge::Certified);
    app.visit(address_for(row));
    EXPECT_EQ(plate().caption(), row.name);
    EXPECT_EQ(plate().width(), row.width);
    EXPECT_EQ(nameplate_badge(app.main(), app.context), Badge::Certified);
    ASSERT_EQ(requests(), 1u);
    EXPECT_EQ(app.http.requests[0].url, https_icon(row));
    EXPECT_EQ(icon().picture(), ""); // nothing waits for the network, nor shows the site before

    app.http.answer(0, body("icon bytes", 404)); // the body counts whatever the status
    EXPECT_EQ(icon().picture(), "icon bytes");
}

TEST_F(TitleChanged, FailedFetchEmptiesTheIcon)
{
    icon().set_picture("previous icon");
    const NameplateRow& row = listed(Badge::Globe, 0, plain_domain);
    app.visit(address_for(row));
    app.http.answer(0, HttpResponse {});
    EXPECT_EQ(icon().picture(), "");
    EXPECT_EQ(plate().caption(), row.name); // applied all the same
    EXPECT_EQ(nameplate_badge(app.main(), app.context), Badge::Globe);
}

TEST_F(TitleChanged, AnswerOvertakenByALaterHitIsDropped)
{
    const NameplateRow& first = listed(Badge::Certified, 0);
    const NameplateRow& second = listed(Badge::Certified, 1);
    app.visit(address_for(first));
    app.visit(address_for(second));
    ASSERT_EQ(requests(), 2u);

    app.http.answer(0, body("first icon")); // late: the second site is shown now
    EXPECT_EQ(icon().picture(), "");
    app.http.answer(1, body("second icon"));
    EXPECT_EQ(icon().picture(), "second icon");
    EXPECT_EQ(plate().caption(), second.name);
}

TEST_F(TitleChanged, LateAnswerAfterTheNewerOneKeepsTheNewer)
{
    app.visit(address_for(listed(Badge::Certified, 0)));
    app.visit(address_for(listed(Badge::Certified, 1)));
    app.http.answer(1, body("second icon"));
    app.http.answer(0, body("first icon"));
    EXPECT_EQ(icon().picture(), "second icon");
}

// A page that retitles itself (a counter, a chat) asks for no more icons, and neither does
// the next visit of the same site.
TEST_F(TitleChanged, EachSitesIconIsAskedForOnceARun)
{
    const NameplateRow& row = listed(Badge::Certified);
    app.visit(address_for(row));
    for (int i = 0; i < 200; ++i)
        app.view().raise_title_changed("(" + std::to_string(i) + ") 新消息");
    ASSERT_EQ(requests(), 1u);
    app.http.answer(0, body("icon"));
    EXPECT_EQ(icon().picture(), "icon");
    app.visit("https://unlisted.example/");
    EXPECT_EQ(icon().picture(), "");
    app.visit(address_for(row));
    EXPECT_EQ(icon().picture(), "icon");
    EXPECT_EQ(requests(), 1u);
}

TEST_F(TitleChanged, UnlistedSiteAfterAListedOneGetsTheUncertifiedLook)
{
    const NameplateRow& row = listed(Badge::Certified);
    app.visit(address_for(row));
    ASSERT_EQ(plate().caption(), row.name);
    app.visit("http://unlisted.example/");
    expect_uncertified("right after the title change");
    // The listed site's icon arrives late: it belongs to no page on show.
    app.http.answer(0, body("icon"));
    expect_uncertified("after the listed site's icon arrived");
    EXPECT_EQ(requests(), 1u); // no row, no fetch
    EXPECT_EQ(app.main().get<Label>("网页标题").caption(), "http://unlisted.example/");
    EXPECT_EQ(address_bar().content(), "http://unlisted.example/");
    EXPECT_EQ(app.read(address_record_file), "http://unlisted.example/");
    EXPECT_EQ(heading(), "监测状态：中等风险");

    // Back to a listed site: its row again, with its icon, kept from the first visit.
    app.visit(address_for(row));
    EXPECT_EQ(plate().caption(), row.name);
    EXPECT_EQ(icon().picture(), "icon");
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(heading(), "监测状态：安全");
}

TEST_F(TitleChanged, HostsThatMerelyHoldAListedNameAreUncertified)
{
    const std::string host = address_host(address_for(listed(Badge::Certified, 0, plain_domain)))->host;
    for (const std::string& address : {
             "http://evil.example/?q=" + host,
             "http://evil.example/" + host,
             "http://" + host + ".evil.example/",
             "http://" + host + "@evil.example/",
             std::string("http://hao123.evil.example/"),
             std::string("http://www.hao123.com.evil.example/"),
         }) {
        app.visit(address_for(listed(Badge::Certified))); // a certified site just before
        app.visit(address);
        SCOPED_TRACE(address);
        EXPECT_NE(nameplate_badge(app.main(), app.context), Badge::Certified);
        EXPECT_NE(plate().caption(), listed(Badge::Certified, 0, plain_domain).name);
        EXPECT_EQ(icon().picture(), "");
        EXPECT_NE(heading(), "监测状态：安全");
    }
    for (const test::FakeHttp::Request& request : app.http.requests)
        EXPECT_EQ(request.url, https_icon(listed(Badge::Certified))); // only the certified site's
}

// A title may come after the load has finished (a script sets it, an error page is shown):
// the report follows it then, not the page before.
TEST_F(TitleChanged, LateTitleReassessesTheReport)
{
    app.visit(address_for(listed(Badge::Certified)));
    ASSERT_EQ(heading(), "监测状态：安全");
    app.backend.web.serve("http://unlisted.example/", { "", {}, false }); // no title while loading
    app.visit("http://unlisted.example/");
    app.view().raise_title_changed("稍后的标题");
    expect_uncertified("after the late title");
    EXPECT_EQ(heading(), "监测状态：中等风险");
}

// An open card describes the page it was opened on; a page loaded under it (a redirect, a
// script) closes it, while the same page retitling itself does not.
TEST_F(TitleChanged, OpenCardTellsOfAnotherPageWhenItIsShown)
{
    app.visit(address_for(listed(Badge::Certified)));
    plate().user_click();
    app.settle();
    ASSERT_NE(app.window("网站名片窗口"), nullptr);
    app.visit("http://unlisted.example/");
    Window* card = app.window("网站名片窗口");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->get<Label>("网站等级").caption(), "连接未加密");
    EXPECT_EQ(card->get<Label>("主办者").caption(), "");
}

TEST_F(TitleChanged, CardStaysWhileTheSamePageRetitlesItself)
{
    app.visit(address_for(listed(Badge::Certified)));
    plate().user_click();
    app.settle();
    app.view().raise_title_changed("(1) 新消息");
    app.settle();
    EXPECT_NE(app.window("网站名片窗口"), nullptr);
}

TEST_F(TitleChanged, AnswerAfterTheWindowIsGoneIsIgnored)
{
    app.visit(address_for(listed(Badge::Certified)));
    app.desktop.destroy_window(app.main());
    app.settle();
    app.http.answer(0, body("icon")); // must not touch the freed window
    EXPECT_EQ(app.window("主窗口"), nullptr);
}

} // namespace
} // namespace zeph::siteinfo
