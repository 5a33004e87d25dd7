#pragma once

// Registry values stored by a thread of their own: the start writes two values before it asks for
// the start page, and each store rewrites the whole key file and flushes it to the disk. Reads
// here see a value as soon as it is set; stores land in the order they were made.

#include "platform/registry.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace zeph {

class QueuedRegistry final : public Registry {
public:
    explicit QueuedRegistry(Registry& inner);
    // Waits for the values still queued.
    ~QueuedRegistry() override;
    QueuedRegistry(const QueuedRegistry&) = delete;
    QueuedRegistry& operator=(const QueuedRegistry&) = delete;

    // True once queued; a store that then fails is reported on stderr by key and name (a
    // refused store never stopped anything).
    bool set_dword(const std::string& key, const std::string& name, std::uint32_t value) override;
    std::optional<std::uint32_t> dword(const std::string& key, const std::string& name) const override;

    // Returns once every value queued so far is stored.
    void flush();

private:
    using Slot = std::pair<std::string, std::string>;
    void run();

    Registry& m_inner;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<Slot, std::uint32_t>> m_jobs;
    // Queued or being stored: what a read must see meanwhile, and how many stores are on the way.
    std::map<Slot, std::pair<std::uint32_t, unsigned>> m_pending;
    bool m_stopping = false;
    std::thread m_writer;
};

} // namespace zeph
