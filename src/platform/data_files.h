#pragma once

// The program's data files, addressed by their path relative to the program directory, written
// with a leading slash: "/home.htl", "/User/dlz/name.ini".

#include "platform/file_system.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zeph {

// Every file written is its owner's only: they name the accounts and who is logged in.
enum class FileAccess {
    Shared, // the folder is left as it is: it may be a portable copy's own, beside its executable
    Owner, // in a folder only the owner may enter, made so (or created so when missing)
};

// Copies of the program that share the data folder take turns through its lock, for each change
// and for the steps of a check-then-write (hold()).
class DataFiles {
public:
    // A folder whose files are read where they are and never written: a portable copy that may
    // not be written, its changes going to the data folder, whose files then take precedence.
    struct ReadOnlyLayer {
        std::string dir;
        // Relative folders ("/User/dlz/") read from the data folder alone: what is removed there
        // must not come back from the layer below.
        std::vector<std::string> not_layered;
    };

    DataFiles(FileSystem& fs, std::string program_dir, ReadOnlyLayer = {});

    const std::string& program_dir() const { return m_dir; }
    std::string path(std::string_view relative) const;
    // The folders to look in for files under `relative_folder`: the data folder's first.
    std::vector<std::string> folders(std::string_view relative_folder) const;

    std::string read_bytes(std::string_view relative) const;
    // GB18030 bytes up to the first zero byte, as UTF-8; missing → empty.
    std::string read_text(std::string_view relative) const;
    bool write_bytes(std::string_view relative, std::string_view bytes, FileAccess = FileAccess::Shared);
    // UTF-8 text stored as GB18030 bytes, no terminator, no line end.
    bool write_text(std::string_view relative, std::string_view utf8, FileAccess = FileAccess::Shared);
    bool exists(std::string_view relative) const;
    bool remove(std::string_view relative);

    // While a Hold is held (and held() is true) no other copy changes a data file. Holds nest.
    class Hold {
    public:
        explicit Hold(DataFiles&);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        bool held() const { return m_held; }

    private:
        DataFiles& m_files;
        bool m_held = false;
    };
    Hold hold() { return Hold(*this); }
    // Clears what writes interrupted by a crash left in that folder.
    void remove_interrupted_writes(std::string_view relative_folder);

    FileSystem& fs() const { return m_fs; }

private:
    // The layer's path for `relative` when the file is to be read from there.
    std::string layered_path(std::string_view relative) const;

    FileSystem& m_fs;
    std::string m_dir;
    ReadOnlyLayer m_layer;
    std::unique_ptr<FolderLock> m_lock;
    int m_holds = 0;
};

} // namespace zeph
