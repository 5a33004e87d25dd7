#pragma once

// Start-up milestones for measuring where the start time goes. With ZEPH_TIMING set in the
// environment, each named mark is printed once to stderr as "timing <name> <ms>", the time read
// from the monotonic clock (the clock that Python's time.monotonic() reads), so that a bench
// can put the program's marks and its own on one axis. Without it, marks cost a branch.

namespace zeph::start_marks {

bool enabled();
// Prints the mark the first time `name` is given; later calls with the same name do nothing.
void mark(const char* name);
// Prints every time: for milestones that recur (each load of a page).
void note(const char* name);
// The main loop's own stalls: call tick() every tick_ms from the loop. From the second call
// on, a call more than 15 ms later than due prints "lateness <ms> <at ms>".
constexpr int tick_ms = 10;
void tick();

} // namespace zeph::start_marks
