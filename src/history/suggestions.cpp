#include "history/suggestions.h"

#include <algorithm>
#include <string_view>

namespace zeph::history {

namespace {

// A match, ranked, without copies of its texts: the first keystroke may match every entry.
struct Ranked {
    int order; // 0: host starts with the text; 1: the text is elsewhere
    bool favourite;
    int visit_count;
    std::int64_t last_visit;
    const std::string* address;
    const std::string* title;
    bool by_host;
    bool in_title;
    size_t at;
};

bool before(const Ranked& a, const Ranked& b)
{
    if (a.order != b.order)
        return a.order < b.order;
    if (a.favourite != b.favourite)
        return a.favourite;
    if (a.visit_count != b.visit_count)
        return a.visit_count > b.visit_count;
    if (a.last_visit != b.last_visit)
        return a.last_visit > b.last_visit;
    return *a.address < *b.address;
}

// Ranks one address against the lowered typed text; false when it does not match.
bool rank(
    std::string_view folded_address, std::string_view folded_title, std::string_view wanted, Ranked& ranked)
{
    auto [host, host_end] = host_span(folded_address);
    ranked.by_host = ranked.in_title = false;
    if (folded_address.substr(host, host_end - host).substr(0, wanted.size()) == wanted) {
        ranked.order = 0;
        ranked.by_host = true;
        ranked.at = host;
        return true;
    }
    ranked.order = 1;
    if (size_t at = folded_title.find(wanted); at != std::string_view::npos) {
        ranked.in_title = true;
        ranked.at = at;
        return true;
    }
    if (size_t at = folded_address.find(wanted); at != std::string_view::npos) {
        ranked.at = at;
        return true;
    }
    return false;
}

} // namespace

std::pair<size_t, size_t> host_span(std::string_view address)
{
    size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    if (address.substr(start, 4) == "www.")
        start += 4;
    size_t end = address.find_first_of("/?#:", start);
    return { start, end == std::string_view::npos ? address.size() : end };
}

std::vector<Suggestion> Suggester::suggest(const std::string& typed)
{
    const std::string wanted = folded_text(typed);
    std::vector<Suggestion> answer;
    if (wanted.empty()) {
        m_last.clear();
        m_matching.clear();
        return answer;
    }
    const auto& entries = m_history.entries();
    // Typing on narrows the last answer's matches; anything else looks at every entry.
    const bool narrowing = m_revision == m_history.revision() && !m_last.empty()
        && wanted.compare(0, m_last.size(), m_last) == 0;
    std::vector<size_t> matching;
    auto consider = [&](size_t index) {
        if (entries[index].folded.find(wanted) != std::string::npos)
            matching.push_back(index);
    };
    if (narrowing) {
        for (size_t index : m_matching)
            consider(index);
    } else {
        matching.reserve(entries.size() / 8);
        for (size_t index = 0; index < entries.size(); ++index)
            consider(index);
    }

    std::vector<Ranked> ranked;
    std::vector<std::string> folded_favourites; // kept while `ranked` points into them
    folded_favourites.reserve(2 * m_history.favourites().size());
    for (const Favourite& f : m_history.favourites()) {
        folded_favourites.push_back(folded_text(f.address));
        folded_favourites.push_back(folded_text(f.name));
        Ranked r { 0, true, 0, 0, &f.address, &f.name, false, false, 0 };
        if (rank(folded_favourites[folded_favourites.size() - 2], folded_favourites.back(), wanted, r))
            ranked.push_back(r);
    }
    for (size_t index : matching) {
        const HistoryEntry& entry = entries[index];
        const Visit& visit = entry.visit;
        // The folded text is the address, a space, then the title.
        std::string_view folded(entry.folded);
        Ranked r { 0, false, visit.visit_count, visit.last_visit, &visit.address, &visit.title, false, false,
            0 };
        if (rank(folded.substr(0, visit.address.size()),
                folded.substr(std::min(folded.size(), visit.address.size() + 1)), wanted, r))
            ranked.push_back(r);
    }
    // A visited favourite is offered once, as the favourite; those rank first in their order.
    const size_t sorted = std::min(most_suggestions + m_history.favourites().size(), ranked.size());
    std::partial_sort(
        ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(sorted), ranked.end(), before);
    for (size_t i = 0; i < sorted && answer.size() < most_suggestions; ++i) {
        const Ranked& r = ranked[i];
        if (!r.favourite && m_history.favourite_for(*r.address))
            continue;
        answer.push_back({ *r.address, *r.title, r.favourite, r.by_host, r.in_title, r.at, wanted.size() });
    }

    m_last = wanted;
    m_revision = m_history.revision();
    m_matching = std::move(matching);
    return answer;
}

} // namespace zeph::history
