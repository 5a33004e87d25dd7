#pragma once

// Wrong passwords for one account make the next try wait: five are free, then 2 s, doubling up
// to 30 s, until a right one. Counted per account name without regard to Latin case, registered
// or not, so that the waits tell nothing about which names exist.

#include "platform/clock.h"

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace zeph::accounts {

class LoginThrottle {
public:
    static constexpr int free_tries = 5;
    static constexpr std::chrono::seconds longest_wait { 30 };

    explicit LoginThrottle(const Clock& clock)
        : m_clock(clock)
    {
    }

    // How long `name` must still wait before its password is checked again; zero when it need not.
    std::chrono::seconds wait_left(std::string_view name) const;
    // Counts a wrong password; returns the wait it starts (zero while tries are free).
    std::chrono::seconds wrong_password(std::string_view name);
    void right_password(std::string_view name);

private:
    struct Tries {
        int wrong = 0;
        Clock::TimePoint next_try {};
    };
    const Clock& m_clock;
    std::map<std::string, Tries> m_tries;
};

} // namespace zeph::accounts
