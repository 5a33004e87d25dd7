#pragma once

#include <chrono>
#include <functional>

namespace zeph {

// How long a step the user asked for (logging in, registering, sending a review, sharing) waits
// for a probe on its way; a probe that has not answered by then counts as no connection.
constexpr std::chrono::seconds user_step_deadline { 5 };

// Is the computer connected to the Internet? Only a probe that has answered proves it.
class OnlineCheck {
public:
    virtual ~OnlineCheck() = default;
    // The last proven state, at once, on the UI thread; never blocks. No until a probe has
    // answered.
    virtual bool is_online() = 0;
    // For a step that needs the answer: runs `done` with it at once when no probe is running,
    // else on the UI thread once the running probe has answered, or with is_online() when
    // `deadline` passes first. Whoever waits must expect its window to have changed meanwhile.
    virtual void when_known(std::function<void(bool online)> done, std::chrono::milliseconds deadline)
    {
        (void)deadline;
        done(is_online());
    }
};

} // namespace zeph
