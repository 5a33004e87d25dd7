/*
 * Looks a path up below /zeph/ in the program's GResource bundle and copies the bytes out.
 */
#include "platform/resources.h"

#include <gio/gio.h>

extern "C" GResource* zeph_get_resource(void);

namespace zeph {

std::string resource_bytes(const std::string& path)
{
    GBytes* bytes = g_resource_lookup_data(
        zeph_get_resource(), ("/zeph/" + path).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes)
        return {};
    gsize size = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The explicit size keeps zero bytes inside binary files.
    std::string result(data, size);
    g_bytes_unref(bytes);
    return result;
}

} // namespace zeph
