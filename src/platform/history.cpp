/*
 * Keeps visits and favourites in memory for the UI thread and passes each change on to the store
 * as a job, run in order on one thread. load() has that thread open and read the store;
 * apply_load() then takes over the result, called by the main loop or by finish_loading(),
 * whichever is first. Changes made before that are replayed on the loaded data. m_mutex guards the
 * job queue and its flags, Loading's own mutex the data handed over.
 */
#include "platform/history.h"

#include <glib.h>

#include <algorithm>
#include <chrono>

namespace zeph {

namespace {

std::int64_t system_seconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Ids stay unique across runs, and a favourite added before the store is read cannot take the
// id of one in it: they start from the clock, in microseconds.
std::int64_t clock_id()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// What the store thread read, handed to the UI thread. Owned jointly with the main loop's idle
// callback, which may run after the service is gone.
struct History::Loading {
    // Guards the results below, but not `owner`.
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<HistoryLoad> load;
    std::optional<StoredHistory> stored;
    // Made from the stored visits on the store thread.
    std::unique_ptr<VisitTable> visits;
    History* owner = nullptr; // UI thread only
};

History::History(HistoryStore& store, Clock clock)
    : m_store(store)
    , m_clock(clock ? std::move(clock) : Clock(system_seconds))
    , m_visits(std::make_unique<VisitTable>())
    , m_thread([this] { run_store_thread(); })
{
}

History::~History()
{
    // An idle callback still pending then finds no owner and does nothing.
    if (m_loading)
        m_loading->owner = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void History::run_store_thread()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Stopping alone does not end the loop: jobs already queued still reach the store before
        // the destructor's join returns.
        if (m_jobs.empty())
            return;
        StoreJob job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set before the lock is released, or flush() could see an empty queue while the last job
        // is still running.
        m_busy = true;
        lock.unlock();
        job(m_store);
        lock.lock();
        m_busy = false;
        m_wake.notify_all();
    }
}

void History::queue(StoreJob job)
{
    // The store is opened by the load; what comes before waits for it.
    if (!m_load_started) {
        m_held_jobs.push_back(std::move(job));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void History::flush()
{
    std::unique_lock lock(m_mutex);
    // Jobs held back because load() has not been called are not waited for.
    m_wake.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void History::load(std::function<void(const HistoryLoad&)> done)
{
    if (m_load_started)
        return;
    // Must be set before queue() is called, which would otherwise hold back the load job itself.
    m_load_started = true;
    m_on_loaded = std::move(done);
    m_loading = std::make_shared<Loading>();
    m_loading->owner = this;
    queue([loading = m_loading](HistoryStore& store) {
        HistoryLoad load;
        load.opening = store.open();
        StoredHistory stored = store.read_all();
        load.last_page = stored.last_page;
        load.ended_normally = stored.ended_normally;
        // Only after read_all() has fetched the previous run's mark. It stays false until
        // end_run(), so a crash shows at the next start.
        store.set_ended_normally(false);
        auto visits = std::make_unique<VisitTable>();
        visits->load(std::move(stored.visits));
        {
            std::lock_guard lock(loading->mutex);
            loading->load = std::move(load);
            loading->stored = std::move(stored);
            loading->visits = std::move(visits);
        }
        loading->ready.notify_all();
        // The callback's own share keeps Loading alive; GLib's destroy notification deletes it,
        // whether or not the callback ran.
        auto* held = new std::shared_ptr<Loading>(loading);
        g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            [](gpointer data) {
                auto& loading = *static_cast<std::shared_ptr<Loading>*>(data);
                if (loading->owner)
                    loading->owner->apply_load();
                return gboolean(G_SOURCE_REMOVE);
            },
            held, [](gpointer data) { delete static_cast<std::shared_ptr<Loading>*>(data); });
    });
    // These go behind the load job, so they find the store open.
    for (StoreJob& held : m_held_jobs)
        queue(std::move(held));
    m_held_jobs.clear();
}

void History::finish_loading()
{
    if (!m_loading || m_loaded)
        return;
    {
        std::unique_lock lock(m_loading->mutex);
        // While the UI thread waits here its idle callback cannot run, so the result is applied
        // directly; the callback later finds m_loaded set and returns.
        m_loading->ready.wait(lock, [this] { return m_loading->load.has_value(); });
    }
    apply_load();
}

void History::apply_load()
{
    if (m_loaded)
        return;
    HistoryLoad load;
    StoredHistory stored;
    {
        std::lock_guard lock(m_loading->mutex);
        load = std::move(*m_loading->load);
        stored = std::move(*m_loading->stored);
        // This drops the table used so far, with the changes made to it, which is why they are
        // replayed below.
        m_visits = std::move(m_loading->visits);
    }
    m_loaded = true;
    m_favourites = std::move(stored.favourites);
    // New ids must exceed the stored ones even if the clock has been set back since.
    for (const Favourite& favourite : m_favourites)
        m_last_favourite_id = std::max(m_last_favourite_id, favourite.id);
    // Called directly, not through change(), which would count and record them anew.
    for (CopyChange& replay : m_changes_before_load)
        replay();
    m_changes_before_load.clear();
    ++m_revision;
    ++m_favourites_revision;
    if (auto done = std::move(m_on_loaded))
        done(load);
}

void History::change(CopyChange copy_change)
{
    // Applied at once, so the UI sees the change even before the load; until then it is also kept
    // for the replay.
    copy_change();
    if (!m_loaded)
        m_changes_before_load.push_back(std::move(copy_change));
    ++m_revision;
}

void History::record_visit(std::string address, std::string title)
{
    // Taken once, so that the replay and the store use the time of the visit, not of the load.
    const std::int64_t time = now();
    change([this, address, title, time] {
        // Looked up on each run, not captured: a first visit before the load counts 1, but if the
        // store held 3 the replay makes it 4.
        const HistoryEntry* known = find(address);
        m_visits->put({ address, title, time, known ? known->visit.visit_count + 1 : 1 });
    });
    queue([address, title, time](HistoryStore& store) { store.add_visit(address, title, time); });
}

void History::retitle(std::string address, std::string title)
{
    change([this, address, title] {
        // An address without an entry gets none; a known one keeps its time and count.
        if (const HistoryEntry* known = find(address)) {
            Visit visit = known->visit;
            visit.title = title;
            m_visits->put(std::move(visit));
        }
    });
    queue([address, title](HistoryStore& store) { store.set_title(address, title); });
}

void History::remove(std::string address)
{
    change([this, address] { m_visits->erase(address); });
    queue([address](HistoryStore& store) { store.remove_visit(address); });
}

void History::remove_between(std::int64_t from, std::int64_t until)
{
    change([this, from, until] { m_visits->erase_between(from, until); });
    queue([from, until](HistoryStore& store) { store.remove_visits(from, until); });
}

const Favourite* History::favourite(std::int64_t id) const
{
    auto found = std::find_if(
        m_favourites.begin(), m_favourites.end(), [id](const Favourite& f) { return f.id == id; });
    // Points into m_favourites, so it must not be kept across a change or the load.
    return found == m_favourites.end() ? nullptr : &*found;
}

const Favourite* History::favourite_for(const std::string& address) const
{
    auto found = std::find_if(m_favourites.begin(), m_favourites.end(),
        [&address](const Favourite& f) { return f.address == address; });
    return found == m_favourites.end() ? nullptr : &*found;
}

std::int64_t History::add_favourite(
    const std::string& name, const std::string& address, const std::string& folder)
{
    // The + 1 keeps ids rising when the clock has not moved on: after 500, a clock at 480 gives
    // 501.
    m_last_favourite_id = std::max(m_last_favourite_id + 1, clock_id());
    Favourite favourite { m_last_favourite_id, name, address, folder, now() };
    change([this, favourite] { m_favourites.push_back(favourite); });
    ++m_favourites_revision;
    queue([favourite](HistoryStore& store) { store.save_favourite(favourite); });
    return favourite.id;
}

void History::change_favourite(const Favourite& changed)
{
    // An unknown id changes neither the copy nor the store.
    if (!favourite(changed.id))
        return;
    change([this, changed] {
        for (Favourite& f : m_favourites)
            if (f.id == changed.id)
                f = changed;
    });
    ++m_favourites_revision;
    queue([changed](HistoryStore& store) { store.save_favourite(changed); });
}

void History::remove_favourite(std::int64_t id)
{
    // No check for the id here: before the load a stored favourite is not yet in the copy, and the
    // replay removes it.
    change([this, id] { std::erase_if(m_favourites, [id](const Favourite& f) { return f.id == id; }); });
    ++m_favourites_revision;
    queue([id](HistoryStore& store) { store.remove_favourite(id); });
}

void History::set_last_page(std::string address)
{
    // There is no copy in memory; the previous run's page comes with HistoryLoad.
    queue([address](HistoryStore& store) { store.set_last_page(address); });
}

void History::end_run()
{
    // A run that never read the store has not marked it as running either.
    if (m_load_started)
        queue([](HistoryStore& store) { store.set_ended_normally(true); });
}

} // namespace zeph
