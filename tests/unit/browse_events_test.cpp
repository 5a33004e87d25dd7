// The handlers of 青鸢浏览框's events: the refresh/stop pair, the browsing tab's caption, the
// offline nameplate and new windows kept in the one view.

#include "pages.h"
#include "siteinfo/badges.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using namespace zeph;

// Calls `probe` after the handler of one event has run, so a test sees what each event leaves.
template <typename R, typename... Args>
void probe_after(
    std::function<R(Args...)>& slot, std::string event, std::function<void(const std::string&)> probe)
{
    slot = [inner = slot, event, probe](Args... args) -> R {
        if constexpr (std::is_void_v<R>) {
            if (inner)
                inner(args...);
            probe(event);
        } else {
            R answer = inner ? inner(args...) : R {};
            probe(event);
            return answer;
        }
    };
}

class BrowseEvents : public ::testing::Test {
protected:
    BrowseEvents()
        : main(app.start())
        , view(app.view())
        , tabs(main.get<PageControl>("浏览选择夹"))
        , refresh(main.get<SuperButton>("刷新"))
    {
    }

    std::string tab_caption() const { return tabs.page_caption(page::Browsing); }

    test::HeadlessApp app;
    Window& main;
    HtmlView& view;
    PageControl& tabs;
    SuperButton& refresh;
};

TEST_F(BrowseEvents, ATitledPageEventByEvent)
{
    struct Step {
        std::string event;
        bool refresh_visible;
        std::string tab;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    auto record = [&](const std::string& event) {
        steps.push_back({ event, refresh.visible(), tab_caption() });
    };
    probe_after(view.on_about_to_navigate, "about to navigate", record);
    probe_after(view.on_download_started, "download started", record);
    probe_after(view.on_command_state_changed, "command state", record);
    probe_after(view.on_navigation_finished, "navigation finished", record);
    probe_after(view.on_download_progress, "progress", record);
    probe_after(view.on_title_changed, "title changed", record);
    probe_after(view.on_download_finished, "download finished", record);
    probe_after(view.on_document_ready, "document ready", record);

    // Before any page (the built-in start page raises no events) the tab reads as built.
    ASSERT_EQ(tab_caption(), "当前浏览页");
    app.backend.web.serve("http://a.example/", { "示例页面", "", false });
    app.visit("http://a.example/");

    const std::string before = "当前浏览页";
    // Shown, the page names the tab by its address until its title is there.
    const std::string shown = "当前浏览页：http://a.example/";
    const std::string after = "当前浏览页：示例页面";
    const std::vector<Step> expected = {
        { "about to navigate", true, before },
        { "download started", false, before },
        { "command state", false, before },
        { "command state", false, before },
        { "navigation finished", false, shown },
        { "progress", false, shown },
        { "title changed", false, shown },
        { "progress", false, shown },
        { "download finished", true, shown },
        { "document ready", true, after },
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].event, expected[i].event) << i;
        EXPECT_EQ(steps[i].refresh_visible, expected[i].refresh_visible) << steps[i].event;
        EXPECT_EQ(steps[i].tab, expected[i].tab) << steps[i].event;
    }
}

TEST_F(BrowseEvents, TabNamesEveryDocumentNeverThePreviousOne)
{
    app.backend.web.serve("http://a.example/", { "第一页", "", false });
    app.backend.web.serve("http://untitled.example/", { "", "", false });
    app.backend.web.serve("http://broken.example/", { "无法访问此网站", "", true });
    app.visit("http://a.example/");
    EXPECT_EQ(tab_caption(), "当前浏览页：第一页");
    // A document without a title goes by its address.
    app.visit("http://untitled.example/");
    EXPECT_EQ(tab_caption(), "当前浏览页：http://untitled.example/");
    app.visit("http://broken.example/");
    EXPECT_EQ(tab_caption(), "当前浏览页：无法访问此网站");
    EXPECT_TRUE(refresh.visible());
    // Only the browsing tab is renamed.
    EXPECT_EQ(tabs.page_caption(page::Navigation), "Vellun导航页");
}

TEST_F(BrowseEvents, RefreshFollowsTheLastOfTheLoadEvents)
{
    struct Case {
        const char* name;
        std::vector<const char*> events;
        bool refresh_visible;
    };
    const Case cases[] = {
        { "one download", { "started" }, false },
        { "ready ends it", { "started", "ready" }, true },
        { "several downloads, then ready", { "started", "started", "ready" }, true },
        { "a download after ready", { "started", "ready", "started" }, false },
        { "finished ends it", { "started", "finished" }, true },
        { "a download after finished", { "started", "finished", "started" }, false },
    };
    auto& address_bar = main.get<EditBox>("地址栏");
    for (const Case& c : cases) {
        for (const char* event : c.events) {
            if (std::string(event) == "started") {
                view.raise_download_started();
                address_bar.set_progress(0.4);
            } else if (std::string(event) == "finished") {
                view.raise_download_finished();
            } else {
                view.raise_document_ready("http://a.example/");
                EXPECT_EQ(address_bar.progress(), 0) << c.name << ": ready clears the progress";
            }
        }
        EXPECT_EQ(refresh.visible(), c.refresh_visible) << c.name;
        view.raise_document_ready("http://a.example/");
    }
}

TEST_F(BrowseEvents, OfflineDownloadStartGivesTheNameplateItsOfflineLook)
{
    auto& plate = main.get<SuperButton>("铭牌标识");
    const std::string globe = siteinfo::badge_picture(app.desktop, siteinfo::Badge::Globe);
    ASSERT_FALSE(globe.empty());

    struct Case {
        const char* name;
        bool online;
        bool offline_look;
    };
    const Case cases[] = {
        { "online: the nameplate stays", true, false },
        { "offline: width 34, a space, the globe", false, true },
    };
    bool looked = false;
    probe_after(view.on_download_started, "download started", [&](const std::string&) {
        looked = plate.width() == 34 && plate.caption() == " " && plate.picture() == globe;
    });
    for (const Case& c : cases) {
        plate.set_width(79);
        plate.set_caption("正在查询");
        plate.set_picture("");
        app.online.online = c.online;
        int checks = app.online.checks;
        view.raise_download_started();
        view.raise_download_started();
        EXPECT_EQ(looked, c.offline_look) << c.name;
        // Every download start asks again; the monitor answers at once.
        EXPECT_EQ(app.online.checks, checks + 2) << c.name;
        EXPECT_FALSE(refresh.visible()) << c.name;
        view.raise_document_ready("http://a.example/");
    }
}

// Offline, the load shows the offline look until a page is shown; then the page's own state.
TEST_F(BrowseEvents, OfflineLookLastsUntilAPageIsShown)
{
    app.online.online = false;
    auto& plate = main.get<SuperButton>("铭牌标识");
    std::string caption_at_start;
    int width_at_start = 0;
    probe_after(view.on_download_started, "download started", [&](const std::string&) {
        caption_at_start = plate.caption();
        width_at_start = plate.width();
    });
    app.visit("http://unlisted.example/");
    EXPECT_EQ(width_at_start, 34);
    EXPECT_EQ(caption_at_start, " ");
    EXPECT_EQ(plate.caption(), "未加密");
    EXPECT_EQ(plate.tooltip(), "连接未加密，点击查看网站名片");
    EXPECT_TRUE(refresh.visible());
}

TEST_F(BrowseEvents, NewWindowsOpenInTheOneView)
{
    struct Case {
        const char* name;
        std::string hovered; // the status text
        std::string target; // what the engine knows of the new window
        std::string expected;
    };
    const Case cases[] = {
        { "target known", "http://hovered.example/", "http://target.example/", "http://target.example/" },
        { "script-opened, nothing hovered", "", "http://opened.example/", "http://opened.example/" },
        { "target unknown: the status text", "http://hovered.example/", "", "http://hovered.example/" },
        { "nothing known: an empty address", "", "", "" },
    };
    for (const Case& c : cases) {
        app.engine().hover_link(c.hovered);
        size_t before = app.engine().navigations().size();
        EXPECT_FALSE(app.engine().open_new_window(c.target)) << c.name << ": the engine opens no window";
        ASSERT_EQ(app.engine().navigations().size(), before + 1) << c.name;
        EXPECT_EQ(app.engine().navigations().back(), c.expected) << c.name;
        app.settle();
        EXPECT_EQ(tabs.current_page(), page::Browsing) << c.name;
        EXPECT_EQ(app.desktop.windows().size(), 1u) << c.name;
    }
}

TEST_F(BrowseEvents, BlankWindowIsLeftToTheEngineAndThePageStays)
{
    app.visit("http://a.example/");
    app.engine().hover_link("http://hovered.example/");
    size_t before = app.engine().navigations().size();
    EXPECT_TRUE(app.engine().open_new_window("about:blank")) << "the engine keeps the blank window itself";
    app.settle();
    EXPECT_EQ(app.engine().navigations().size(), before)
        << "neither the blank page nor the hovered link loads";
    EXPECT_EQ(view.address(), "http://a.example/");
}

TEST_F(BrowseEvents, EveryNavigationProceeds)
{
    // Nothing answers about-to-navigate, so a page the user asked for is never cancelled.
    app.visit("http://a.example/");
    EXPECT_EQ(view.address(), "http://a.example/");
    EXPECT_TRUE(view.raise_about_to_navigate("http://b.example/"));
    // Command state changes leave 前进 and 后退 enabled.
    view.raise_command_state_changed(0, false);
    view.raise_command_state_changed(1, false);
    EXPECT_FALSE(main.get<SuperButton>("前进").disabled());
    EXPECT_FALSE(main.get<SuperButton>("后退").disabled());
}

// The nameplate as built, and whether it shows the offline look now.
class BrowseEventsWhileProbing : public BrowseEvents {
protected:
    BrowseEventsWhileProbing()
        : plate(main.get<SuperButton>("铭牌标识"))
        , globe(siteinfo::badge_picture(app.desktop, siteinfo::Badge::Globe))
    {
        reset_plate();
        // Nothing proven yet: is_online() alone would already say no.
        app.online.online = false;
        app.online.probing = true;
    }
    void reset_plate()
    {
        plate.set_width(79);
        plate.set_caption("正在查询");
        plate.set_picture("");
    }
    bool offline_look() const
    {
        return plate.width() == 34 && plate.caption() == " " && plate.picture() == globe;
    }

    SuperButton& plate;
    std::string globe;
};

TEST_F(BrowseEventsWhileProbing, DownloadStartWaitsForTheProbeOnItsWay)
{
    for (bool online : { true, false }) {
        SCOPED_TRACE(online ? "probe answers online" : "probe answers offline");
        reset_plate();
        app.online.probing = true;
        view.raise_download_started();
        EXPECT_FALSE(refresh.visible());
        EXPECT_FALSE(offline_look()) << "applied before the probe answered";
        app.online.finish_probe(online);
        EXPECT_EQ(offline_look(), !online);
        view.raise_document_ready("http://a.example/");
    }
}

TEST_F(BrowseEventsWhileProbing, ALateAnswerCountsOnlyForTheLoadStillRunning)
{
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool offline_look;
    };
    const Case cases[] = {
        { "still loading", [] {}, true },
        { "the page became ready", [&] { view.raise_document_ready("http://a.example/"); }, false },
        { "the download finished", [&] { view.raise_download_finished(); }, false },
        // As the title-changed handler sets a recognised site's nameplate.
        { "the nameplate was set for the page",
            [&] {
                plate.set_caption("百度");
                plate.set_width(60);
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_plate();
        app.online.probing = true;
        view.raise_download_started();
        c.meanwhile();
        const int width = plate.width();
        app.online.finish_probe(false);
        EXPECT_EQ(offline_look(), c.offline_look);
        if (!c.offline_look) {
            EXPECT_EQ(plate.width(), width);
        }
        view.raise_document_ready("http://a.example/");
    }
}

TEST_F(BrowseEventsWhileProbing, AnOlderLoadsDeadlineLeavesTheNewerOneAlone)
{
    view.raise_download_started();
    view.raise_download_started();
    ASSERT_EQ(app.online.waiting.size(), 2u);
    // The first load's wait runs out with no answer while the newer one still waits.
    auto first = std::move(app.online.waiting.front());
    app.online.waiting.erase(app.online.waiting.begin());
    first(false);
    EXPECT_FALSE(offline_look());
    app.online.finish_probe(true);
    EXPECT_FALSE(offline_look());
}

TEST_F(BrowseEventsWhileProbing, ANewerNavigationKeepsTheNameplateItsTitleGave)
{
    // A listed site: the answer comes once its title has been handled, before the load ends.
    bool answered = false;
    probe_after(view.on_title_changed, "title changed", [&](const std::string&) {
        if (!answered) {
            answered = true;
            app.online.finish_probe(false);
        }
    });
    view.raise_download_started(); // the page before it, still loading
    app.visit("https://www.baidu.com/");
    ASSERT_TRUE(answered);
    EXPECT_EQ(plate.width(), 60);
    EXPECT_FALSE(offline_look());
    EXPECT_TRUE(refresh.visible());
}

} // namespace
