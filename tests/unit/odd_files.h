#pragma once

// What else than a regular file can sit where the program expects one of its files.

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace zeph::test {

struct OddFile {
    const char* name;
    void (*make)(const std::string& path);
    friend void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }
};

inline const OddFile odd_files[] = {
    { "a link to /dev/zero",
        [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); } },
    { "a fifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); } },
    { "a folder", [](const std::string& path) { std::filesystem::create_directory(path); } },
};

} // namespace zeph::test
