// The control model's own rules, on small windows declared here, without the program's windows.

#include "toolkit/desktop.h"
#include "toolkit/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zeph {
namespace {

class ToolkitModel : public ::testing::Test {
protected:
    ToolkitModel()
        : desktop(backend, [](const std::string& path) { return "bytes of " + path; })
    {
    }

    // Registers a window made of `controls`; `bind` wires its handlers.
    void declare(const std::string& name, std::vector<ControlDecl> controls,
        std::function<void(Window&)> bind = nullptr)
    {
        desktop.register_window(name,
            {
                [name, controls] {
                    WindowDecl decl = window(name, 400, 300);
                    decl.add(controls);
                    return decl;
                },
                std::move(bind),
            });
    }

    HeadlessBackend backend;
    Desktop desktop;
};

TEST_F(ToolkitModel, PageHideRules)
{
    declare("w", { pages("tabs", 0, 0, 400, 300).page_captions({ "a", "b", "c" }).current_page(1) });
    struct Case {
        const char* name;
        std::vector<int> hide_first; // pages hidden before the step
        int hide;
        bool accepted;
        int current_after;
    };
    const Case cases[] = {
        { "hiding another page keeps the current one", {}, 2, true, 1 },
        { "hiding the current page makes the first visible current", {}, 1, true, 0 },
        { "first visible may be after the hidden one", { 0 }, 1, true, 2 },
        { "the last visible page cannot be hidden", { 0, 2 }, 1, false, 1 },
        { "out of range is refused", {}, 7, false, 1 },
    };
    for (const Case& c : cases) {
        Window* w = desktop.load_window("w");
        auto& tabs = w->get<PageControl>("tabs");
        for (int page : c.hide_first)
            tabs.set_page_hidden(page, true);
        EXPECT_EQ(tabs.set_page_hidden(c.hide, true), c.accepted) << c.name;
        EXPECT_EQ(tabs.current_page(), c.current_after) << c.name;
        desktop.destroy_window(*w);
        backend.drain();
    }
}

TEST_F(ToolkitModel, HiddenPageCannotBeMadeCurrentNorSelected)
{
    declare("w", { pages("tabs", 0, 0, 400, 300).page_captions({ "a", "b", "c" }).current_page(0) });
    auto& tabs = desktop.load_window("w")->get<PageControl>("tabs");
    int changes = 0;
    tabs.on_page_changed = [&] { ++changes; };
    tabs.set_page_hidden(2, true);
    tabs.set_current_page(2);
    tabs.user_select_page(2);
    EXPECT_EQ(tabs.current_page(), 0);
    tabs.set_current_page(1); // programmatic: no event
    EXPECT_EQ(changes, 0);
    tabs.user_select_page(0);
    EXPECT_EQ(tabs.current_page(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ToolkitModel, ProgrammaticChangesNeverClickUserInputDoes)
{
    declare("w",
        { button("push", 0, 0, 10, 10), button("check", 0, 20, 10, 10).style(ButtonStyle::Check),
            check_box("box", 0, 40, 10, 10), button("off", 0, 60, 10, 10).disabled(),
            button("unseen", 0, 80, 10, 10).visible(false) });
    Window* w = desktop.load_window("w");
    std::map<std::string, int> clicks;
    for (const char* name : { "push", "check", "off", "unseen" })
        w->get<SuperButton>(name).on_click = [&clicks, name] { ++clicks[name]; };
    w->get<CheckBox>("box").on_click = [&] { ++clicks["box"]; };

    w->get<SuperButton>("check").set_checked(true);
    w->get<CheckBox>("box").set_checked(true);
    EXPECT_TRUE(clicks.empty());

    // A check-style button toggles before its handler runs, so the handler sees the new state.
    bool seen = true;
    w->get<SuperButton>("check").on_click = [&] { seen = w->get<SuperButton>("check").checked(); };
    w->get<SuperButton>("check").user_click();
    EXPECT_FALSE(seen);
    w->get<SuperButton>("push").user_click();
    w->get<SuperButton>("push").user_click();
    EXPECT_FALSE(w->get<SuperButton>("push").checked());
    w->get<CheckBox>("box").user_click();
    EXPECT_FALSE(w->get<CheckBox>("box").checked());
    w->get<SuperButton>("off").user_click();
    w->get<SuperButton>("unseen").user_click();
    EXPECT_EQ(clicks["push"], 2);
    EXPECT_EQ(clicks["box"], 1);
    EXPECT_EQ(clicks.count("off"), 0u);
    EXPECT_EQ(clicks.count("unseen"), 0u);
}

TEST_F(ToolkitModel, ContentChangedFiresTypedOrSetButOnlyOnChange)
{
    declare("w",
        { edit("e", 0, 0, 100, 20).max_bytes(4),
            edit("digits", 0, 30, 100, 20).filter(EditFilter::DigitsAndMinus) });
    Window* w = desktop.load_window("w");
    auto& e = w->get<EditBox>("e");
    int changes = 0;
    e.on_content_changed = [&] { ++changes; };
    e.set_content("ab");
    e.set_content("ab");
    e.user_type("青c"); // 2 + 2 bytes fill the limit; "c" does not fit
    EXPECT_EQ(e.content(), "ab青");
    EXPECT_EQ(changes, 2);

    auto& digits = w->get<EditBox>("digits");
    digits.user_type("1a-2 b3");
    EXPECT_EQ(digits.content(), "1-23");
}

TEST_F(ToolkitModel, PicturesAreTheResourceBytes)
{
    declare("w",
        { picture_box("pic", 0, 0, 10, 10).picture("x.png"), button("b", 0, 0, 10, 10).picture("y.png") });
    Window* w = desktop.load_window("w");
    EXPECT_EQ(w->get<PictureBox>("pic").picture(), "bytes of x.png");
    EXPECT_EQ(w->get<SuperButton>("b").picture(), "bytes of y.png");
    EXPECT_NE(w->get<PictureBox>("pic").picture(), w->get<SuperButton>("b").picture());
}

TEST_F(ToolkitModel, DestroyInsideOwnHandlerWaitsUntilTheHandlerReturns)
{
    bool kept_during_nested_loop = false;
    declare("dialog", {});
    declare("popup", { button("b", 0, 0, 10, 10) }, [&](Window& w) {
        w.on_deactivated = [&] {
            Desktop& desktop = w.desktop();
            desktop.destroy_window(w);
            // A modal dialog runs a nested loop, which runs the pending collection; the popup's
            // handler is still on the stack and goes on using its window afterwards.
            desktop.load_window("dialog", Modality::Modal);
            const auto& freed = backend.released();
            kept_during_nested_loop = std::find(freed.begin(), freed.end(), "popup") == freed.end();
            w.get<SuperButton>("b").set_caption("still here");
        };
    });
    backend.on_modal("dialog", [](Window& w) { w.user_close(); });
    declare("main", {});
    desktop.load_window("main");
    Window* popup = desktop.load_window("popup");
    popup->user_deactivate();
    EXPECT_TRUE(kept_during_nested_loop);
    EXPECT_EQ(desktop.find_window("popup"), nullptr);
    backend.drain();
    EXPECT_EQ(backend.released(), (std::vector<std::string> { "dialog", "popup" }));
    EXPECT_FALSE(backend.quit_requested());
}

TEST_F(ToolkitModel, LastWindowGoneEndsTheLoop)
{
    declare("main", {});
    declare("popup", {});
    Window* main = desktop.load_window("main");
    Window* popup = desktop.load_window("popup");
    main->user_close();
    backend.drain();
    EXPECT_FALSE(backend.quit_requested()) << "a popup left open keeps the program alive";
    popup->user_close();
    backend.drain();
    EXPECT_TRUE(backend.quit_requested());
}

TEST_F(ToolkitModel, ModalLoadReturnsOnceTheWindowIsDestroyed)
{
    declare("dialog", { button("ok", 0, 0, 10, 10) },
        [](Window& w) { w.get<SuperButton>("ok").on_click = [&w] { w.desktop().destroy_window(w); }; });
    declare("main", {});
    desktop.load_window("main");
    backend.on_modal("dialog", [](Window& w) { w.get<SuperButton>("ok").user_click(); });
    EXPECT_EQ(desktop.load_window("dialog", Modality::Modal), nullptr);
    ASSERT_EQ(backend.shown().size(), 2u);
    EXPECT_TRUE(backend.shown()[1].modal);

    // A window destroyed by its created handler is never shown.
    declare("gone", {}, [](Window& w) { w.on_created = [&w] { w.desktop().destroy_window(w); }; });
    EXPECT_EQ(desktop.load_window("gone"), nullptr);
    EXPECT_EQ(backend.shown().size(), 2u);
}

TEST_F(ToolkitModel, MessageBoxesAreRecordedInOrder)
{
    declare("main", { button("b", 0, 0, 10, 10) }, [](Window& w) {
        w.get<SuperButton>("b").on_click = [&w] {
            w.desktop().message_box("一", MessageError, "错误");
            w.desktop().message_box("二", MessageInformation, "提示");
        };
    });
    std::vector<std::string> seen_while_waiting;
    backend.on_message_box = [&](const MessageBoxRecord& box) { seen_while_waiting.push_back(box.text); };
    desktop.load_window("main")->get<SuperButton>("b").user_click();
    ASSERT_EQ(backend.message_boxes().size(), 2u);
    EXPECT_EQ(backend.message_boxes()[0].text, "一");
    EXPECT_EQ(backend.message_boxes()[0].flags, 16);
    EXPECT_EQ(backend.message_boxes()[0].title, "错误");
    EXPECT_EQ(backend.message_boxes()[1].flags, 64);
    EXPECT_EQ(seen_while_waiting, (std::vector<std::string> { "一", "二" }));
}

TEST_F(ToolkitModel, ShortcutsReachTheWindowFirst)
{
    declare("main", {});
    Window* w = desktop.load_window("main");
    std::vector<KeyChord> seen;
    w->on_shortcut = [&](const KeyChord& chord) {
        seen.push_back(chord);
        return chord.key == "f5";
    };
    EXPECT_TRUE(w->user_shortcut({ "f5" }));
    EXPECT_FALSE(w->user_shortcut({ "l", true }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].ctrl);
}

} // namespace
} // namespace zeph
