#include "platform/queued_registry.h"

#include <cstdio>

namespace zeph {

QueuedRegistry::QueuedRegistry(Registry& inner)
    : m_inner(inner)
    , m_writer([this] { run(); })
{
}

QueuedRegistry::~QueuedRegistry()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

bool QueuedRegistry::set_dword(const std::string& key, const std::string& name, std::uint32_t value)
{
    {
        std::lock_guard lock(m_mutex);
        Slot slot { key, name };
        auto& pending = m_pending[slot];
        pending.first = value;
        ++pending.second;
        m_jobs.push_back({ std::move(slot), value });
    }
    m_changed.notify_all();
    return true;
}

std::optional<std::uint32_t> QueuedRegistry::dword(const std::string& key, const std::string& name) const
{
    {
        std::lock_guard lock(m_mutex);
        if (auto found = m_pending.find({ key, name }); found != m_pending.end())
            return found->second.first;
    }
    return m_inner.dword(key, name);
}

void QueuedRegistry::flush()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pending.empty(); });
}

void QueuedRegistry::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;
        auto [slot, value] = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        if (!m_inner.set_dword(slot.first, slot.second, value))
            std::fprintf(stderr, "could not store %s\\%s\n", slot.first.c_str(), slot.second.c_str());
        lock.lock();
        if (auto found = m_pending.find(slot); found != m_pending.end() && --found->second.second == 0)
            m_pending.erase(found);
        m_changed.notify_all();
    }
}

} // namespace zeph
