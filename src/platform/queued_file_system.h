#pragma once

// Writes of chosen files finish on a thread of their own, so that the UI thread never waits for
// the disk to flush them: the address record is written on every navigation, and an atomic write
// flushes before it renames. Each write is still the inner file system's atomic one; writes land
// in the order they were made (a write still waiting is replaced by a newer one of the same
// file), and reads on this side see the last write at once. Other files pass straight through.

#include "platform/file_system.h"

#include "platform/write_queue.h"

#include <optional>
#include <set>
#include <string>

namespace zeph {

class QueuedFileSystem final : public FileSystem {
public:
    // `queued` holds the absolute paths whose writes and removals go to the writer thread.
    QueuedFileSystem(FileSystem& inner, std::set<std::string> queued);
    // Waits for the writes still queued.
    ~QueuedFileSystem() override = default;
    QueuedFileSystem(const QueuedFileSystem&) = delete;
    QueuedFileSystem& operator=(const QueuedFileSystem&) = delete;

    std::string read(const std::string& path) const override;
    // For a queued path: true once the write is queued; a later failure is reported on stderr
    // (by path), since the files queued are those whose writers go on either way.
    bool write(const std::string& path, std::string_view bytes) override;
    bool write_private(const std::string& path, std::string_view bytes) override;
    bool exists(const std::string& path) const override;
    bool remove(const std::string& path) override;
    void remove_interrupted_writes(const std::string& folder) override;
    std::unique_ptr<FolderLock> lock_folder(const std::string& folder) override
    {
        return m_inner.lock_folder(folder);
    }

    // Returns once every write queued so far is on the disk.
    void flush();

private:
    // nullopt: the file is to be removed.
    using Content = std::optional<std::string>;
    void store(const std::string& path, const Content& content);

    FileSystem& m_inner;
    const std::set<std::string> m_queued;
    WriteQueue<std::string, Content> m_writes;
};

} // namespace zeph
