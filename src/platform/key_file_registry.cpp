#include "platform/key_file_registry.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <limits>

namespace zeph {

namespace {

    // Names the key-file syntax cannot hold would be written as a broken file.
    bool usable_group(const std::string& name)
    {
        if (name.empty())
            return false;
        for (unsigned char c : name) {
            if (c < 0x20 || c == 0x7F || c == '[' || c == ']')
                return false;
        }
        return g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr);
    }

    bool usable_key(const std::string& name)
    {
        if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '#')
            return false;
        for (unsigned char c : name) {
            if (c < 0x20 || c == 0x7F || c == '=' || c == '[' || c == ']')
                return false;
        }
        return g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr);
    }

    // The file as it is now; missing or unreadable reads as empty.
    GKeyFile* load(const std::string& path)
    {
        GKeyFile* file = g_key_file_new();
        g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
        return file;
    }

} // namespace

KeyFileRegistry::KeyFileRegistry(std::string path)
    : m_path(std::move(path))
{
}

std::string KeyFileRegistry::default_path()
{
    gchar* path = g_build_filename(g_get_user_config_dir(), "ZephBrowser", "registry.ini", nullptr);
    std::string result = path;
    g_free(path);
    return result;
}

bool KeyFileRegistry::set_dword(const std::string& key, const std::string& name, std::uint32_t value)
{
    if (!usable_group(key) || !usable_key(name))
        return false;
    gchar* dir = g_path_get_dirname(m_path.c_str());
    bool have_dir = g_mkdir_with_parents(dir, 0700) == 0;
    g_free(dir);
    if (!have_dir)
        return false;

    // Read, change, write whole: another instance of the program may have written meanwhile.
    GKeyFile* file = load(m_path);
    g_key_file_set_uint64(file, key.c_str(), name.c_str(), value);
    GError* error = nullptr;
    bool saved = g_key_file_save_to_file(file, m_path.c_str(), &error);
    g_clear_error(&error);
    g_key_file_free(file);
    return saved;
}

std::optional<std::uint32_t> KeyFileRegistry::dword(const std::string& key, const std::string& name) const
{
    if (!usable_group(key) || !usable_key(name))
        return std::nullopt;
    GKeyFile* file = load(m_path);
    GError* error = nullptr;
    guint64 value = g_key_file_get_uint64(file, key.c_str(), name.c_str(), &error);
    g_key_file_free(file);
    if (error) {
        g_clear_error(&error);
        return std::nullopt;
    }
    if (value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace zeph
