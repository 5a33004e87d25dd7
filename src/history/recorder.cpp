#include "history/recorder.h"

#include "history/favourites_page.h"
#include "history/restore_bar.h"
#include "main_window_controls.h"
#include "toolkit/controls.h"

#include <memory>

namespace zeph::history {

namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

template <typename Handler> void chain(Handler& slot, std::function<void()> after)
{
    slot = [earlier = std::move(slot), after = std::move(after)] {
        if (earlier)
            earlier();
        after();
    };
}

} // namespace

bool recordable_address(const std::string& address)
{
    return starts_with(address, "http://") || starts_with(address, "https://")
        || starts_with(address, "file://");
}

void bind_recorder(Window& main, Context& context, std::function<bool()> keeps_history)
{
    auto& view = main.get(主窗口::青鸢浏览框);
    History& history = context.services.history;
    // The page recorded last, so that a title is only ever put on the page it belongs to.
    auto recorded = std::make_shared<std::string>();

    chain(view.on_navigation_finished, [&main, &context, &view, &history, keeps_history, recorded] {
        recorded->clear();
        update_star(main, context);
        const std::string address = view.address();
        if (view.showing_own_page() || !recordable_address(address) || !keeps_history())
            return;
        history.record_visit(address, "");
        history.set_last_page(address);
        *recorded = address;
    });
    chain(view.on_title_changed, [&view, &history, recorded] {
        if (!recorded->empty() && view.address() == *recorded)
            history.retitle(*recorded, view.title());
    });
    // The store is read once the first page is there, off the start's way.
    chain(view.on_document_ready, [&main, &context] {
        if (!context.services.history.load_started())
            load_history(main, context);
    });
}

} // namespace zeph::history
