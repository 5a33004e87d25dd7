/*
 * Writes start-up milestones and late loop turns to stderr, stamped by one monotonic clock so that
 * their times compare. Repeats are dropped by mark() before it hands over to note().
 */
#include "toolkit/start_marks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

namespace zeph::start_marks {

bool enabled()
{
    // Read on the first call only, so later changes to the environment have no effect. Unset,
    // empty and "0" all mean off.
    static const bool on = [] {
        const char* value = std::getenv("ZEPH_TIMING");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return on;
}

namespace {

double monotonic_ms()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

void note(const char* name)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "timing %s %.3f\n", name, monotonic_ms());
    std::fflush(stderr);
}

void tick()
{
    constexpr double noted_lateness_ms = 15;
    static double last_ms = 0;
    if (!enabled())
        return;
    const double now_ms = monotonic_ms();
    // Calls at 100 and 130 ms are 130 - 100 - 10 = 20 ms late and printed; a gap of 25 gives
    // exactly 15 and is not.
    const double late_ms = now_ms - last_ms - tick_ms;
    if (last_ms > 0 && late_ms > noted_lateness_ms) {
        std::fprintf(stderr, "lateness %.1f %.3f\n", late_ms, now_ms);
        std::fflush(stderr);
    }
    last_ms = now_ms;
}

void mark(const char* name)
{
    static std::set<std::string> seen;
    // With timing off the name is not even inserted, so the set stays empty.
    if (enabled() && seen.insert(name).second)
        note(name);
}

} // namespace zeph::start_marks
