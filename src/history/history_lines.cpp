/*
 * Turns the visits that match a filter into lines for display, newest first, with a heading before
 * each local day. Days are found through the C library's calendar, and the same day starts serve
 * both to group the visits and to name today and yesterday.
 */
#include "history/history_lines.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace zeph::history {

namespace {

std::tm local(std::int64_t time)
{
    std::time_t t = static_cast<std::time_t>(time);
    std::tm parts {};
    localtime_r(&t, &parts);
    return parts;
}

std::string time_of_day(std::int64_t time)
{
    std::tm parts = local(time);
    // Holds "09:05" and its terminator with room to spare.
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", parts.tm_hour, parts.tm_min);
    return text;
}

} // namespace

std::int64_t local_day_start(std::int64_t time)
{
    std::tm parts = local(time);
    parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
    // Lets mktime work out whether summer time holds at midnight; the flag for `time` itself may
    // differ on the day the clocks change and would shift the result by an hour.
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts));
}

std::int64_t next_day_start(std::int64_t day_start)
{
    // Through the calendar, not 86400 seconds: a day may be 23 or 25 hours long.
    std::tm parts = local(day_start);
    // May run past the month's end; mktime carries it over, so 32 January becomes 1 February.
    parts.tm_mday += 1;
    parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts));
}

// `day_start` must come from local_day_start or next_day_start, since today and yesterday are
// recognised by exact equality.
std::string day_name(std::int64_t day_start, std::int64_t now)
{
    // In the order of tm_wday, which counts from Sunday as 0.
    static constexpr std::array<const char*, 7> weekdays
        = { "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六" };
    std::tm parts = local(day_start);
    std::string date = std::to_string(parts.tm_year + 1900) + "年" + std::to_string(parts.tm_mon + 1) + "月"
        + std::to_string(parts.tm_mday) + "日 " + weekdays[static_cast<size_t>(parts.tm_wday)];
    const std::int64_t today = local_day_start(now);
    if (day_start == today)
        return "今天 - " + date;
    if (next_day_start(day_start) == today)
        return "昨天 - " + date;
    return date;
}

// The lines point to visits inside `history`, so they are good only while its entries stay in
// place. An empty filter is found in every entry and keeps them all.
std::vector<HistoryLine> history_lines(const History& history, const std::string& filter)
{
    const std::string wanted = folded_text(filter);
    std::vector<const Visit*> visits;
    for (const HistoryEntry& entry : history.entries())
        if (history.visits().folded(entry).find(wanted) != std::string::npos)
            visits.push_back(&entry.visit);
    // Visits of the same second are ordered by address, so that listing again does not shuffle
    // them.
    std::sort(visits.begin(), visits.end(), [](const Visit* a, const Visit* b) {
        return a->last_visit != b->last_visit ? a->last_visit > b->last_visit : a->address < b->address;
    });
    std::vector<HistoryLine> lines;
    std::int64_t day = -1;
    std::int64_t day_end = 0;
    for (const Visit* visit : visits) {
        // The calendar is consulted only when a visit falls outside the current day, from `day` up
        // to but not including `day_end`; the initial -1 forces the first heading. Visits on
        // Tuesday at 10:00 and 08:00 and on Monday at 23:00 give five lines, two of them headings.
        if (day < 0 || visit->last_visit < day || visit->last_visit >= day_end) {
            day = local_day_start(visit->last_visit);
            day_end = next_day_start(day);
            lines.push_back({ true, day, day_name(day, history.now()), nullptr });
        }
        lines.push_back({ false, day, time_of_day(visit->last_visit), visit });
    }
    return lines;
}

} // namespace zeph::history
