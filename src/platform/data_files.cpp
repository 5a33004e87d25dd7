#include "platform/data_files.h"

#include "platform/codec.h"

namespace zeph {

DataFiles::DataFiles(FileSystem& fs, std::string program_dir)
    : m_fs(fs)
    , m_dir(std::move(program_dir))
{
    while (m_dir.size() > 1 && m_dir.back() == '/')
        m_dir.pop_back();
}

std::string DataFiles::path(std::string_view relative) const
{
    std::string full = m_dir;
    if (relative.empty() || relative.front() != '/')
        full += '/';
    full += relative;
    return full;
}

std::string DataFiles::read_bytes(std::string_view relative) const { return m_fs.read(path(relative)); }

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

bool DataFiles::exists(std::string_view relative) const { return m_fs.exists(path(relative)); }

bool DataFiles::remove(std::string_view relative)
{
    Hold turn(*this);
    return turn.held() && m_fs.remove(path(relative));
}

DataFiles::Hold::Hold(DataFiles& files)
    : m_files(files)
{
    if (m_files.m_holds == 0)
        m_files.m_lock = m_files.m_fs.lock_folder(m_files.m_dir);
    m_held = m_files.m_lock != nullptr;
    if (m_held)
        ++m_files.m_holds;
}

DataFiles::Hold::~Hold()
{
    if (m_held && --m_files.m_holds == 0)
        m_files.m_lock.reset();
}

void DataFiles::remove_interrupted_writes(std::string_view relative_folder)
{
    std::string folder = relative_folder.empty() ? m_dir : path(relative_folder);
    m_fs.remove_interrupted_writes(folder);
}

} // namespace zeph
