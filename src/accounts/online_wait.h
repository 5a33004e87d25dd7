#pragma once

// Login and registration need the online check's answer. When a probe is still on its way, the
// window shows that it waits and stays responsive; the step goes on when the answer arrives.

#include "context.h"

#include <chrono>
#include <functional>

namespace zeph::accounts {

struct OnlineWait {
    // Shows that the window waits; runs only when the answer is not known at once.
    std::function<void()> show_waiting;
    // After a wait: whether the window still waits for this answer (the user may have moved on).
    std::function<bool()> still_waiting;
    // The rest of the step, as a handler of the window.
    std::function<void(bool online)> then;
};

// Runs `wait.then` at once when the answer is known; else later, unless the window has been
// closed or no longer waits.
void after_online_check(Window&, Context&, OnlineWait wait);

} // namespace zeph::accounts
