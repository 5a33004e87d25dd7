// What assistive tools get from the backend: a press through a button's accessible action
// returns before its handler runs, every button has a name to read out, and a check-style
// button says whether it is checked.

#include "backend_fixture.h"

#include "siteinfo/nameplate.h"
#include "siteinfo/security_centre.h"

#include <atk/atk.h>
#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

using test::find_by_id;
using test::spin_for;
using test::spin_until;
using test::widget;
using GtkBackendTest = test::GtkBackendTest;

// Presses the widget through its first accessible action, as a screen reader does.
bool press_through_action(GtkWidget* widget)
{
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    return ATK_IS_ACTION(accessible) && atk_action_do_action(ATK_ACTION(accessible), 0);
}

gboolean close_message_box(gpointer)
{
    GtkWidget* box = find_by_id("消息框");
    if (!box || !gtk_widget_get_mapped(box))
        return G_SOURCE_CONTINUE;
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    return G_SOURCE_REMOVE;
}

TEST_F(GtkBackendTest, ActionReturnsBeforeAHandlerThatOpensAMessageBox)
{
    struct Case {
        const char* name;
        ControlDecl control;
    };
    const Case cases[] = {
        { "push button", button("b", 10, 10, 80, 24).caption("登录") },
        { "check-style button", button("b", 10, 10, 80, 24).style(ButtonStyle::Check).caption("记住") },
        { "check box", check_box("b", 10, 10, 80, 24).caption("同意") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool action_returned = false;
        std::vector<bool> seen; // per handler run: had the action returned?
        auto record = [&] {
            seen.push_back(action_returned);
            guint closer = g_timeout_add(50, close_message_box, nullptr);
            desktop.message_box("请先登录", MessageInformation, "提示");
            g_source_remove(closer);
        };
        declare("w", { c.control }, [&](Window& w) {
            if (auto* b = dynamic_cast<SuperButton*>(w.find("b")))
                b->on_click = record;
            else
                w.get<CheckBox>("b").on_click = record;
        });
        Window& w = show("w");
        ASSERT_TRUE(press_through_action(widget("b")));
        action_returned = true;
        EXPECT_TRUE(spin_until([&] { return !seen.empty(); }, 5000));
        spin_for(50);
        EXPECT_EQ(seen, std::vector<bool> { true }) << "the handler ran inside the action, or more than once";
        close(w);
    }
}

TEST_F(GtkBackendTest, ClickOfAWindowThatGoesMeanwhileIsDropped)
{
    int clicks = 0;
    declare("w", { button("b", 10, 10, 80, 24).caption("确定") },
        [&](Window& w) { w.get<SuperButton>("b").on_click = [&] { ++clicks; }; });
    Window& w = show("w");
    gtk_button_clicked(GTK_BUTTON(widget("b")));
    desktop.destroy_window(w);
    spin_until([this] { return desktop.windows().empty() && !find_by_id("w"); });
    spin_for(50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GtkBackendTest, EveryButtonHasAnAccessibleName)
{
    declare("w",
        {
            button("登录按钮", 10, 10, 80, 24).caption("登录"),
            button("后退", 100, 10, 32, 32)
                .style(ButtonStyle::Flat)
                .picture("nav/back.png")
                .tooltip("后退一页"),
            button("选项中心", 140, 10, 32, 32).style(ButtonStyle::Flat).picture("menu.png"),
            button("选择百度", 180, 10, 80, 24)
                .style(ButtonStyle::Check)
                .picture("baidu.png")
                .caption("百度"),
        });
    Window& w = show("w");
    auto name = [](const std::string& id) {
        const char* text = atk_object_get_name(gtk_widget_get_accessible(widget(id)));
        return std::string(text ? text : "");
    };
    EXPECT_EQ(name("登录按钮"), "登录") << "the caption";
    EXPECT_EQ(name("后退"), "后退一页") << "a picture-only button is read by its tooltip";
    EXPECT_EQ(name("选项中心"), "选项中心") << "with no tooltip either, by its control name";
    EXPECT_EQ(name("选择百度"), "百度");

    // The name follows the caption and the tooltip as handlers change them.
    w.get<SuperButton>("登录按钮").set_caption("小青鸢");
    w.get<SuperButton>("选项中心").set_tooltip("菜单");
    EXPECT_EQ(name("登录按钮"), "小青鸢");
    EXPECT_EQ(name("选项中心"), "菜单");

    // A caption of spaces only makes room beside the picture; nobody is read " ".
    w.get<SuperButton>("后退").set_caption(" ");
    EXPECT_EQ(name("后退"), "后退一页");
}

// A screen reader hears what a sighted user sees in the nameplate, the badge's meaning with
// it, and the verdict's words as they stand on the page.
TEST_F(GtkBackendTest, NameplateAndVerdictAreReadWithTheirStateWords)
{
    std::vector<ControlDecl> controls { button("铭牌标识", 10, 10, 150, 26).caption("正在查询") };
    int top = 40;
    for (const char* verdict : { "监测状态", "状态说明", "攻击来源", "具体行为", "自我防护", "自我防护1" }) {
        controls.push_back(label(verdict, 10, top, 380, 20));
        top += 22;
    }
    controls.push_back(picture_box("顶部图片", 0, 0, 1, 1));
    declare("w", controls);
    Window& w = show("w");
    auto name = [](const std::string& id) {
        const char* text = atk_object_get_name(gtk_widget_get_accessible(widget(id)));
        return std::string(text ? text : "");
    };
    struct Case {
        const char* address;
        Connection connection;
        const char* plate;
    };
    const Case cases[] = {
        { "https://www.icbc.com.cn/", { true, {}, 0 }, "中国工商银行，已认证网站，连接已加密" },
        { "http://www.icbc.com.cn/", {}, "中国工商银行 未加密，连接未加密" },
        { "http://192.168.1.1/", {}, "连接未加密" },
        { "https://www.icbc.com.cn/", { true, {}, Expired }, "不安全" },
        { "https://intranet.example/", { true, {}, 0 }, "未认证网站" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const siteinfo::PageFacts facts = siteinfo::page_facts(c.address, c.connection);
        siteinfo::show_nameplate(w, desktop, facts);
        siteinfo::write_verdict(w, desktop, siteinfo::verdict_for(facts));
        EXPECT_EQ(name("铭牌标识"), c.plate);
        for (const char* verdict :
            { "监测状态", "状态说明", "攻击来源", "具体行为", "自我防护", "自我防护1" })
            EXPECT_EQ(name(verdict), w.get<Control>(verdict).caption()) << verdict;
    }
    EXPECT_EQ(name("监测状态"), "监测状态：未认证");
}

TEST_F(GtkBackendTest, FlatCheckButtonsTellTheirStateToAssistiveTools)
{
    declare("w",
        { button("星1", 10, 10, 18, 18)
                .style(ButtonStyle::FlatCheck)
                .picture("grey.png")
                .checked_picture("gold.png") });
    Window& w = show("w");
    auto& star = w.get<SuperButton>("星1");
    int clicks = 0;
    star.on_click = [&] { ++clicks; };
    AtkObject* accessible = gtk_widget_get_accessible(widget("星1"));
    auto checked = [accessible] {
        AtkStateSet* states = atk_object_ref_state_set(accessible);
        const bool on = atk_state_set_contains_state(states, ATK_STATE_CHECKED);
        g_object_unref(states);
        return on;
    };
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_TOGGLE_BUTTON);
    EXPECT_FALSE(checked());

    // Set by a handler: the state follows, and no click is made of it.
    star.set_checked(true);
    EXPECT_TRUE(checked());
    star.set_checked(false);
    EXPECT_FALSE(checked());
    EXPECT_EQ(clicks, 0);

    // Pressed through the accessible action: the model toggles first, as for any check-style button.
    ASSERT_TRUE(press_through_action(widget("星1")));
    EXPECT_TRUE(spin_until([&] { return clicks == 1; }, 5000));
    EXPECT_TRUE(star.checked());
    EXPECT_TRUE(checked());

    // A handler that keeps it unchecked wins over the widget's own toggle.
    star.on_click = [&] {
        ++clicks;
        star.set_checked(false);
    };
    ASSERT_TRUE(press_through_action(widget("星1")));
    ASSERT_TRUE(press_through_action(widget("星1")));
    EXPECT_TRUE(spin_until([&] { return clicks == 3; }, 5000));
    spin_for(20);
    EXPECT_FALSE(star.checked());
    EXPECT_FALSE(checked());

    // Drawn as its picture alone: the theme's button frame is off.
    GtkStyleContext* style = gtk_widget_get_style_context(widget("星1"));
    EXPECT_TRUE(gtk_style_context_has_class(style, "zeph-flat-check"));
    EXPECT_EQ(gtk_button_get_relief(GTK_BUTTON(widget("星1"))), GTK_RELIEF_NONE);
    close(w);
}

} // namespace
} // namespace zeph::gtk
