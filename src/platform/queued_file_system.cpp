#include "platform/queued_file_system.h"

#include <algorithm>
#include <cstdio>

namespace zeph {

QueuedFileSystem::QueuedFileSystem(FileSystem& inner, std::set<std::string> queued)
    : m_inner(inner)
    , m_queued(std::move(queued))
    , m_writer([this] { run(); })
{
}

QueuedFileSystem::~QueuedFileSystem()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

const QueuedFileSystem::Content* QueuedFileSystem::pending(const std::string& path) const
{
    auto found = m_latest.find(path);
    return found == m_latest.end() ? nullptr : &found->second;
}

std::string QueuedFileSystem::read(const std::string& path) const
{
    if (m_queued.count(path)) {
        std::lock_guard lock(m_mutex);
        if (const Content* content = pending(path))
            return content->value_or(std::string());
    }
    return m_inner.read(path);
}

bool QueuedFileSystem::exists(const std::string& path) const
{
    if (m_queued.count(path)) {
        std::lock_guard lock(m_mutex);
        if (const Content* content = pending(path))
            return content->has_value();
    }
    return m_inner.exists(path);
}

bool QueuedFileSystem::write(const std::string& path, std::string_view bytes)
{
    if (!m_queued.count(path))
        return m_inner.write(path, bytes);
    enqueue(path, std::string(bytes));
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
    enqueue(path, std::nullopt);
    return true;
}

void QueuedFileSystem::remove_interrupted_writes(const std::string& folder)
{
    m_inner.remove_interrupted_writes(folder);
}

void QueuedFileSystem::enqueue(const std::string& path, Content content)
{
    {
        std::lock_guard lock(m_mutex);
        m_latest[path] = content;
        // Only the last state of a file counts: one still waiting is replaced, not written.
        auto waiting
            = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Job& job) { return job.path == path; });
        if (waiting != m_jobs.end()) {
            waiting->content = std::move(content);
        } else {
            m_jobs.push_back({ path, std::move(content) });
            ++m_in_flight[path];
        }
    }
    m_changed.notify_all();
}

void QueuedFileSystem::flush()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_latest.empty(); });
}

void QueuedFileSystem::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, and everything is written
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        bool done = job.content ? m_inner.write(job.path, *job.content) : m_inner.remove(job.path);
        if (!done)
            std::fprintf(stderr, "could not %s %s\n", job.content ? "write" : "remove", job.path.c_str());
        lock.lock();
        // Reads go to the disk again once no newer state of the file is on its way.
        if (--m_in_flight[job.path] == 0) {
            m_in_flight.erase(job.path);
            m_latest.erase(job.path);
        }
        m_changed.notify_all();
    }
}

} // namespace zeph
