/*
 * Turns the bytes of a picture file into a cairo surface with enough pixels for the screen's
 * scale. device_picture() decodes the bytes, puts the sharper built-in copy in their place if
 * there is one, and resizes to the logical size times the scale. Copies are found by content, not
 * by name: the first search walks the resources and keeps a list of pairs, which later searches
 * reuse. Callers can get the logical size from fitted_size() first.
 */
#include "toolkit/gtk/device_pictures.h"

#include "toolkit/gtk/widget_style.h"

#include <gdk/gdk.h>
#include <gio/gio.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

extern "C" GResource* zeph_get_resource(void);

namespace zeph::gtk {

namespace {

constexpr std::string_view sharper_suffix = "@2x.png";

// `hash` is that of the normal picture's bytes. The pair holds a reference to each GBytes and does
// not give it up, so views of them stay valid.
struct SharperPair {
    size_t hash;
    GBytes* normal;
    GBytes* sharper;
};

// The view borrows the data and is good only while `bytes` is alive.
std::string_view view_of(GBytes* bytes)
{
    gsize size = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    return { data, size };
}

// `folder` must end in a slash, as names are appended to it directly. GLib returns subfolders with
// a trailing slash too, which is how they are recognised below.
void collect_pairs(GResource* resource, const std::string& folder, std::vector<SharperPair>& pairs)
{
    char** names
        = g_resource_enumerate_children(resource, folder.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!names)
        return;
    for (char** name = names; *name; ++name) {
        const std::string path = folder + *name;
        if (path.back() == '/') {
            collect_pairs(resource, path, pairs);
            continue;
        }
        if (!path.ends_with(sharper_suffix))
            continue;
        // The copy of an icon file is a PNG too.
        const std::string stem = path.substr(0, path.size() - sharper_suffix.size());
        GBytes* normal = nullptr;
        for (const char* extension : { ".png", ".ico" }) {
            if (!normal)
                normal = g_resource_lookup_data(
                    resource, (stem + extension).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
        }
        GBytes* sharper
            = g_resource_lookup_data(resource, path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
        // A full pair takes over both references; otherwise the one that was found is released
        // here.
        if (normal && sharper) {
            pairs.push_back({ std::hash<std::string_view> {}(view_of(normal)), normal, sharper });
        } else {
            if (normal)
                g_bytes_unref(normal);
            if (sharper)
                g_bytes_unref(sharper);
        }
    }
    g_strfreev(names);
}

// Built on the first picture shown at a scale above 1, so that a start at scale 1 pays nothing.
// The resource's bytes are in the executable: the pairs only point at them.
const std::vector<SharperPair>& sharper_pairs()
{
    static const std::vector<SharperPair> pairs = [] {
        std::vector<SharperPair> found;
        collect_pairs(zeph_get_resource(), "/zeph/", found);
        return found;
    }();
    return pairs;
}

// At most two colours: a QR code, or any picture drawn without smoothed edges.
bool two_colours_only(const Glib::RefPtr<Gdk::Pixbuf>& picture)
{
    const int channels = picture->get_n_channels();
    // Rows may be padded, so each one is reached by the stride and not by width times channels.
    const int rowstride = picture->get_rowstride();
    const guint8* pixels = picture->get_pixels();
    std::vector<std::string_view> seen;
    for (int y = 0; y < picture->get_height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(pixels + static_cast<size_t>(y) * rowstride);
        for (int x = 0; x < picture->get_width(); ++x) {
            std::string_view pixel(row + static_cast<size_t>(x) * channels, channels);
            if (std::find(seen.begin(), seen.end(), pixel) != seen.end())
                continue;
            // A third distinct pixel ends the scan, so most pictures with many colours are
            // dismissed early. Alpha is part of the comparison: one colour at two opacities counts
            // as two.
            if (seen.size() == 2)
                return false;
            seen.push_back(pixel);
        }
    }
    return true;
}

Glib::RefPtr<Gdk::Pixbuf> resized(const Glib::RefPtr<Gdk::Pixbuf>& source, int width, int height)
{
    const int source_width = source->get_width();
    const int source_height = source->get_height();
    if (source_width == width && source_height == height)
        return source;
    // Both sides must grow by the same whole number: 30 x 30 to 90 x 90 passes with 3, while 45 x
    // 45 leaves a remainder and is smoothed. Shrinking leaves one too.
    const bool whole_factor = width % source_width == 0 && height % source_height == 0
        && width / source_width == height / source_height;
    if (whole_factor && two_colours_only(source))
        return source->scale_simple(width, height, Gdk::INTERP_NEAREST);
    return source->scale_simple(width, height, Gdk::INTERP_BILINEAR);
}

} // namespace

std::string sharper_copy(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    const size_t hash = std::hash<std::string_view> {}(bytes);
    for (const SharperPair& pair : sharper_pairs()) {
        // The hash only rules out most pairs cheaply; equal bytes decide.
        if (pair.hash == hash && view_of(pair.normal) == bytes) {
            const std::string_view sharper = view_of(pair.sharper);
            return { sharper.data(), sharper.size() };
        }
    }
    return {};
}

void fitted_size(
    const Glib::RefPtr<Gdk::Pixbuf>& picture, int width, int height, int& fitted_width, int& fitted_height)
{
    fitted_width = picture ? picture->get_width() : 0;
    fitted_height = picture ? picture->get_height() : 0;
    // A box without a positive size sets no limit, so the picture keeps its own size.
    if (!picture || width <= 0 || height <= 0 || (fitted_width <= width && fitted_height <= height))
        return;
    const double shrink
        = std::min(static_cast<double>(width) / fitted_width, static_cast<double>(height) / fitted_height);
    // A 100 x 50 picture in a 40 x 40 box shrinks by 0.4, the smaller ratio, to 40 x 20. A very
    // thin one could round down to 0, so each side is kept at 1 or more.
    fitted_width = std::max(1, static_cast<int>(fitted_width * shrink + 0.5));
    fitted_height = std::max(1, static_cast<int>(fitted_height * shrink + 0.5));
}

DevicePicture device_picture(const std::string& bytes, int width, int height, int scale)
{
    Glib::RefPtr<Gdk::Pixbuf> source = pixbuf_from_bytes(bytes);
    if (!source || width <= 0 || height <= 0)
        return {};
    scale = std::max(1, scale);
    if (scale > 1) {
        if (auto sharper = pixbuf_from_bytes(sharper_copy(bytes)))
            source = sharper;
    }
    // A 16 x 16 picture at scale 2 needs 32 x 32 pixels; a sharper copy of just that size is used
    // unchanged.
    auto pixels = resized(source, width * scale, height * scale);
    // The surface carries the scale, so cairo paints those 32 pixels as 16 logical ones. Passing
    // true below hands over the reference just created instead of adding another, which would leak
    // the surface.
    cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(pixels->gobj(), scale, nullptr);
    return { Cairo::RefPtr<Cairo::Surface>(new Cairo::Surface(surface, true)), width, height };
}

} // namespace zeph::gtk
