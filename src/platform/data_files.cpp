/*
 * Turns relative names into paths in the data folder and, for reading only, in an optional layer
 * beneath it. Reads and existence checks try the data folder first, while writes and removals
 * touch nothing else and run under a Hold. Nested Holds share one folder lock through a counter.
 * The text calls are the byte calls with a GB18030 conversion around them.
 */
#include "platform/data_files.h"

#include "platform/codec.h"

namespace zeph {

namespace {

std::string without_trailing_slash(std::string dir)
{
    // The size check keeps the root: "/a//" becomes "/a", but "/" stays "/".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string joined(const std::string& dir, std::string_view relative)
{
    std::string full = dir;
    if (relative.empty() || relative.front() != '/')
        full += '/';
    full += relative;
    return full;
}

} // namespace

DataFiles::DataFiles(FileSystem& fs, std::string program_dir, ReadOnlyLayer layer)
    : m_fs(fs)
    , m_dir(without_trailing_slash(std::move(program_dir)))
    , m_layer(std::move(layer))
{
    if (!m_layer.dir.empty())
        m_layer.dir = without_trailing_slash(std::move(m_layer.dir));
}

std::string DataFiles::path(std::string_view relative) const { return joined(m_dir, relative); }

std::string DataFiles::layered_path(std::string_view relative) const
{
    if (m_layer.dir.empty())
        return {};
    // Joining with an empty folder only adds a missing leading slash, so "User/dlz/a" also matches
    // the entry "/User/dlz/".
    std::string full = joined("", relative);
    for (const std::string& own : m_layer.not_layered) {
        if (full.starts_with(own))
            return {};
    }
    return joined(m_layer.dir, relative);
}

std::vector<std::string> DataFiles::folders(std::string_view relative_folder) const
{
    std::vector<std::string> found { path(relative_folder) };
    // With its slash "/User/dlz" matches the entry "/User/dlz/"; the slash is dropped again below.
    std::string layered = layered_path(std::string(relative_folder) + "/");
    if (!layered.empty()) {
        layered.pop_back();
        found.push_back(layered);
    }
    return found;
}

std::string DataFiles::read_bytes(std::string_view relative) const
{
    std::string own = path(relative);
    // Existence decides, not content: an empty file in the data folder still hides the layer's.
    if (std::string layered = layered_path(relative); !layered.empty() && !m_fs.exists(own))
        return m_fs.read(layered);
    return m_fs.read(own);
}

std::string DataFiles::read_text(std::string_view relative) const
{
    return gb18030_to_utf8(up_to_zero(read_bytes(relative)));
}

bool DataFiles::write_bytes(std::string_view relative, std::string_view bytes, FileAccess access)
{
    Hold turn(*this);
    if (!turn.held())
        return false;
    if (access == FileAccess::Owner)
        return m_fs.write_private(path(relative), bytes);
    return m_fs.write(path(relative), bytes);
}

bool DataFiles::write_text(std::string_view relative, std::string_view utf8, FileAccess access)
{
    return write_bytes(relative, utf8_to_gb18030(utf8), access);
}

bool DataFiles::exists(std::string_view relative) const
{
    if (m_fs.exists(path(relative)))
        return true;
    std::string layered = layered_path(relative);
    return !layered.empty() && m_fs.exists(layered);
}

bool DataFiles::remove(std::string_view relative)
{
    Hold turn(*this);
    // Only the data folder's copy goes, so a layered file of the same name shows through again.
    return turn.held() && m_fs.remove(path(relative));
}

DataFiles::Hold::Hold(DataFiles& files)
    : m_files(files)
{
    // Only the outermost Hold locks: a write inside hold() takes m_holds from 1 to 2 and back. A
    // failed lock leaves the count at 0, so the next Hold tries again.
    if (m_files.m_holds == 0)
        m_files.m_lock = m_files.m_fs.lock_folder(m_files.m_dir);
    m_held = m_files.m_lock != nullptr;
    if (m_held)
        ++m_files.m_holds;
}

DataFiles::Hold::~Hold()
{
    // A Hold that got no lock was not counted and must not count down.
    if (m_held && --m_files.m_holds == 0)
        m_files.m_lock.reset();
}

void DataFiles::remove_interrupted_writes(std::string_view relative_folder)
{
    std::string folder = relative_folder.empty() ? m_dir : path(relative_folder);
    m_fs.remove_interrupted_writes(folder);
}

} // namespace zeph
