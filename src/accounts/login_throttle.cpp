/*
 * Keeps a wrong-password count and a next-try time per case-folded name. The caller asks wait_left
 * before checking a password, then reports the result; a right password erases the entry.
 */
#include "accounts/login_throttle.h"

#include "platform/codec.h"

#include <algorithm>

namespace zeph::accounts {

std::chrono::seconds LoginThrottle::wait_left(std::string_view name) const
{
    auto found = m_tries.find(ascii_lower(name));
    if (found == m_tries.end())
        return std::chrono::seconds(0);
    auto left = found->second.next_try - m_clock.now();
    if (left <= Clock::TimePoint::duration::zero())
        return std::chrono::seconds(0);
    // Rounded up: "0 seconds" is never said while a wait is left.
    return std::chrono::ceil<std::chrono::seconds>(left);
}

std::chrono::seconds LoginThrottle::wrong_password(std::string_view name)
{
    Tries& tries = m_tries[ascii_lower(name)];
    ++tries.wrong;
    if (tries.wrong < free_tries)
        return std::chrono::seconds(0);
    // The fifth wrong password gives 2 << 0 = 2 s, the eighth 16 s, the ninth 32 s, cut to 30. The
    // limit of 8 keeps the shift in range.
    const int doublings = std::min(tries.wrong - free_tries, 8);
    const auto wait = std::min<std::chrono::seconds>(std::chrono::seconds(2 << doublings), longest_wait);
    tries.next_try = m_clock.now() + wait;
    return wait;
}

void LoginThrottle::right_password(std::string_view name) { m_tries.erase(ascii_lower(name)); }

} // namespace zeph::accounts
