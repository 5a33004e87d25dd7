#pragma once

// The visited pages in memory, kept ready for what 地址栏 asks at every keystroke: in order of
// standing (more visited, then more recent), by host, and as one run of folded text that a
// single search covers. Keeping these up to date costs a few microseconds a change, so that an
// answer over a long history never has to look at every page one by one.

#include "platform/history_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zeph {

struct HistoryEntry {
    Visit visit;
    // The address, a space and the title, ASCII letters lowered, within the table's text; and
    // the host within that (after the scheme and a "www.").
    std::uint32_t text_at = 0;
    std::uint32_t text_size = 0;
    std::uint32_t host_at = 0;
    std::uint32_t host_end = 0;
    std::uint32_t piece = 0;
};

// ASCII letters lowered, as typed text is matched against addresses and titles.
std::string folded_text(std::string_view text);

// Where the host of `address` starts, after the scheme and a "www.", and where it ends.
std::pair<size_t, size_t> host_span(std::string_view address);

class VisitTable {
public:
    using Accept = std::function<bool(const HistoryEntry&)>;
    // The visits that held a text, when a search through all of them found every one: a longer
    // text is held by some of these only. Good until the table changes.
    struct Holding {
        std::vector<std::uint32_t> slots;
        bool all = false;
    };

    VisitTable();
    // The comparators hold the table's address.
    VisitTable(const VisitTable&) = delete;
    VisitTable& operator=(const VisitTable&) = delete;

    // Many at once, sorted in one go rather than placed one by one.
    void load(std::vector<Visit>);

    // Unordered; an address appears once.
    const std::vector<HistoryEntry>& entries() const { return m_entries; }
    const HistoryEntry* find(const std::string& address) const;
    // Adds the visit, or replaces the one of the same address.
    void put(Visit);
    void erase(const std::string& address);
    void erase_between(std::int64_t from, std::int64_t until);

    std::string_view folded(const HistoryEntry& e) const
    {
        return { m_text.data() + e.text_at, e.text_size };
    }
    std::string_view host(const HistoryEntry& e) const
    {
        return folded(e).substr(e.host_at, e.host_end - e.host_at);
    }

    // The best `most` accepted visits whose host starts with `prefix`, best first.
    std::vector<const HistoryEntry*> best_by_host(std::string_view prefix, size_t most, const Accept&) const;
    // The best `most` accepted visits whose folded text holds `text`, best first. With `holding`
    // of a shorter start of the text, only those are looked at; it is then made the text's own.
    std::vector<const HistoryEntry*> best_holding(
        std::string_view text, size_t most, const Accept&, Holding* holding = nullptr) const;

private:
    struct ByStanding {
        const VisitTable* table;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return table->before(a, b); }
    };
    struct Piece {
        std::uint32_t at;
        std::uint32_t slot; // gone: no entry's text any more
    };
    static constexpr std::uint32_t gone = UINT32_MAX;

    bool before(std::uint32_t a, std::uint32_t b) const;
    void write_text(std::uint32_t slot);
    void forget_text(std::uint32_t slot);
    void compact_text();
    void erase_slot(std::uint32_t slot);
    void sort_in(std::uint32_t slot);
    void sort_out(std::uint32_t slot);
    void keep_best(std::vector<std::uint32_t>& best, std::uint32_t slot, size_t most) const;
    std::vector<const HistoryEntry*> entries_of(const std::vector<std::uint32_t>&) const;

    std::vector<HistoryEntry> m_entries;
    std::unordered_map<std::string, std::uint32_t> m_index;
    std::set<std::uint32_t, ByStanding> m_by_standing;
    // Each host's visits, in order of standing.
    std::map<std::string, std::set<std::uint32_t, ByStanding>, std::less<>> m_by_host;
    // Each entry's text followed by a zero byte, so that no match runs from one into the next.
    std::string m_text;
    std::vector<Piece> m_pieces; // in the order of m_text
    size_t m_gone_bytes = 0;
};

} // namespace zeph
