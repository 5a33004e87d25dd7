#pragma once

// The program's data files, addressed by their path relative to the program directory, written
// with a leading slash: "/home.htl", "/User/dlz/name.ini".

#include "platform/file_system.h"

#include <string>
#include <string_view>

namespace zeph {

class DataFiles {
public:
    DataFiles(FileSystem& fs, std::string program_dir);

    const std::string& program_dir() const { return m_dir; }
    std::string path(std::string_view relative) const;

    std::string read_bytes(std::string_view relative) const;
    // GB18030 bytes up to the first zero byte, as UTF-8; missing → empty.
    std::string read_text(std::string_view relative) const;
    bool write_bytes(std::string_view relative, std::string_view bytes);
    // UTF-8 text stored as GB18030 bytes, no terminator, no line end.
    bool write_text(std::string_view relative, std::string_view utf8);
    bool exists(std::string_view relative) const;
    bool remove(std::string_view relative);

    FileSystem& fs() const { return m_fs; }

private:
    FileSystem& m_fs;
    std::string m_dir;
};

} // namespace zeph
