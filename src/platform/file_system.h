#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zeph {

// No data file of the program comes near this; anything larger is not one of ours.
constexpr std::size_t max_data_file_bytes = 8 << 20;

// Held while a copy of the program changes files of a folder that another copy may change too.
class FolderLock {
public:
    virtual ~FolderLock() = default;
};

// Whole-file access. Paths are absolute.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The whole file; a missing or unreadable file reads as empty, and so does anything that is
    // not a regular file (a fifo, a device, a folder) or is larger than max_data_file_bytes.
    virtual std::string read(const std::string& path) const = 0;
    // Replaces the file atomically (temporary file, then rename): a reader never sees a torn
    // file, and only its owner may read it. Returns false when the file could not be written;
    // the old content then stays.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    // As write(), in a folder only its owner may enter (the folder is made so, or created so
    // when it is missing).
    virtual bool write_private(const std::string& path, std::string_view bytes) { return write(path, bytes); }
    virtual bool exists(const std::string& path) const = 0;
    // Deleting a missing file is not an error.
    virtual bool remove(const std::string& path) = 0;
    // Removes what writes into `folder` left behind when their process died mid-way; writes
    // still running in another process are left alone.
    virtual void remove_interrupted_writes(const std::string& folder) { (void)folder; }
    // Waits until no other process holds `folder`'s lock, then holds it; nothing when it could
    // not be had in time. Files that only this process sees need no lock.
    virtual std::unique_ptr<FolderLock> lock_folder(const std::string& folder)
    {
        (void)folder;
        return std::make_unique<FolderLock>();
    }
};

class LocalFileSystem final : public FileSystem {
public:
    std::string read(const std::string& path) const override;
    bool write(const std::string& path, std::string_view bytes) override;
    bool write_private(const std::string& path, std::string_view bytes) override;
    bool exists(const std::string& path) const override;
    bool remove(const std::string& path) override;
    void remove_interrupted_writes(const std::string& folder) override;
    std::unique_ptr<FolderLock> lock_folder(const std::string& folder) override;
};

// How long lock_folder() waits for another copy: its writes take milliseconds.
constexpr std::chrono::milliseconds folder_lock_patience { 3000 };
// The lock file inside a locked folder.
constexpr const char* folder_lock_name = ".lock";

// Makes `folder` enterable by its owner only, creating it (and its parents) when missing.
bool make_folder_private(const std::string& folder);
// Every folder under `folder` (itself included) 0700 and every regular file 0600; links are not
// followed and what belongs to another user is left alone. For data written by older versions.
void make_tree_private(const std::string& folder);
// The file 0600 when it is a regular file of ours; a missing file is no error.
bool make_file_private(const std::string& path);

// From now on every file this process or its children make is its owner's only: the engine's
// cookies and cache are written by processes of its own, out of our hands.
void keep_new_files_private();
// A file made for the user to keep (a download, a saved page) gets the mode it would have had
// without that.
void give_usual_mode(const std::string& path);

// The folder a file path names the file in: "/a/b" → "/a", "/b" → "/", "b" → ".".
std::string folder_of(const std::string& path);

// The whole content of a regular file of at most `max_bytes`; nothing for a missing file, for
// anything that is not a regular file, or for a larger one. Never blocks on a fifo or a device.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes);

// Writes `bytes` to a temporary file beside `path` with permissions `mode` (less the umask),
// flushes it to the disk and renames it over `path`. The temporary file is locked while it is
// written, which tells remove_interrupted_writes() that its writer is still alive.
bool write_file_atomically(const std::string& path, std::string_view bytes, unsigned mode);

} // namespace zeph
