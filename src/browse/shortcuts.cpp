#include "browse/shortcuts.h"

#include "browse/navigation_bar.h"
#include "main_window_controls.h"
#include "toolkit/controls.h"

#include <array>

namespace zeph::browse {

namespace {

void focus_address(Window& main, Context&) { main.get(主窗口::地址栏).focus_and_select(); }
void focus_search(Window& main, Context&) { main.get(主窗口::搜索栏).focus_and_select(); }
void toggle_full_screen(Window& main, Context&) { main.set_full_screen(!main.full_screen()); }
// The one window: closing it is quitting, by the same road as the title bar's close button.
void close_window(Window& main, Context&) { main.user_close(); }
// As the menu's 新建窗口: a copy of its own.
void new_window(Window&, Context& context)
{
    context.services.process.start(context.services.process.running_executable());
}

template <BrowserCommand command> void view(Window& main, Context&)
{
    main.get(主窗口::青鸢浏览框).command(command);
}

// Pages and their dialogs need Esc too; it is ours only while 刷新 is hidden, that is while loading.
bool loading(const Window& main) { return !main.get(主窗口::刷新).visible(); }

struct Shortcut {
    const char* key;
    bool ctrl;
    bool alt;
    bool shift;
    void (*action)(Window& main, Context&);
    bool (*applies)(const Window& main); // nullptr: always
};

// The only place these keys are bound: the window sees them before the focused control, the
// view included.
// clang-format off
constexpr auto shortcuts = std::to_array<Shortcut>({
    // key      ctrl   alt    shift  action                                       applies
    { "l",      true,  false, false, focus_address,                               nullptr },
    { "f6",     false, false, false, focus_address,                               nullptr },
    { "k",      true,  false, false, focus_search,                                nullptr },
    { "e",      true,  false, false, focus_search,                                nullptr },
    { "f5",     false, false, false, view<BrowserCommand::Refresh>,               nullptr },
    { "r",      true,  false, false, view<BrowserCommand::Refresh>,               nullptr },
    { "f5",     false, false, true,  view<BrowserCommand::RefreshBypassingCache>, nullptr },
    { "f5",     true,  false, false, view<BrowserCommand::RefreshBypassingCache>, nullptr },
    { "r",      true,  false, true,  view<BrowserCommand::RefreshBypassingCache>, nullptr },
    { "escape", false, false, false, view<BrowserCommand::Stop>,                  loading },
    { "left",   false, true,  false, view<BrowserCommand::Back>,                  nullptr },
    { "right",  false, true,  false, view<BrowserCommand::Forward>,               nullptr },
    { "back",   false, false, false, view<BrowserCommand::Back>,                  nullptr },
    { "forward", false, false, false, view<BrowserCommand::Forward>,              nullptr },
    { "home",   false, true,  false, go_home,                                     nullptr },
    { "f",      true,  false, false, view<BrowserCommand::Find>,                  nullptr },
    { "p",      true,  false, false, view<BrowserCommand::Print>,                 nullptr },
    { "s",      true,  false, false, view<BrowserCommand::SaveAs>,                nullptr },
    { "plus",   true,  false, false, view<BrowserCommand::ZoomIn>,                nullptr },
    { "minus",  true,  false, false, view<BrowserCommand::ZoomOut>,               nullptr },
    { "0",      true,  false, false, view<BrowserCommand::ZoomReset>,             nullptr },
    { "f11",    false, false, false, toggle_full_screen,                          nullptr },
    { "n",      true,  false, false, new_window,                                  nullptr },
    { "w",      true,  false, false, close_window,                                nullptr },
    { "q",      true,  false, false, close_window,                                nullptr },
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
            main, { .key = s.key, .ctrl = s.ctrl, .alt = s.alt, .shift = s.shift },
            [&main, &context, action = s.action] { action(main, context); }, std::move(applies));
    }
}

} // namespace zeph::browse
