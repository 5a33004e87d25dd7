#pragma once

// What 地址栏 offers while the user types: favourites and visited pages whose host starts with
// the typed text first, then those whose title or address holds it; favourites before visits,
// more visited before less. Each keystroke's answer comes from the history's copy in memory;
// typing on from the last answer only looks again at what matched then.

#include "platform/history.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeph::history {

struct Suggestion {
    std::string address;
    std::string title;
    bool favourite = false;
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
    const History& m_history;
    // What the last answer was for, and the entries that held its text.
    std::string m_last;
    unsigned long m_revision = 0;
    std::vector<size_t> m_matching;
};

// Where the host of `address` starts, after the scheme and a "www.", and where it ends.
std::pair<size_t, size_t> host_span(std::string_view address);

} // namespace zeph::history
