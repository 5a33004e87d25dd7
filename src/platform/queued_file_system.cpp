/*
 * Sends writes and removals of the paths in m_queued through m_writes, which hands them to store()
 * to apply to the inner file system. Reads of those paths ask the queue first and turn to the
 * inner file system when nothing is pending.
 */
#include "platform/queued_file_system.h"

#include <cstdio>

namespace zeph {

QueuedFileSystem::QueuedFileSystem(FileSystem& inner, std::set<std::string> queued)
    : m_inner(inner)
    , m_queued(std::move(queued))
    , m_writes([this](const std::string& path, const Content& content) { store(path, content); })
{
}

void QueuedFileSystem::store(const std::string& path, const Content& content)
{
    // By now the caller has already been told true, so a failure can only be reported.
    bool done = content ? m_inner.write(path, *content) : m_inner.remove(path);
    if (!done)
        std::fprintf(stderr, "could not %s %s\n", content ? "write" : "remove", path.c_str());
}

std::string QueuedFileSystem::read(const std::string& path) const
{
    if (m_queued.count(path)) {
        // Two optionals are nested: the outer is empty when nothing is pending, the inner when a
        // removal is, which reads as an empty string.
        if (auto content = m_writes.pending(path))
            return content->value_or(std::string());
    }
    return m_inner.read(path);
}

bool QueuedFileSystem::exists(const std::string& path) const
{
    if (m_queued.count(path)) {
        if (auto content = m_writes.pending(path))
            return content->has_value();
    }
    return m_inner.exists(path);
}

bool QueuedFileSystem::write(const std::string& path, std::string_view bytes)
{
    if (!m_queued.count(path))
        return m_inner.write(path, bytes);
    // The bytes are copied because the caller's view may be gone when the store runs.
    m_writes.put(path, std::string(bytes));
    return true;
}

bool QueuedFileSystem::write_private(const std::string& path, std::string_view bytes)
{
    // Private files are few and rare; they keep the caller waiting for the disk.
    return m_inner.write_private(path, bytes);
}

bool QueuedFileSystem::remove(const std::string& path)
{
    if (!m_queued.count(path))
        return m_inner.remove(path);
    // True here says the removal was accepted, even for a file that does not exist.
    m_writes.put(path, std::nullopt);
    return true;
}

void QueuedFileSystem::remove_interrupted_writes(const std::string& folder)
{
    m_inner.remove_interrupted_writes(folder);
}

void QueuedFileSystem::flush() { m_writes.flush(); }

} // namespace zeph
