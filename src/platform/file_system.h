#pragma once

#include <string>
#include <string_view>

namespace zeph {

// Whole-file access. Paths are absolute.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The whole file; a missing or unreadable file reads as empty.
    virtual std::string read(const std::string& path) const = 0;
    // Replaces the file atomically (temporary file, then rename): a reader never sees a torn
    // file. Returns false when the file could not be written; the old content then stays.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    virtual bool exists(const std::string& path) const = 0;
    // Deleting a missing file is not an error.
    virtual bool remove(const std::string& path) = 0;
};

class LocalFileSystem final : public FileSystem {
public:
    std::string read(const std::string& path) const override;
    bool write(const std::string& path, std::string_view bytes) override;
    bool exists(const std::string& path) const override;
    bool remove(const std::string& path) override;
};

} // namespace zeph
