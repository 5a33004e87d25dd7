// What assistive tools get from the backend: a press through a button's accessible action
// returns before its handler runs, and every button has a name to read out.

#include "backend_fixture.h"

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
        { "push button", button("b", 10, 10, 80, 24).text("登录") },
        { "check-style button", button("b", 10, 10, 80, 24).check_style().text("记住") },
        { "check box", check_box("b", 10, 10, 80, 24).text("同意") },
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
    declare("w", { button("b", 10, 10, 80, 24).text("确定") },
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
            button("登录按钮", 10, 10, 80, 24).text("登录"),
            button("后退", 100, 10, 32, 32).flat().image("nav/back.png").tip("后退一页"),
            button("选项中心", 140, 10, 32, 32).flat().image("menu.png"),
            button("选择百度", 180, 10, 80, 24).check_style().image("baidu.png").text("百度"),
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
}

} // namespace
} // namespace zeph::gtk
