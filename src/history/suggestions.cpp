/*
 * Answers typed text with a short ranked list drawn from favourites and visited pages. suggest()
 * folds the text, ranks each favourite itself, asks the visit table for its best candidates, then
 * sorts both together and copies out the leading ones. Between calls it keeps the folded
 * favourites and the visits that held the last text, each tied to a revision of the history.
 */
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
    // The address settles ties, which keeps the order steady from one keystroke to the next.
    return *a.address < *b.address;
}

// Ranks one address against the lowered typed text; false when it does not match.
bool rank(
    std::string_view folded_address, std::string_view folded_title, std::string_view wanted, Ranked& ranked)
{
    auto [host, host_end] = host_span(folded_address);
    ranked.by_host = ranked.in_title = false;
    // Compared within the host alone: for host "example.com", "exam" matches here, but
    // "example.com/a" does not and can only be found by the address search below, with order 1.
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

void Suggester::fold_favourites()
{
    // The flag is needed besides the revision, whose initial 0 could equal the history's own and
    // leave the favourites unfolded.
    if (m_folded && m_favourites_revision == m_history.favourites_revision())
        return;
    m_folded = true;
    m_favourites_revision = m_history.favourites_revision();
    m_folded_favourites.clear();
    m_favourite_addresses.clear();
    for (const Favourite& f : m_history.favourites()) {
        m_folded_favourites.push_back({ folded_text(f.address), folded_text(f.name) });
        // The set holds views into the history's own strings, so it must be rebuilt after a change
        // to the favourites before it is consulted.
        m_favourite_addresses.insert(f.address);
    }
}

std::vector<Suggestion> Suggester::suggest(const std::string& typed)
{
    const std::string wanted = folded_text(typed);
    std::vector<Suggestion> answer;
    if (wanted.empty()) {
        m_last.clear();
        return answer;
    }
    fold_favourites();
    // Typing on narrows what held the last text; anything else starts afresh.
    if (m_revision != m_history.revision() || m_last.empty() || !wanted.starts_with(m_last))
        m_holding.all = false;
    // After "gi", "git" narrows the visits held; going back to "gi" or on to "go" starts afresh,
    // as neither begins with "git".
    m_last = wanted;
    m_revision = m_history.revision();

    std::vector<Ranked> ranked;
    const auto& favourites = m_history.favourites();
    for (size_t i = 0; i < favourites.size(); ++i) {
        const Favourite& f = favourites[i];
        Ranked r { 0, true, 0, 0, &f.address, &f.name, false, false, 0 };
        if (rank(m_folded_favourites[i].address, m_folded_favourites[i].name, wanted, r))
            ranked.push_back(r);
    }
    // A visited favourite is offered once, as the favourite.
    const VisitTable& visits = m_history.visits();
    auto not_favourite
        = [this](const HistoryEntry& e) { return !m_favourite_addresses.contains(e.visit.address); };
    // Leaves out what the host query already covers, so that no visit is added twice.
    auto elsewhere
        = [&](const HistoryEntry& e) { return !visits.host(e).starts_with(wanted) && not_favourite(e); };
    auto add = [&](const HistoryEntry* entry) {
        const Visit& visit = entry->visit;
        // The folded text is the address, a space, then the title.
        std::string_view folded = visits.folded(*entry);
        Ranked r { 0, false, visit.visit_count, visit.last_visit, &visit.address, &visit.title, false, false,
            0 };
        // Splitting at the address's size relies on folding keeping its byte length. The min keeps
        // substr from throwing when nothing follows the address.
        if (rank(folded.substr(0, visit.address.size()),
                folded.substr(std::min(folded.size(), visit.address.size() + 1)), wanted, r))
            ranked.push_back(r);
    };
    for (const HistoryEntry* entry : visits.best_by_host(wanted, most_suggestions, not_favourite))
        add(entry);
    for (const HistoryEntry* entry : visits.best_holding(wanted, most_suggestions, elsewhere, &m_holding))
        add(entry);

    // Up to 8 visits came from each query, besides the matching favourites; sorting them together
    // decides which 8 remain.
    std::sort(ranked.begin(), ranked.end(), before);
    for (size_t i = 0; i < ranked.size() && answer.size() < most_suggestions; ++i) {
        const Ranked& r = ranked[i];
        answer.push_back(
            { *r.address, *r.title, r.favourite, r.visit_count, r.by_host, r.in_title, r.at, wanted.size() });
    }
    return answer;
}

} // namespace zeph::history
