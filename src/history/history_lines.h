#pragma once

// What the history page lists: visits newest first, each day under a line of its own.

#include "platform/history.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeph::history {

struct HistoryLine {
    bool day = false; // a day's heading, else a visit of that day
    std::int64_t day_start = 0; // local midnight, seconds since the epoch
    std::string text; // the day's name, or the visit's time of day
    const Visit* visit = nullptr; // visits only; valid until the history changes
};

std::int64_t local_day_start(std::int64_t time);
std::int64_t next_day_start(std::int64_t day_start);
// "今天", "昨天" or the date, with the weekday: "2026年1月2日 星期五".
std::string day_name(std::int64_t day_start, std::int64_t now);

// Only visits whose address or title holds `filter` (Latin letters in either case).
std::vector<HistoryLine> history_lines(const History&, const std::string& filter);

} // namespace zeph::history
