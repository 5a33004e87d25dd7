#pragma once

// The history and favourites the handlers read and change. Reads answer at once from a copy in
// memory; every change goes to the store on a thread of its own, in the order made, so the UI
// thread never waits for the disk. The store is opened and read on that thread too, once load()
// is called: changes made before it has been read are kept and applied over what it held.

#include "platform/history_store.h"
#include "platform/visit_table.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zeph {

// In the data folder, beside the other data files.
inline constexpr const char* history_file = "/history.db";

struct HistoryLoad {
    OpenResult opening;
    // Of the run before this one.
    std::string last_page;
    bool ended_normally = true;
};

class History {
public:
    // Seconds since the epoch.
    using Clock = std::function<std::int64_t()>;
    explicit History(HistoryStore&, Clock = nullptr);
    // Stores every change made so far, then closes.
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // The first call opens and reads the store; `done` then runs on the UI thread's main loop.
    // The run counts as not ended normally until end_run().
    void load(std::function<void(const HistoryLoad&)> done);
    bool load_started() const { return m_load_started; }
    bool loaded() const { return m_loaded; }
    // Waits for the load and applies it now, `done` included (tests; the end of a run).
    void finish_loading();

    std::int64_t now() const { return m_clock(); }

    // Unordered; an address appears once.
    const std::vector<HistoryEntry>& entries() const { return m_visits->entries(); }
    const HistoryEntry* find(const std::string& address) const { return m_visits->find(address); }
    const VisitTable& visits() const { return *m_visits; }
    // By value: the caller's text may live in an entry that the change replaces.
    void record_visit(std::string address, std::string title);
    void retitle(std::string address, std::string title);
    void remove(std::string address);
    // Visits last made in [from, until).
    void remove_between(std::int64_t from, std::int64_t until);
    // Bumped by every change of the entries.
    unsigned long revision() const { return m_revision; }
    // Bumped by every change of the favourites.
    unsigned long favourites_revision() const { return m_favourites_revision; }

    const std::vector<Favourite>& favourites() const { return m_favourites; }
    const Favourite* favourite(std::int64_t id) const;
    const Favourite* favourite_for(const std::string& address) const;
    // Returns the new favourite's id.
    std::int64_t add_favourite(
        const std::string& name, const std::string& address, const std::string& folder);
    // By id; an unknown id is ignored.
    void change_favourite(const Favourite&);
    void remove_favourite(std::int64_t id);

    void set_last_page(std::string address);
    void end_run();

    // Returns once every change made so far is in the store.
    void flush();

private:
    using StoreJob = std::function<void(HistoryStore&)>;
    using CopyChange = std::function<void()>;
    struct Loading;

    void queue(StoreJob);
    // Applies a change to the copy now, and again over the store's contents if they arrive later.
    void change(CopyChange);
    void apply_load();
    void run_store_thread();

    HistoryStore& m_store;
    Clock m_clock;

    std::unique_ptr<VisitTable> m_visits;
    unsigned long m_revision = 0;
    unsigned long m_favourites_revision = 0;
    std::vector<Favourite> m_favourites;
    std::int64_t m_last_favourite_id = 0;

    bool m_load_started = false;
    bool m_loaded = false;
    std::function<void(const HistoryLoad&)> m_on_loaded;
    std::vector<CopyChange> m_changes_before_load;
    std::shared_ptr<Loading> m_loading;
    std::vector<StoreJob> m_held_jobs;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<StoreJob> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread; // last: it starts at once and uses everything above
};

} // namespace zeph
