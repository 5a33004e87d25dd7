#include "accounts/online_wait.h"

#include "platform/online_check.h"

#include <memory>

namespace zeph::accounts {

void after_online_check(Window& window, Context& context, OnlineWait wait)
{
    struct State {
        bool answered = false;
        bool waited = false;
    };
    auto state = std::make_shared<State>();
    auto shared = std::make_shared<OnlineWait>(std::move(wait));
    Window* target = &window;
    std::string name = window.name();
    context.services.online.when_known(
        [state, shared, target, name, &context](bool online) {
            // The window may be gone: only its name is asked before it is known to be alive.
            if (state->waited && (context.desktop.find_window(name) != target || !shared->still_waiting()))
                return;
            state->answered = true;
            EventScope scope(*target);
            shared->then(online);
        },
        user_step_deadline);
    if (!state->answered) {
        state->waited = true;
        shared->show_waiting();
    }
}

} // namespace zeph::accounts
