#include "browse/shortcuts.h"

#include "browse/navigation_bar.h"
#include "toolkit/controls.h"

#include <array>

namespace zeph::browse {

namespace {

void focus_address(Window& main, Context&) { main.get<EditBox>("地址栏").focus_and_select(); }

template <BrowserCommand command> void view(Window& main, Context&)
{
    main.get<HtmlView>("青鸢浏览框").command(command);
}

// Pages and their dialogs need Esc too; it is ours only while 刷新 is hidden, that is while loading.
bool loading(const Window& main) { return !main.get<SuperButton>("刷新").visible(); }

struct Shortcut {
    const char* key;
    bool ctrl;
    bool alt;
    void (*action)(Window& main, Context&);
    bool (*applies)(const Window& main); // nullptr: always
};

// The only place these keys are bound: the window sees them before the focused control, the
// view included.
// clang-format off
constexpr auto shortcuts = std::to_array<Shortcut>({
    // key      ctrl   alt    action                           applies
    { "l",      true,  false, focus_address,                   nullptr },
    { "f6",     false, false, focus_address,                   nullptr },
    { "f5",     false, false, view<BrowserCommand::Refresh>,   nullptr },
    { "escape", false, false, view<BrowserCommand::Stop>,      loading },
    { "left",   false, true,  view<BrowserCommand::Back>,      nullptr },
    { "right",  false, true,  view<BrowserCommand::Forward>,   nullptr },
    { "home",   false, true,  go_home,                         nullptr },
    { "f",      true,  false, view<BrowserCommand::Find>,      nullptr },
    { "plus",   true,  false, view<BrowserCommand::ZoomIn>,    nullptr },
    { "minus",  true,  false, view<BrowserCommand::ZoomOut>,   nullptr },
    { "0",      true,  false, view<BrowserCommand::ZoomReset>, nullptr },
});
// clang-format on

} // namespace

void add_shortcut(Window& window, KeyChord chord, std::function<void()> action, std::function<bool()> applies)
{
    // Chains to whatever handled keys before, so a handler assigned earlier keeps working too.
    window.on_shortcut = [chord = std::move(chord), action = std::move(action), applies = std::move(applies),
                             earlier = std::move(window.on_shortcut)](const KeyChord& pressed) {
        if (pressed == chord && (!applies || applies())) {
            action();
            return true;
        }
        return earlier ? earlier(pressed) : false;
    };
}

void bind_navigation_shortcuts(Window& main, Context& context)
{
    for (const Shortcut& s : shortcuts) {
        std::function<bool()> applies;
        if (s.applies)
            applies = [&main, test = s.applies] { return test(main); };
        add_shortcut(
            main, { .key = s.key, .ctrl = s.ctrl, .alt = s.alt },
            [&main, &context, action = s.action] { action(main, context); }, std::move(applies));
    }
}

} // namespace zeph::browse
