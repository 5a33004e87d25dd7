/*
 * Puts each new value in m_stores, which passes it to store() for the inner registry; dword()
 * looks there before asking the inner one.
 */
#include "platform/queued_registry.h"

#include <cstdio>

namespace zeph {

QueuedRegistry::QueuedRegistry(Registry& inner)
    : m_inner(inner)
    , m_stores([this](const Slot& slot, std::uint32_t value) { store(slot, value); })
{
}

void QueuedRegistry::store(const Slot& slot, std::uint32_t value)
{
    if (!m_inner.set_dword(slot.first, slot.second, value))
        std::fprintf(stderr, "could not store %s\\%s\n", slot.first.c_str(), slot.second.c_str());
}

bool QueuedRegistry::set_dword(const std::string& key, const std::string& name, std::uint32_t value)
{
    m_stores.put({ key, name }, value);
    return true;
}

std::optional<std::uint32_t> QueuedRegistry::dword(const std::string& key, const std::string& name) const
{
    // This tests whether a value is pending, not the number itself, so a pending 0 is returned as
    // 0.
    if (auto pending = m_stores.pending({ key, name }))
        return pending;
    return m_inner.dword(key, name);
}

void QueuedRegistry::flush() { m_stores.flush(); }

} // namespace zeph
