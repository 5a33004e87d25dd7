#include "platform/file_system.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zeph {
namespace {

bool whole(const std::string& bytes, size_t size)
{
    return bytes.size() == size && (bytes == std::string(size, 'A') || bytes == std::string(size, 'B'));
}

// A writer killed at any moment leaves the old file or the new one, never a torn one.
TEST(AtomicWrite, KilledWriterNeverLeavesATornFile)
{
    test::TempDir dir;
    const std::string path = dir.path() + "/home.htl";
    const size_t size = 4 << 20;
    LocalFileSystem fs;
    ASSERT_TRUE(fs.write(path, std::string(size, 'A')));

    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LocalFileSystem writer;
            for (int i = 0;; ++i)
                writer.write(path, std::string(size, i % 2 ? 'A' : 'B'));
        }
        // Let it get well into a write, then kill it without warning.
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        EXPECT_TRUE(whole(fs.read(path), size)) << "round " << round;
        for (int reads = 0; reads < 3; ++reads)
            EXPECT_TRUE(whole(fs.read(path), size));
    }
    // What the killed writers left beside the file goes at the next start; the file stays.
    fs.remove_interrupted_writes(dir.path());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string> { "home.htl" });
    EXPECT_TRUE(whole(fs.read(path), size));
}

} // namespace
} // namespace zeph
