#pragma once

// Registry values stored by a thread of their own: the start writes two values before it asks for
// the start page, and each store rewrites the whole key file and flushes it to the disk. Reads
// here see a value as soon as it is set; stores land in the order they were made (a store still
// waiting is replaced by a newer one of the same value).

#include "platform/registry.h"

#include "platform/write_queue.h"

#include <string>
#include <utility>

namespace zeph {

class QueuedRegistry final : public Registry {
public:
    explicit QueuedRegistry(Registry& inner);
    // Waits for the values still queued.
    ~QueuedRegistry() override = default;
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
    void store(const Slot& slot, std::uint32_t value);

    Registry& m_inner;
    WriteQueue<Slot, std::uint32_t> m_stores;
};

} // namespace zeph
