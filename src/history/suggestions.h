#pragma once

// What 地址栏 offers while the user types: favourites and visited pages whose host starts with
// the typed text first, then those whose title or address holds it; favourites before visits,
// more visited before less. Each keystroke's answer comes from the history's table in memory,
// which keeps visits by host and by standing so that few of them are looked at.

#include "platform/history.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zeph::history {

struct Suggestion {
    std::string address;
    std::string title;
    bool favourite = false;
    int visits = 0;
    // Where the typed text was found, in bytes: in the address when by_host, else in the title
    // (or the address when the title does not hold it).
    bool by_host = false;
    bool in_title = false;
    size_t at = 0;
    size_t length = 0;
};

inline constexpr size_t most_suggestions = 8;

class Suggester {
public:
    explicit Suggester(const History& history)
        : m_history(history)
    {
    }
    std::vector<Suggestion> suggest(const std::string& typed);

private:
    struct FoldedFavourite {
        std::string address;
        std::string name;
    };
    void fold_favourites();

    const History& m_history;
    // The favourites folded once for each change of them, and their addresses.
    unsigned long m_favourites_revision = 0;
    bool m_folded = false;
    std::vector<FoldedFavourite> m_folded_favourites;
    std::unordered_set<std::string_view> m_favourite_addresses;
    // What the last answer was for, and the visits that held it, while the history stays as it was.
    std::string m_last;
    unsigned long m_revision = 0;
    VisitTable::Holding m_holding;
};

} // namespace zeph::history
