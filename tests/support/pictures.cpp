/*
 * Decodes picture bytes with GdkPixbuf so that tests can check single pixels, and reads QR codes
 * by running zbarimg on a temporary file. A picture that fails to decode leaves the pixbuf null,
 * so check loaded() before asking for sizes or pixels.
 */
#include "support/pictures.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>
#include <vector>

namespace zeph::test {

DecodedPicture::DecodedPicture(const std::string& bytes)
{
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr)
        && gdk_pixbuf_loader_close(loader, nullptr)) {
        m_pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        // The loader owns the pixbuf it returns; this reference keeps it alive after the loader is
        // released.
        g_object_ref(m_pixbuf);
    } else {
        gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
}

DecodedPicture::~DecodedPicture()
{
    if (m_pixbuf)
        g_object_unref(m_pixbuf);
}

int DecodedPicture::width() const { return gdk_pixbuf_get_width(m_pixbuf); }
int DecodedPicture::height() const { return gdk_pixbuf_get_height(m_pixbuf); }
bool DecodedPicture::has_alpha() const { return gdk_pixbuf_get_has_alpha(m_pixbuf); }

Rgba DecodedPicture::at(int x, int y) const
{
    // Rows may be padded, so the step between them is the rowstride, not width times channels.
    // With 3 channels and a rowstride of 16, pixel (2, 1) starts at byte 16 + 6 = 22. Coordinates
    // are not checked.
    const guchar* p = gdk_pixbuf_read_pixels(m_pixbuf) + y * gdk_pixbuf_get_rowstride(m_pixbuf)
        + x * gdk_pixbuf_get_n_channels(m_pixbuf);
    return { p[0], p[1], p[2], has_alpha() ? p[3] : 255 };
}

Rgb DecodedPicture::rgb_at(int x, int y) const
{
    Rgba c = at(x, y);
    return { c.r, c.g, c.b };
}

std::optional<std::string> read_qr_code(const std::string& png, const std::string& scratch_dir, bool as_bytes)
{
    const std::string path = scratch_dir + "/code.png";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // zbarimg opens it.
    std::ofstream(path, std::ios::binary) << png;
    std::vector<gchar*> argv { const_cast<gchar*>("zbarimg"), const_cast<gchar*>("--raw"),
        const_cast<gchar*>("-q") };
    if (as_bytes)
        argv.push_back(const_cast<gchar*>("-Sbinary"));
    argv.push_back(const_cast<gchar*>(path.c_str()));
    argv.push_back(nullptr);
    gchar* out = nullptr;
    gint status = 0;
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr,
            &status, nullptr))
        return std::nullopt;
    std::string text = out ? out : "";
    g_free(out);
    // zbarimg exits with an error status when it finds no code, which gives the same empty result
    // as a failed launch.
    if (!g_spawn_check_wait_status(status, nullptr))
        return std::nullopt;
    // zbarimg ends text with a line feed; bytes come as they are.
    if (!as_bytes && !text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace zeph::test
