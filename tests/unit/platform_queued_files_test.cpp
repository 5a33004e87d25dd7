/*
 * Tests a file system that queues writes to chosen paths and finishes them in the background,
 * while other paths are written before the call returns. HeldFileSystem plays the disk and blocks
 * plain writes until open(), which lets a test look between the call and the finished write. Reads
 * through QueuedFileSystem show the queued state; reads through the separate LocalFileSystem show
 * the disk.
 */
#include "platform/queued_file_system.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sys/stat.h>

namespace zeph {
namespace {

// Real files, whose writes wait until the test lets them through: a disk that is slow to flush.
class HeldFileSystem final : public FileSystem {
public:
    std::string read(const std::string& path) const override { return m_real.read(path); }
    // Announces itself to wait_for_a_writer, then blocks until open(). The mutex is held again
    // after the wait, so the counters change under it.
    bool write(const std::string& path, std::string_view bytes) override
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
        ++writes;
        return m_real.write(path, bytes);
    }
    // Not held back, so private writes work without open().
    bool write_private(const std::string& path, std::string_view bytes) override
    {
        ++private_writes;
        return m_real.write_private(path, bytes);
    }
    bool exists(const std::string& path) const override { return m_real.exists(path); }
    bool remove(const std::string& path) override { return m_real.remove(path); }

    // The gate never closes again; later writes pass straight through.
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Call this before open(): a write that has already passed is no longer counted as waiting.
    void wait_for_a_writer()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }

    int writes = 0;
    int private_writes = 0;

private:
    LocalFileSystem m_real;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

class QueuedFiles : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.path() + "/" + name; }
    test::TempDir dir;
    // Belongs to the fixture, so it outlives the QueuedFileSystem that uses it in each test.
    HeldFileSystem disk;
    LocalFileSystem real;
};

TEST_F(QueuedFiles, AQueuedWriteReturnsWhileTheDiskIsBusyAndReadsSeeItAtOnce)
{
    const std::string record = path("URL_data.dll");
    ASSERT_TRUE(real.write(record, "old"));
    QueuedFileSystem files(disk, { record });
    EXPECT_TRUE(files.write(record, "http://first/"));
    // Without this the second write could replace the first while still queued, and the count
    // below would vary.
    disk.wait_for_a_writer();
    // The first write is stuck on the disk; the caller went on, and later writes wait behind it.
    EXPECT_TRUE(files.write(record, "http://second/"));
    EXPECT_TRUE(files.write(record, "http://third/"));
    EXPECT_EQ(files.read(record), "http://third/");
    EXPECT_TRUE(files.exists(record));
    EXPECT_EQ(real.read(record), "old") << "the file changed before its write was done";

    disk.open();
    files.flush();
    EXPECT_EQ(real.read(record), "http://third/");
    // The first write was already at the disk and the third replaced the second, which makes two.
    EXPECT_EQ(disk.writes, 2) << "a write replaced while it waited went to the disk too";
}

TEST_F(QueuedFiles, RemovalsKeepTheirPlaceAmongTheWrites)
{
    const std::string record = path("URL_data.dll");
    disk.open();
    QueuedFileSystem files(disk, { record });
    files.write(record, "a");
    EXPECT_TRUE(files.remove(record));
    EXPECT_FALSE(files.exists(record));
    EXPECT_EQ(files.read(record), "");
    files.flush();
    EXPECT_FALSE(real.exists(record));

    // The reverse order: the write comes last, so the file must exist afterwards.
    files.remove(record);
    files.write(record, "b");
    files.flush();
    EXPECT_EQ(real.read(record), "b");
}

TEST_F(QueuedFiles, OtherFilesAreWrittenBeforeTheCallReturnsAndTellFailure)
{
    disk.open();
    QueuedFileSystem files(disk, { path("URL_data.dll") });
    EXPECT_TRUE(files.write(path("home.htl"), "http://start/"));
    EXPECT_EQ(real.read(path("home.htl")), "http://start/");
    // The failure can be returned because this path is not queued.
    EXPECT_FALSE(files.write(path("no such folder/home.inf"), "x"));

    EXPECT_TRUE(files.write_private(path("secret"), "k"));
    EXPECT_EQ(disk.private_writes, 1) << "a private file lost its own way of being written";
    struct stat info { };
    ASSERT_EQ(stat(path("secret").c_str(), &info), 0);
    // Neither group nor others may have any permission.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(QueuedFiles, LeavingWritesWhatIsStillQueued)
{
    const std::string record = path("URL_data.dll");
    {
        QueuedFileSystem files(disk, { record });
        files.write(record, "a page");
        disk.wait_for_a_writer();
        files.write(record, "last page");
        // Opened before the scope ends, since the destructor has to complete both writes.
        disk.open();
    }
    EXPECT_EQ(real.read(record), "last page");
}

} // namespace
} // namespace zeph
