#include "platform/visit_table.h"

#include <algorithm>
#include <cstring>

namespace zeph {

std::string folded_text(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::pair<size_t, size_t> host_span(std::string_view address)
{
    size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    if (address.substr(start, 4) == "www.")
        start += 4;
    size_t end = address.find_first_of("/?#:", start);
    return { std::min(start, address.size()), end == std::string_view::npos ? address.size() : end };
}

VisitTable::VisitTable()
    : m_by_standing(ByStanding { this })
{
}

bool VisitTable::before(std::uint32_t a, std::uint32_t b) const
{
    const Visit& x = m_entries[a].visit;
    const Visit& y = m_entries[b].visit;
    if (x.visit_count != y.visit_count)
        return x.visit_count > y.visit_count;
    if (x.last_visit != y.last_visit)
        return x.last_visit > y.last_visit;
    return x.address < y.address;
}

void VisitTable::sort_in(std::uint32_t slot)
{
    m_by_standing.insert(slot);
    m_by_host.try_emplace(std::string(host(m_entries[slot])), ByStanding { this }).first->second.insert(slot);
}

// Before anything that orders the entry changes.
void VisitTable::sort_out(std::uint32_t slot)
{
    m_by_standing.erase(slot);
    if (auto group = m_by_host.find(host(m_entries[slot])); group != m_by_host.end()) {
        group->second.erase(slot);
        if (group->second.empty())
            m_by_host.erase(group);
    }
}

void VisitTable::write_text(std::uint32_t slot)
{
    HistoryEntry& e = m_entries[slot];
    const Visit& visit = e.visit;
    e.text_at = static_cast<std::uint32_t>(m_text.size());
    e.text_size = static_cast<std::uint32_t>(visit.address.size() + 1 + visit.title.size());
    e.piece = static_cast<std::uint32_t>(m_pieces.size());
    m_pieces.push_back({ e.text_at, slot });
    const size_t address_at = m_text.size();
    m_text += visit.address;
    m_text += ' ';
    m_text += visit.title;
    for (size_t i = address_at; i < m_text.size(); ++i)
        if (m_text[i] >= 'A' && m_text[i] <= 'Z')
            m_text[i] = static_cast<char>(m_text[i] - 'A' + 'a');
    m_text += '\0';
    auto [host, host_end] = host_span(std::string_view(visit.address));
    e.host_at = static_cast<std::uint32_t>(host);
    e.host_end = static_cast<std::uint32_t>(host_end);
}

void VisitTable::forget_text(std::uint32_t slot)
{
    HistoryEntry& e = m_entries[slot];
    m_pieces[e.piece].slot = gone;
    m_gone_bytes += e.text_size + 1;
}

// Old texts are left where they were until they are half the run: then it is written anew.
void VisitTable::compact_text()
{
    if (m_gone_bytes < (1u << 20) || m_gone_bytes * 2 < m_text.size())
        return;
    std::string old = std::move(m_text);
    m_text.clear();
    m_text.reserve(old.size() - m_gone_bytes + old.size() / 4);
    m_pieces.clear();
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot) {
        HistoryEntry& e = m_entries[slot];
        const std::uint32_t at = e.text_at;
        e.text_at = static_cast<std::uint32_t>(m_text.size());
        e.piece = static_cast<std::uint32_t>(m_pieces.size());
        m_pieces.push_back({ e.text_at, slot });
        m_text.append(old, at, e.text_size + 1);
    }
    m_gone_bytes = 0;
}

void VisitTable::load(std::vector<Visit> visits)
{
    for (Visit& visit : visits) {
        if (m_index.contains(visit.address)) {
            put(std::move(visit));
            continue;
        }
        const auto slot = static_cast<std::uint32_t>(m_entries.size());
        m_index.emplace(visit.address, slot);
        m_entries.push_back({ std::move(visit) });
        write_text(slot);
    }
    std::vector<std::uint32_t> slots;
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot)
        if (!m_by_standing.contains(slot))
            slots.push_back(slot);
    std::sort(slots.begin(), slots.end(), ByStanding { this });
    for (std::uint32_t slot : slots)
        m_by_standing.insert(m_by_standing.end(), slot);
    for (std::uint32_t slot : slots)
        m_by_host.try_emplace(std::string(host(m_entries[slot])), ByStanding { this })
            .first->second.insert(slot);
}

const HistoryEntry* VisitTable::find(const std::string& address) const
{
    auto found = m_index.find(address);
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

void VisitTable::put(Visit visit)
{
    auto found = m_index.find(visit.address);
    std::uint32_t slot;
    if (found != m_index.end()) {
        slot = found->second;
        sort_out(slot);
        forget_text(slot);
        m_entries[slot].visit = std::move(visit);
    } else {
        slot = static_cast<std::uint32_t>(m_entries.size());
        m_index.emplace(visit.address, slot);
        m_entries.push_back({ std::move(visit) });
    }
    write_text(slot);
    sort_in(slot);
    compact_text();
}

void VisitTable::erase_slot(std::uint32_t slot)
{
    sort_out(slot);
    forget_text(slot);
    m_index.erase(m_entries[slot].visit.address);
    const auto last = static_cast<std::uint32_t>(m_entries.size() - 1);
    if (slot != last) {
        // The last entry takes the freed slot: out of the sets under its old one, back under the new.
        sort_out(last);
        m_entries[slot] = std::move(m_entries[last]);
        m_index[m_entries[slot].visit.address] = slot;
        m_pieces[m_entries[slot].piece].slot = slot;
        m_entries.pop_back();
        sort_in(slot);
    } else {
        m_entries.pop_back();
    }
    compact_text();
}

void VisitTable::erase(const std::string& address)
{
    if (auto found = m_index.find(address); found != m_index.end())
        erase_slot(found->second);
}

void VisitTable::erase_between(std::int64_t from, std::int64_t until)
{
    for (size_t i = m_entries.size(); i-- > 0;) {
        const std::int64_t time = m_entries[i].visit.last_visit;
        if (time >= from && time < until)
            erase_slot(static_cast<std::uint32_t>(i));
    }
}

void VisitTable::keep_best(std::vector<std::uint32_t>& best, std::uint32_t slot, size_t most) const
{
    auto place = std::upper_bound(best.begin(), best.end(), slot, ByStanding { this });
    if (static_cast<size_t>(place - best.begin()) >= most)
        return;
    best.insert(place, slot);
    if (best.size() > most)
        best.pop_back();
}

std::vector<const HistoryEntry*> VisitTable::entries_of(const std::vector<std::uint32_t>& slots) const
{
    std::vector<const HistoryEntry*> out;
    out.reserve(slots.size());
    for (std::uint32_t slot : slots)
        out.push_back(&m_entries[slot]);
    return out;
}

std::vector<const HistoryEntry*> VisitTable::best_by_host(
    std::string_view prefix, size_t most, const Accept& accept) const
{
    std::vector<std::uint32_t> best;
    for (auto group = m_by_host.lower_bound(prefix);
         group != m_by_host.end() && group->first.starts_with(prefix); ++group)
        for (std::uint32_t slot : group->second) {
            // The rest of this host's visits stand lower still.
            if (best.size() == most && !before(slot, best.back()))
                break;
            if (accept(m_entries[slot]))
                keep_best(best, slot, most);
        }
    return entries_of(best);
}

std::vector<const HistoryEntry*> VisitTable::best_holding(
    std::string_view text, size_t most, const Accept& accept, Holding* holding) const
{
    std::vector<std::uint32_t> best;
    if (text.empty() || text.find('\0') != std::string_view::npos)
        return {};
    auto consider = [&](std::uint32_t slot) {
        if (best.size() < most || before(slot, best.back()))
            if (accept(m_entries[slot]))
                keep_best(best, slot, most);
    };
    if (holding && holding->all) {
        std::vector<std::uint32_t> still;
        for (std::uint32_t slot : holding->slots)
            if (folded(m_entries[slot]).find(text) != std::string_view::npos) {
                still.push_back(slot);
                consider(slot);
            }
        holding->slots = std::move(still);
        return entries_of(best);
    }
    if (holding) {
        holding->slots.clear();
        holding->all = false;
    }
    // A text that many visits hold is found among those of highest standing at once.
    constexpr size_t looked_first = 2000;
    size_t looked = 0;
    for (auto it = m_by_standing.begin(); it != m_by_standing.end() && looked < looked_first;
         ++it, ++looked) {
        const HistoryEntry& e = m_entries[*it];
        if (folded(e).find(text) != std::string_view::npos && accept(e)) {
            best.push_back(*it);
            if (best.size() == most)
                return entries_of(best);
        }
    }
    // Otherwise one search through all the text, the matches kept by standing.
    best.clear();
    constexpr size_t most_kept = 20000;
    std::vector<std::uint32_t> held;
    bool all_held = true;
    const char* start = m_text.data();
    const char* end = start + m_text.size();
    size_t piece = 0;
    for (const char* at = start; at < end;) {
        const void* hit = memmem(at, static_cast<size_t>(end - at), text.data(), text.size());
        if (!hit)
            break;
        const auto offset = static_cast<std::uint32_t>(static_cast<const char*>(hit) - start);
        while (piece + 1 < m_pieces.size() && m_pieces[piece + 1].at <= offset)
            ++piece;
        at = piece + 1 < m_pieces.size() ? start + m_pieces[piece + 1].at : end;
        const std::uint32_t slot = m_pieces[piece].slot;
        if (slot == gone)
            continue;
        if (held.size() < most_kept)
            held.push_back(slot);
        else
            all_held = false;
        consider(slot);
    }
    if (holding && all_held) {
        holding->slots = std::move(held);
        holding->all = true;
    }
    return entries_of(best);
}

} // namespace zeph
