#include "platform/key_file_registry.h"

#include "platform/file_system.h"
#include "platform/key_file_text.h"

#include <glib.h>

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

// Two DWORDs per executable name; anything near this size is not ours.
constexpr std::size_t max_registry_bytes = 1 << 20;

// The file as it is now; missing reads as empty. A line GKeyFile refuses costs only itself,
// so a hand edit gone wrong keeps every other value. `replaceable` is false when something
// other than a readable key file is at the path: that is left alone.
GKeyFile* load(const std::string& path, bool& replaceable)
{
    GKeyFile* file = g_key_file_new();
    KeyFileLoad loaded = load_readable_key_file(file, path, max_registry_bytes, G_KEY_FILE_KEEP_COMMENTS, 0);
    replaceable = loaded.state != KeyFileLoad::State::unreadable;
    return file;
}

} // namespace

KeyFileRegistry::KeyFileRegistry(std::string path)
    : m_path(std::move(path))
{
    LocalFileSystem().remove_interrupted_writes(folder_of(m_path));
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
    if (g_mkdir_with_parents(folder_of(m_path).c_str(), 0700) != 0)
        return false;

    // Read, change, write whole: another instance of the program may have written meanwhile.
    bool replaceable = false;
    GKeyFile* file = load(m_path, replaceable);
    if (!replaceable) {
        g_key_file_free(file);
        return false;
    }
    // The same values are set on every start; a file that holds them already is left as it is.
    GError* error = nullptr;
    guint64 held = g_key_file_get_uint64(file, key.c_str(), name.c_str(), &error);
    if (!error && held == value) {
        g_key_file_free(file);
        return true;
    }
    g_clear_error(&error);
    g_key_file_set_uint64(file, key.c_str(), name.c_str(), value);
    gsize length = 0;
    gchar* text = g_key_file_to_data(file, &length, nullptr);
    bool saved = write_file_atomically(m_path, std::string_view(text, length), 0600);
    g_free(text);
    g_key_file_free(file);
    return saved;
}

std::optional<std::uint32_t> KeyFileRegistry::dword(const std::string& key, const std::string& name) const
{
    if (!usable_group(key) || !usable_key(name))
        return std::nullopt;
    bool replaceable = false;
    GKeyFile* file = load(m_path, replaceable);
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
