#pragma once

#include <chrono>

namespace zeph {

// The time for handlers that wait, so that tests need not sleep through the waits.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

// The one every program run uses unless a test gives its own.
inline Clock& steady_clock()
{
    static SteadyClock clock;
    return clock;
}

} // namespace zeph
