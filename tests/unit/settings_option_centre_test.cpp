/*
 * Works through the option centre as a user sees it: four section buttons that have to agree with
 * a label, a page and a check mark, then saving, leaving, the greyed controls and the fixed texts.
 * The sections table ties button, label and page together and serves both the clicking and the
 * reading of marks. The tests open the centre through open_option_centre(), which unhides its tab
 * and picks a section without clicking a section button. What must not happen is checked too: no
 * stray boxes, files, navigations or windows.
 */
#include "search_test_app.h"

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

struct SectionCase {
    const char* button;
    const char* label;
    // Doubles as the position in the mark string, so it must equal the row's own place in the
    // table: page 2 belongs to the third row and reads "0010".
    int page;
};

const SectionCase sections[] = {
    { "通用设置按钮", "选项设置 - 通用设置", 0 }, { "高级设置按钮", "选项设置 - 高级设置", 1 },
    { "实验室", "选项设置 - 其它设置", 2 },
    { "关于浏览器", "关于浏览器", 3 }, // no "选项设置 - " before this one
};

// Built in table order, one character per button, so a mark left behind on the previous section
// shows as a second 1.
std::string section_marks(const SearchApp& app)
{
    std::string marks;
    for (const auto& s : sections)
        marks += app.button_of(s.button).checked() ? '1' : '0';
    return marks;
}

// Label, page and mark are set up at start although the centre's tab is still hidden, so the first
// opening finds them in agreement.
TEST(SettingsOptionCentre, StartsOnGeneralSettings)
{
    SearchApp app;
    app.start();
    EXPECT_TRUE(app.tabs().page_hidden(page::OptionCentre));
    EXPECT_EQ(app.main().get<Label>("选项设置当前停留").caption(), "选项设置 - 通用设置");
    EXPECT_EQ(app.main().get<PageControl>("设置选择夹").current_page(), 0);
    EXPECT_EQ(section_marks(app), "1000");
}

// Every section button, also when clicked from each other section and when already checked.
TEST(SettingsOptionCentre, SectionButtonsSelectLabelPageAndMark)
{
    // Sixteen pairs, each in a fresh app so that no click carries over. The pairs of equal buttons
    // check that a second click does not uncheck the section.
    for (const auto& from : sections) {
        for (const auto& to : sections) {
            SearchApp app;
            app.start();
            app.open_option_centre();
            app.button_of(from.button).user_click();
            app.button_of(to.button).user_click();

            std::string marks = "0000";
            marks[to.page] = '1';
            std::string name = std::string(from.button) + " then " + to.button;
            EXPECT_EQ(section_marks(app), marks) << name;
            EXPECT_EQ(app.main().get<Label>("选项设置当前停留").caption(), to.label) << name;
            EXPECT_EQ(app.main().get<PageControl>("设置选择夹").current_page(), to.page) << name;
        }
    }
}

// Two options are moved away from their defaults first, cache clearing to on and history to off,
// so the report has to show stored values and not the built-in ones.
TEST(SettingsOptionCentre, SaveAndApplyTellsHowEachOptionStands)
{
    SearchApp app;
    app.start();
    app.open_option_centre(2);
    app.main().get<CheckBox>("实验室功能选择框3").user_click();
    app.open_option_centre(1);
    app.main().get<CheckBox>("插件5").user_click();
    // Overwrites what the engine was told by the clicks. Only a save that hands over the stored
    // options again can bring the two values back.
    app.backend.apply_engine_options({});
    app.button_of("保存设置按钮").user_click();

    ASSERT_EQ(app.boxes().size(), 1u);
    const std::string& text = app.boxes()[0].text;
    EXPECT_EQ(app.boxes()[0].title, "提示");
    EXPECT_EQ(app.boxes()[0].flags, MessageInformation);
    EXPECT_TRUE(text.starts_with("设置已保存并应用：")) << text;
    // Lines that begin with a newline are matched from the start of a report line; the last two
    // are parts of sentences and may stand anywhere in the text.
    for (const char* line : { "\n保存历史和浏览痕迹：关",
             "\n退出浏览器时自动清理缓存文件：开（退出时清理网页缓存）", "\n授权我们获取您的位置信息：关",
             "\n开启邮件发送功能【安全】：开", "\n开启M-Z7内核引擎：关", "\n启动时检查是否为默认浏览器：关",
             "网页数据从下次启动起不再写入磁盘", "不统计、不上传任何使用数据" })
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // Applied again: the engine hears the stored options, not what it was told last.
    EXPECT_FALSE(app.backend.engine_options().keeps_data);
    EXPECT_TRUE(app.backend.engine_options().clears_cache_at_exit);
    EXPECT_EQ(app.tabs().current_page(), page::OptionCentre);
    // Saving here writes neither the default engine nor the start page, as neither was chosen in
    // this test.
    EXPECT_FALSE(app.exists("/soy.dll"));
    EXPECT_FALSE(app.exists("/home.htl"));
}

// Leaves from section 1 and not from 0, so that a return to the first section could not be
// mistaken for a remembered one.
TEST(SettingsOptionCentre, LeavingHidesThePageAndReturnsToBrowsing)
{
    SearchApp app;
    app.start();
    app.open_option_centre();
    app.button_of("高级设置按钮").user_click();
    app.button_of("退出设置按钮").user_click();
    EXPECT_TRUE(app.tabs().page_hidden(page::OptionCentre));
    EXPECT_EQ(app.tabs().current_page(), page::Browsing);
    EXPECT_TRUE(app.boxes().empty());

    // Entering again shows the section where it was left.
    app.tabs().set_page_hidden(page::OptionCentre, false);
    app.tabs().set_current_page(page::OptionCentre);
    // The tab is reopened by hand above because open_option_centre() would set the section itself
    // and hide whether it was kept.
    EXPECT_EQ(app.main().get<PageControl>("设置选择夹").current_page(), 1);
    EXPECT_EQ(app.main().get<Label>("选项设置当前停留").caption(), "选项设置 - 高级设置");
    EXPECT_EQ(section_marks(app), "0100");
}

// What this program does not have is greyed, says why and cannot be changed; the about page's
// buttons still do nothing.
TEST(SettingsOptionCentre, UnavailableControlsSayWhyAndDoNothing)
{
    SearchApp app;
    app.start();
    // Taken after start() so that the comparison at the end counts only what the clicks below
    // cause.
    size_t navigations = app.navigations().size();

    // why is a fragment of the tooltip, so the wording around it may change as long as the reason
    // stays in it.
    struct Case {
        int section;
        const char* name;
        const char* why;
    };
    const Case greyed[] = {
        { 0, "GPS1", "不搜集" },
        { 1, "插件7", "不上传" },
        { 1, "插件4", "证书吊销" },
        { 2, "实验室功能选择框4", "信息推荐" },
        { 2, "实验室功能选择框2", "浏览器名称" },
        { 2, "打开Internet选项", "Internet Explorer" },
    };
    for (const Case& c : greyed) {
        app.open_option_centre(c.section);
        Control& control = app.main().get<Control>(c.name);
        EXPECT_TRUE(control.disabled()) << c.name;
        EXPECT_NE(control.tooltip().find(c.why), std::string::npos) << c.name << ": " << control.tooltip();
        // The greyed controls are of two kinds, hence the cast. Each one is clicked although
        // disabled and must remain unchecked.
        if (auto* box = dynamic_cast<CheckBox*>(&control)) {
            box->user_click();
            EXPECT_FALSE(box->checked()) << c.name;
        } else {
            static_cast<SuperButton&>(control).user_click();
            EXPECT_FALSE(static_cast<SuperButton&>(control).checked()) << c.name;
        }
    }
    app.open_option_centre(2);
    // Checked and disabled: it cannot be changed.
    app.main().get<CheckBox>("实验室功能选择框8").user_click();
    // The opposite of the greyed ones above: this box is fixed at checked, so a click that got
    // through would clear it.
    EXPECT_TRUE(app.main().get<CheckBox>("实验室功能选择框8").checked());
    app.open_option_centre(3);
    for (const char* name : { "检查更新按钮", "官方网站", "载入协议" })
        app.button_of(name).user_click();
    app.settle();

    EXPECT_TRUE(app.boxes().empty());
    EXPECT_FALSE(app.exists("/browsing.ini"));
    EXPECT_EQ(app.navigations().size(), navigations);
    // One window is the main window alone, so none of the buttons has opened another.
    EXPECT_EQ(app.desktop.windows().size(), 1u);
    EXPECT_EQ(app.main().get<Label>("查询更新信息").caption(), "");
    EXPECT_EQ(app.tabs().current_page(), page::OptionCentre);
}

TEST(SettingsOptionCentre, PagesCarryTheirTextsAsBuilt)
{
    SearchApp app;
    app.start();
    const Window& main = app.main();
    EXPECT_EQ(main.get<Label>("版本标签1").caption(), "内核版本：M-Z7 3.2.8280");
    EXPECT_EQ(main.get<Label>("版本标签2").caption(), "当前版本：7.0.106.2016");
    EXPECT_EQ(main.get<Label>("更新日期标签").caption(), "更新日期 ：2016年10月06日");
    EXPECT_EQ(main.get<SuperButton>("载入协议").tooltip(), "联机更新或升级");
    EXPECT_EQ(main.get<Control>("分组框11").caption(), " Internet 属性 ");
    EXPECT_TRUE(main.get<CheckBox>("实验室功能选择框8").disabled());
    EXPECT_TRUE(main.get<Label>("透明标签9").disabled());

    const std::string notice = main.get<Label>("透明标签8").caption();
    EXPECT_EQ(notice.substr(0, 6), "      ");
    // The line breaks and indenting are part of the caption, so the comparison includes each \r\n,
    // the blank line and the space before the break.
    EXPECT_NE(notice.find("业务部。\r\n\r\n      开启后： \r\n      如果遭到"), std::string::npos);
    EXPECT_TRUE(notice.ends_with("\r\n      或者暂时退出安全软件。"));

    const char* captions[] = { "百度搜索", "360好搜", "搜狗搜索", "必应搜索" };
    // The buttons are 87 apart and 80 wide, which leaves a gap of 7: the first ends at 154 + 80 =
    // 234 and the next begins at 241. Captions and lefts follow the order of engine_rows.
    const int lefts[] = { 154, 241, 328, 415 };
    for (int row = 0; row < 4; ++row) {
        const auto& b = main.get<SuperButton>(search::engine_rows[row].option_button);
        EXPECT_EQ(b.caption(), captions[row]);
        EXPECT_EQ(b.rect(), (Rect { lefts[row], 29, 80, 24 }));
        EXPECT_EQ(b.style(), ButtonStyle::Check);
    }
}

} // namespace
} // namespace zeph::test
