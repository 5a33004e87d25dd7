#pragma once

// The program's data files, addressed by their path relative to the program directory, written
// with a leading slash: "/home.htl", "/User/dlz/name.ini".

#include "platform/file_system.h"

#include <string>
#include <string_view>

namespace zeph {

enum class FileAccess {
    Shared, // readable by everyone, as data files always were
    Owner, // readable by the owner only, in a folder only the owner may enter
};

class DataFiles {
public:
    DataFiles(FileSystem& fs, std::string program_dir);

    const std::string& program_dir() const { return m_dir; }
    std::string path(std::string_view relative) const;

    std::string read_bytes(std::string_view relative) const;
    // GB18030 bytes up to the first zero byte, as UTF-8; missing → empty.
    std::string read_text(std::string_view relative) const;
    bool write_bytes(std::string_view relative, std::string_view bytes, FileAccess = FileAccess::Shared);
    // UTF-8 text stored as GB18030 bytes, no terminator, no line end.
    bool write_text(std::string_view relative, std::string_view utf8, FileAccess = FileAccess::Shared);
    bool exists(std::string_view relative) const;
    bool remove(std::string_view relative);
    // Clears what writes interrupted by a crash left in that folder.
    void remove_interrupted_writes(std::string_view relative_folder);

    FileSystem& fs() const { return m_fs; }

private:
    FileSystem& m_fs;
    std::string m_dir;
};

} // namespace zeph
