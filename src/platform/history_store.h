#pragma once

// Where history, favourites and the state of the last run are kept. The history service
// (history.h) calls it on its own thread only, one call at a time. The program's store is SQLite
// (sqlite_history_store.h); tests may put another behind the service.

#include <cstdint>
#include <string>
#include <vector>

namespace zeph {

struct Visit {
    std::string address;
    std::string title;
    std::int64_t last_visit = 0; // seconds since the epoch
    int visit_count = 0;
};

struct Favourite {
    std::int64_t id = 0; // given by the service, never reused while it runs
    std::string name;
    std::string address;
    std::string folder; // empty: the top level
    std::int64_t added = 0; // seconds since the epoch
};

struct StoredHistory {
    std::vector<Visit> visits; // newest first
    std::vector<Favourite> favourites; // oldest first
    // The page on show when the last run ended, and whether that run ended normally.
    std::string last_page;
    bool ended_normally = true;
};

enum class StoreOpening {
    Opened,
    // The file held no database or a damaged one: it was moved to moved_aside and a new one made.
    ReplacedDamaged,
    // Nothing can be kept this run; every call after is a no-op.
    Failed,
};

struct OpenResult {
    StoreOpening outcome = StoreOpening::Failed;
    std::string moved_aside;
};

class HistoryStore {
public:
    virtual ~HistoryStore() = default;

    virtual OpenResult open() = 0;
    virtual StoredHistory read_all() = 0;

    // One more visit of the address at `time`; a new address starts at one.
    virtual void add_visit(const std::string& address, const std::string& title, std::int64_t time) = 0;
    virtual void set_title(const std::string& address, const std::string& title) = 0;
    virtual void remove_visit(const std::string& address) = 0;
    // Visits last made in [from, until).
    virtual void remove_visits(std::int64_t from, std::int64_t until) = 0;

    // Adds the favourite, or replaces the one of the same id.
    virtual void save_favourite(const Favourite&) = 0;
    virtual void remove_favourite(std::int64_t id) = 0;

    // The run has started (ended_normally false) or ended normally (true).
    virtual void set_ended_normally(bool) = 0;
    virtual void set_last_page(const std::string& address) = 0;
};

} // namespace zeph
