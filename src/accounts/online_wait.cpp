/*
 * Runs the rest of a step when the online answer arrives, during the when_known call or later.
 * Shared state tells these cases apart.
 */
#include "accounts/online_wait.h"

#include "platform/online_check.h"
#include "toolkit/latest_request.h"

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
    context.services.online.when_known(
        [state, shared, ticket = RequestTicket::while_open(window)](bool online) {
            Window* target = ticket.window();
            // An immediate answer skips still_waiting, because the waiting page was not shown yet.
            if (!target || (state->waited && !shared->still_waiting()))
                return;
            state->answered = true;
            EventScope scope(*target);
            shared->then(online);
        },
        user_step_deadline);
    // After an immediate answer the window may already be destroyed by then, so show_waiting must
    // not run.
    if (!state->answered) {
        state->waited = true;
        shared->show_waiting();
    }
}

} // namespace zeph::accounts
