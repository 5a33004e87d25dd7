#include "search_test_app.h"
#include "siteinfo/badges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zeph::test {
namespace {

// This must stay above the two keys built from it, as namespace-scope objects in one file are
// initialised from top to bottom.
const std::string feature_key = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\";
const std::string emulation = feature_key + "FEATURE_BROWSER_EMULATION";
const std::string gpu = feature_key + "FEATURE_GPU_RENDERING";

TEST(StartState, RegistryValuesAreNamedAfterTheRunningExecutable)
{
    SearchApp app;
    app.process.executable = app.dir.path() + "/ZephBrowser";
    app.start();
    EXPECT_EQ(app.registry.dword(emulation, "ZephBrowser"), 9000u);
    EXPECT_EQ(app.registry.dword(gpu, "ZephBrowser"), 9000u);
    // The count shows that these are the only two values written; a value named after the full
    // path would raise it.
    EXPECT_EQ(app.registry.values.size(), 2u);
}

TEST(StartState, ARenamedExecutableWritesNewValuesAndKeepsTheOld)
{
    SearchApp app;
    // One old value sits under each key, both different from 9000, so overwriting or clearing
    // either of them would show below.
    app.registry.values[{ emulation, "ZephBrowser" }] = 11001;
    app.registry.values[{ gpu, "Other" }] = 1;
    // The folder has a space and the name is not ASCII. Only the folder is cut off: the value is
    // named with its extension, "青鸢.bin".
    app.process.executable = "/opt/some dir/青鸢.bin";
    app.start();
    EXPECT_EQ(app.registry.dword(emulation, "青鸢.bin"), 9000u);
    EXPECT_EQ(app.registry.dword(gpu, "青鸢.bin"), 9000u);
    EXPECT_EQ(app.registry.dword(emulation, "ZephBrowser"), 11001u);
    EXPECT_EQ(app.registry.dword(gpu, "Other"), 1u);
}

TEST(StartState, AllFilesMissing)
{
    SearchApp app;
    app.start();
    EXPECT_EQ(app.tabs().current_page(), page::Browsing);
    for (int p : { page::UserCentre, page::OptionCentre, page::SecurityCentre })
        EXPECT_TRUE(app.tabs().page_hidden(p)) << p;
    EXPECT_FALSE(app.tabs().page_hidden(page::Navigation));
    // No start page saved: the built-in one shows, and nothing is asked of the network.
    EXPECT_TRUE(app.navigations().empty());
    EXPECT_NE(app.engine().shown_html().find("<title>起始页</title>"), std::string::npos);
    // Without a saved engine, the prefix, the picture and the option marks must all agree on
    // engine 0.
    EXPECT_EQ(app.core(), app.prefix(0));
    EXPECT_EQ(app.engine_picture(), app.logo(0));
    EXPECT_EQ(app.option_marks(), "1000");
    EXPECT_FALSE(app.button_of("关闭但不注销").checked());
    EXPECT_TRUE(app.button_of("关闭并注销").checked());
    EXPECT_EQ(app.main().get<ComboBox>("主页设置").current_item(), 0);
    EXPECT_TRUE(app.boxes().empty());
    // Nothing is written at start.
    for (const char* file : { "/soy.dll", "/home.htl", "/home.inf", "/User/dlz/mls.dll" })
        EXPECT_FALSE(app.exists(file)) << file;
}

TEST(StartState, LoginHabitFollowsTheKeepLoginFlag)
{
    // Both states are run, since a fixed default would pass one of them. The file is written
    // empty: its presence alone selects keeping the login, and the two buttons must be opposites.
    for (bool keep : { true, false }) {
        SearchApp app;
        if (keep)
            app.write("/User/dlz/mls.dll", "");
        app.start();
        EXPECT_EQ(app.button_of("关闭但不注销").checked(), keep);
        EXPECT_EQ(app.button_of("关闭并注销").checked(), !keep);
    }
}

TEST(StartState, OfflineStartShowsTheOfflineNameplateAndStillOpensTheStartPage)
{
    for (bool online : { true, false }) {
        SearchApp app;
        app.online.online = online;
        app.write("/home.htl", "http://start.example");
        // As the created handler leaves it: the start page's own title changes the look later.
        bool offline_look = false;
        // The wrapper copies the original handler in its capture before the assignment replaces
        // it, calls it first and then samples the nameplate at once. Reading after start() would
        // be too late.
        app.after_bind = [&](Window& main) {
            main.on_created = [&main, &app, &offline_look, created = main.on_created] {
                created();
                const auto& plate = main.get<SuperButton>("铭牌标识");
                offline_look = plate.width() == 34 && plate.caption() == " "
                    && plate.picture() == siteinfo::badge_picture(app.desktop, siteinfo::Badge::Globe);
            };
        };
        app.start();
        EXPECT_EQ(offline_look, !online) << (online ? "online" : "offline");
        EXPECT_EQ(app.navigations().at(0), "http://start.example");
        EXPECT_GE(app.online.checks, 1);
    }
}

TEST(StartState, OfflineLookFollowsAFirstProbeThatFailsLate)
{
    for (bool online : { true, false }) {
        SearchApp app;
        // The probe stays unanswered until finish_probe(), so the start has to go on without
        // knowing whether it is online.
        app.online.probing = true;
        app.write("/home.htl", "https://www.baidu.com/");
        app.start();
        const auto& plate = app.button_of("铭牌标识");
        ASSERT_EQ(plate.width(), 60) << online; // the listed start page, shown meanwhile
        app.online.finish_probe(online);
        app.settle();
        bool offline_look = plate.width() == 34 && plate.caption() == " "
            && plate.picture() == siteinfo::badge_picture(app.desktop, siteinfo::Badge::Globe);
        EXPECT_EQ(offline_look, !online) << online;
        // The late answer may change the nameplate but must not load the start page a second time.
        EXPECT_EQ(app.navigations().size(), 1u) << online;
    }
}

TEST(StartState, TemporariesOfInterruptedWritesAreRemoved)
{
    SearchApp app;
    app.write("/home.htl", "http://start.example");
    // Each name is a dot, the target's file name, ".writing-" and six characters, and the four lie
    // in four different folders.
    const char* stale[] = { "/.home.htl.writing-Ab12Cd", "/User/Password/.abc.jvey.writing-QwErTy",
        "/User/Account/.abc.zl.writing-000000", "/User/dlz/.name.ini.writing-zzzzzz" };
    for (const char* file : stale)
        app.write(file, "half");
    // A finished file next to the leftover ".abc.zl.writing-000000" shows that the cleanup goes by
    // the temporary name, not by the folder or the account.
    app.write("/User/Account/abc.zl", "abc");
    app.start();
    for (const char* file : stale)
        EXPECT_FALSE(std::filesystem::exists(app.files.path(file))) << file;
    EXPECT_TRUE(app.exists("/User/Account/abc.zl"));
    EXPECT_EQ(app.navigations().at(0), "http://start.example");
}

// Records each change of the controls the created handler touches, with what the services had
// seen by then, so the order of the nine steps can be read off.
class StepRecorder final : public ControlPeer {
public:
    StepRecorder(std::vector<std::string>& log, std::string name, SearchApp& app)
        : m_log(log)
        , m_name(std::move(name))
        , m_app(app)
    {
    }
    // The property is ignored, so each notification adds one entry; five changes to the nameplate
    // give five equal lines.
    void property_changed(Property) override
    {
        // The counters are read at the moment of the change. A step from "registry=0 loads=0" to
        // "registry=2 loads=1" between two entries proves that the registry and the navigation
        // came in between.
        m_log.push_back(m_name + " registry=" + std::to_string(m_app.registry.values.size()) + " online="
            + std::to_string(m_app.online.checks) + " loads=" + std::to_string(m_app.navigations().size()));
    }

private:
    // The log and the application are held by reference and must outlive the recorder.
    std::vector<std::string>& m_log;
    std::string m_name;
    SearchApp& m_app;
};

TEST(StartState, TheNineStepsRunInOrder)
{
    SearchApp app;
    app.online.online = false;
    // Each saved file gives a later step something to change; a step that finds nothing saved
    // could leave no trace in the log.
    app.write("/home.htl", "http://start.example");
    app.write("/soy.dll", app.prefix(2));
    app.write("/home.inf", "my.example");
    app.write("/User/dlz/mls.dll", "");

    std::vector<std::string> log;
    // Controls are given raw pointers to these recorders, which are destroyed before the
    // application declared above them. The peers are therefore set back to null right after
    // loading.
    std::vector<std::unique_ptr<StepRecorder>> recorders;
    const char* watched[] = { "浏览选择夹", "地址栏", "搜索引擎核心", "铭牌标识", "关闭但不注销",
        "关闭并注销", "主页设置", "地址采集栏", "保存修改1", "我的搜索引擎", "选择搜狗" };
    app.after_bind = [&](Window& main) {
        for (const char* name : watched) {
            recorders.push_back(std::make_unique<StepRecorder>(log, name, app));
            main.get<Control>(name).set_peer(recorders.back().get());
        }
    };
    app.desktop.load_window("主窗口");
    for (const char* name : watched)
        app.main().get<Control>(name).set_peer(nullptr);

    // The view's own load events come later; the created handler's changes are these.
    const std::vector<std::string> expected = {
        "浏览选择夹 registry=0 online=0 loads=0", // 1: three pages hidden
        "浏览选择夹 registry=0 online=0 loads=0",
        "浏览选择夹 registry=0 online=0 loads=0",
        "地址栏 registry=2 online=0 loads=1", // 2 and 3 done; 4: the address bar
        "搜索引擎核心 registry=2 online=0 loads=1", // 5: the prefix
        "铭牌标识 registry=2 online=1 loads=1", // 6: offline look, width, caption, picture, and
        "铭牌标识 registry=2 online=1 loads=1", // the tooltip and the name read out that say
        "铭牌标识 registry=2 online=1 loads=1", // it in words
        "铭牌标识 registry=2 online=1 loads=1",
        "铭牌标识 registry=2 online=1 loads=1",
        "关闭但不注销 registry=2 online=1 loads=1", // 7: the login habit
        "主页设置 registry=2 online=1 loads=1", // 8: the custom start page
        "地址采集栏 registry=2 online=1 loads=1",
        "地址采集栏 registry=2 online=1 loads=1",
        "保存修改1 registry=2 online=1 loads=1",
        "我的搜索引擎 registry=2 online=1 loads=1", // 9: the saved engine
        "选择搜狗 registry=2 online=1 loads=1",
    };
    // This guards the range taken below. Only the first 17 entries are compared, so later changes
    // do not matter, but an unexpected one among them does.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
}

TEST(StartState, BadFilesStillStart)
{
    // Two mebibytes in which every byte value occurs: 37 is odd, so any 256 neighbouring positions
    // give 256 different values (11, 48, 85 and so on), zero bytes included.
    std::string junk(2 << 20, '\0');
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 37 + 11) % 256);
    SearchApp app;
    for (const char* file : { "/home.htl", "/home.inf", "/soy.dll" })
        app.write(file, junk);
    app.start();
    // Unreadable content is not treated like a missing file, which would give item 0 and the marks
    // "1000".
    EXPECT_EQ(app.main().get<ComboBox>("主页设置").current_item(), 5);
    EXPECT_EQ(app.option_marks(), "0000");
    EXPECT_EQ(app.navigations().size(), 1u);
}

} // namespace
} // namespace zeph::test
