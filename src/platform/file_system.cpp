#include "platform/file_system.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace zeph {

std::string LocalFileSystem::read(const std::string& path) const
{
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr))
        return {};
    std::string bytes(contents, length);
    g_free(contents);
    return bytes;
}

bool LocalFileSystem::write(const std::string& path, std::string_view bytes)
{
    // g_file_set_contents writes a temporary file beside the target and renames it over.
    GError* error = nullptr;
    bool ok = g_file_set_contents_full(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()),
                                       G_FILE_SET_CONTENTS_CONSISTENT, 0644, &error);
    g_clear_error(&error);
    return ok;
}

bool LocalFileSystem::exists(const std::string& path) const
{
    return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
}

bool LocalFileSystem::remove(const std::string& path)
{
    if (!exists(path))
        return true;
    // g_remove may be a macro for remove(), which would name this very member.
    return ::g_remove(path.c_str()) == 0;
}

} // namespace zeph
