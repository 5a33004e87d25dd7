#pragma once

// One writer thread behind a queue of stores by key, for callers that must not wait for the
// disk. Stores run in the order they were put; a store still waiting is replaced by a newer one
// of the same key; pending() shows the last value put until it is stored.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace zeph {

template <typename Key, typename Value> class WriteQueue {
public:
    // Runs on the writer thread; reports its own failures.
    using Store = std::function<void(const Key&, const Value&)>;

    explicit WriteQueue(Store store)
        : m_store(std::move(store))
        , m_writer([this] { run(); })
    {
    }
    // Stores what is still queued, then ends the thread.
    ~WriteQueue()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_writer.join();
    }
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void put(const Key& key, Value value)
    {
        {
            std::lock_guard lock(m_mutex);
            auto& pending = m_pending[key];
            pending.value = value;
            auto waiting = std::find_if(
                m_jobs.begin(), m_jobs.end(), [&](const auto& job) { return job.first == key; });
            if (waiting != m_jobs.end()) {
                waiting->second = std::move(value);
            } else {
                m_jobs.emplace_back(key, std::move(value));
                ++pending.on_the_way;
            }
        }
        m_changed.notify_all();
    }

    // The value last put for `key` while it is not stored yet.
    std::optional<Value> pending(const Key& key) const
    {
        std::lock_guard lock(m_mutex);
        auto found = m_pending.find(key);
        return found == m_pending.end() ? std::nullopt : std::optional<Value>(found->second.value);
    }

    // Returns once everything put so far is stored.
    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_pending.empty(); });
    }

private:
    struct Pending {
        Value value {};
        unsigned on_the_way = 0; // jobs queued or being stored
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return; // stopping, and everything is stored
            auto [key, value] = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            m_store(key, value);
            lock.lock();
            // Reads go to the inner store again once no newer value is on its way.
            if (auto found = m_pending.find(key); found != m_pending.end() && --found->second.on_the_way == 0)
                m_pending.erase(found);
            m_changed.notify_all();
        }
    }

    Store m_store;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<Key, Value>> m_jobs;
    std::map<Key, Pending> m_pending;
    bool m_stopping = false;
    std::thread m_writer; // last: it starts at once and uses everything above
};

} // namespace zeph
