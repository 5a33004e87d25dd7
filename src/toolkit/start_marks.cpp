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
    static const bool on = [] {
        const char* value = std::getenv("ZEPH_TIMING");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return on;
}

void note(const char* name)
{
    if (!enabled())
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    double ms = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    std::fprintf(stderr, "timing %s %.3f\n", name, ms);
    std::fflush(stderr);
}

void mark(const char* name)
{
    static std::set<std::string> seen;
    if (enabled() && seen.insert(name).second)
        note(name);
}

} // namespace zeph::start_marks
