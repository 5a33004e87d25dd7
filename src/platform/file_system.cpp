#include "platform/file_system.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph {

namespace {

constexpr const char* temporary_marker = ".writing-";
constexpr std::size_t temporary_random = 6;

std::string file_name_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<folder>/.<name>.writing-AbC123": hidden, and never the name of a data file.
std::string temporary_name(const std::string& path)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder_of(path) + "/." + file_name_of(path) + temporary_marker;
    for (size_t i = 0; i < temporary_random; ++i)
        name += letters[g_random_int_range(0, sizeof letters - 1)];
    return name;
}

bool is_temporary_name(std::string_view name)
{
    size_t marker = name.rfind(temporary_marker);
    if (name.size() < 2 || name.front() != '.' || marker == std::string_view::npos || marker < 2)
        return false;
    std::string_view random = name.substr(marker + std::string_view(temporary_marker).size());
    if (random.size() != temporary_random)
        return false;
    for (char c : random) {
        if (!g_ascii_isalnum(c))
            return false;
    }
    return true;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A temporary file of our own, locked, and still under its name: a sweep by another instance
// may have removed it between its creation and the lock.
int create_locked_temporary(const std::string& path, unsigned mode, std::string& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name(path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        struct stat status;
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &status) == 0 && status.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Gives what `fd` opened `mode`, when it is ours and of the kind asked for.
bool set_mode(int fd, mode_t kind, mode_t mode)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || (status.st_mode & S_IFMT) != kind || status.st_uid != geteuid())
        return false;
    return (status.st_mode & 07777) == mode || fchmod(fd, mode) == 0;
}

void make_entries_private(int folder_fd, int depth)
{
    // Deeper than any cache the engine makes; a loop of bind mounts must not recurse for ever.
    if (depth > 32)
        return;
    int listing_fd = ::dup(folder_fd);
    DIR* listing = listing_fd < 0 ? nullptr : ::fdopendir(listing_fd);
    if (!listing) {
        if (listing_fd >= 0)
            ::close(listing_fd);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // O_NOFOLLOW: a link is left as it is, and so is whatever it points at.
        int fd
            = ::openat(folder_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat status;
        if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
            if (set_mode(fd, S_IFDIR, 0700))
                make_entries_private(fd, depth + 1);
        } else {
            set_mode(fd, S_IFREG, 0600);
        }
        ::close(fd);
    }
    ::closedir(listing);
}

} // namespace

bool make_folder_private(const std::string& folder)
{
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0)
        return g_mkdir_with_parents(folder.c_str(), 0700) == 0;
    if (!S_ISDIR(status.st_mode))
        return false;
    if ((status.st_mode & 0777) == 0700)
        return true;
    return ::chmod(folder.c_str(), 0700) == 0;
}

void make_tree_private(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (set_mode(fd, S_IFDIR, 0700))
        make_entries_private(fd, 0);
    ::close(fd);
}

bool make_file_private(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT;
    bool done = set_mode(fd, S_IFREG, 0600);
    ::close(fd);
    return done;
}

std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes)
{
    // Links are followed: what counts is what was opened, and fstat() looks at exactly that.
    // O_NONBLOCK keeps the open of a fifo without a writer from waiting for one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::size_t>(status.st_size) > max_bytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool write_file_atomically(const std::string& path, std::string_view bytes, unsigned mode)
{
    std::string temporary;
    int fd = create_locked_temporary(path, mode, temporary);
    if (fd < 0)
        return false;
    // The data must be on the disk before the rename makes it the file, or a power cut could
    // leave an empty file under the old name.
    bool ok = write_all(fd, bytes) && fsync(fd) == 0 && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    // Closing releases the lock, only after the rename.
    ::close(fd);
    return ok;
}

std::string LocalFileSystem::read(const std::string& path) const
{
    return read_regular_file(path, max_data_file_bytes).value_or(std::string());
}

bool LocalFileSystem::write(const std::string& path, std::string_view bytes)
{
    return write_file_atomically(path, bytes, 0600);
}

bool LocalFileSystem::write_private(const std::string& path, std::string_view bytes)
{
    return make_folder_private(folder_of(path)) && write_file_atomically(path, bytes, 0600);
}

bool LocalFileSystem::exists(const std::string& path) const
{
    return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
}

bool LocalFileSystem::remove(const std::string& path)
{
    if (!exists(path))
        return true;
    // g_remove may be a macro for remove(), which would name this very member.
    return ::g_remove(path.c_str()) == 0;
}

void LocalFileSystem::remove_interrupted_writes(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_temporary_name(entry->d_name))
            continue;
        std::string path = folder + "/" + entry->d_name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        // A writer holds the lock until its rename; a free lock means the writer is gone. The
        // name must still be the file that was locked: a finished write renames it away.
        struct stat locked;
        struct stat named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode)
            && ::lstat(path.c_str(), &named) == 0 && named.st_ino == locked.st_ino
            && named.st_dev == locked.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}

namespace {

class HeldFolderLock final : public FolderLock {
public:
    explicit HeldFolderLock(int fd)
        : m_fd(fd)
    {
    }
    // Closing the file releases the lock.
    ~HeldFolderLock() override { ::close(m_fd); }

private:
    int m_fd;
};

} // namespace

std::unique_ptr<FolderLock> LocalFileSystem::lock_folder(const std::string& folder)
{
    const std::string path = folder + "/" + folder_lock_name;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return nullptr;
    // flock() rather than fcntl() locks: they belong to the open file, so two users of one
    // process exclude each other too, and closing another descriptor of the file frees nothing.
    const auto deadline = std::chrono::steady_clock::now() + folder_lock_patience;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return nullptr;
        }
        g_usleep(2000);
    }
    return std::make_unique<HeldFolderLock>(fd);
}

namespace {

mode_t usual_umask = 022;

} // namespace

void keep_new_files_private() { usual_umask = ::umask(077); }

void give_usual_mode(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    set_mode(fd, S_IFREG, 0666 & ~usual_umask);
    ::close(fd);
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace zeph
