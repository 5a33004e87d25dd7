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
// Prints "lateness <ms> <at ms>": the main loop came back `late_ms` later than it was due.
void lateness(double late_ms);

} // namespace zeph::start_marks
