#include "browse/shortcuts.h"

#include "browse/navigation_bar.h"
#include "toolkit/controls.h"

namespace zeph::browse {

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
    auto& view = main.get<HtmlView>("青鸢浏览框");
    auto command = [&view](BrowserCommand c) { return [&view, c] { view.command(c); }; };
    auto focus_address = [&main] { main.get<EditBox>("地址栏").focus_and_select(); };

    add_shortcut(main, { .key = "l", .ctrl = true }, focus_address);
    add_shortcut(main, { .key = "f6" }, focus_address);
    add_shortcut(main, { .key = "f5" }, command(BrowserCommand::Refresh));
    // Pages and their dialogs need Esc too; it is ours only while 刷新 is hidden, that is while loading.
    auto& refresh = main.get<SuperButton>("刷新");
    add_shortcut(
        main, { .key = "escape" }, command(BrowserCommand::Stop), [&refresh] { return !refresh.visible(); });
    add_shortcut(main, { .key = "left", .alt = true }, command(BrowserCommand::Back));
    add_shortcut(main, { .key = "right", .alt = true }, command(BrowserCommand::Forward));
    add_shortcut(main, { .key = "home", .alt = true }, [&main, &context] { go_home(main, context); });
    // The view has these keys itself, but only while it has the focus.
    add_shortcut(main, { .key = "f", .ctrl = true }, command(BrowserCommand::Find));
    add_shortcut(main, { .key = "plus", .ctrl = true }, command(BrowserCommand::ZoomIn));
    add_shortcut(main, { .key = "minus", .ctrl = true }, command(BrowserCommand::ZoomOut));
    add_shortcut(main, { .key = "0", .ctrl = true }, command(BrowserCommand::ZoomReset));
}

} // namespace zeph::browse
