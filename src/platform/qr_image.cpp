#include "platform/qr_image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <qrencode.h>

namespace zeph {

namespace {

constexpr int quiet_modules = 4;
constexpr unsigned int utf8_eci = 26;

// Byte mode keeps the UTF-8 as it is. Readers guess the character set of byte-mode text, and
// some guess Shift JIS for Chinese, so text beyond ASCII says it is UTF-8.
QRcode* encode(const std::string& text, QRecLevel level)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const int length = static_cast<int>(text.size());
    bool ascii = true;
    for (unsigned char c : text)
        ascii = ascii && c < 0x80;
    if (ascii)
        return QRcode_encodeData(length, bytes, 0, level);

    QRinput* input = QRinput_new2(0, level);
    if (!input)
        return nullptr;
    QRcode* code = nullptr;
    if (QRinput_appendECIheader(input, utf8_eci) == 0 && QRinput_append(input, QR_MODE_8, length, bytes) == 0)
        code = QRcode_encodeInput(input);
    QRinput_free(input);
    return code;
}

// Error correction M where it fits; a long text takes L rather than modules too small to read.
QRcode* encode_to_fit(const std::string& text, int size, int& module_pixels)
{
    for (QRecLevel level : { QR_ECLEVEL_M, QR_ECLEVEL_L }) {
        QRcode* code = encode(text, level);
        if (!code)
            continue;
        module_pixels = size / (code->width + 2 * quiet_modules);
        if (module_pixels >= qr_min_module_pixels)
            return code;
        QRcode_free(code);
    }
    return nullptr;
}

std::string png_of(GdkPixbuf* pixbuf)
{
    gchar* buffer = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    std::string png;
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &length, "png", &error, nullptr))
        png.assign(buffer, length);
    g_clear_error(&error);
    g_free(buffer);
    return png;
}

} // namespace

std::string qr_png(const std::string& text, int size)
{
    if (size <= 0)
        return {};
    int module_pixels = 0;
    QRcode* code = encode_to_fit(text, size, module_pixels);
    if (!code)
        return {};

    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, size, size);
    gdk_pixbuf_fill(pixbuf, 0xFFFFFFFF);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // What is left over beyond the code and its quiet zone widens the white evenly.
    const int offset = (size - code->width * module_pixels) / 2;
    for (int y = 0; y < code->width * module_pixels; ++y) {
        const int row = y / module_pixels;
        guchar* line = pixels + static_cast<size_t>(offset + y) * stride + offset * 3;
        for (int x = 0; x < code->width * module_pixels; ++x) {
            if (code->data[row * code->width + x / module_pixels] & 1)
                line[x * 3] = line[x * 3 + 1] = line[x * 3 + 2] = 0x00;
        }
    }
    QRcode_free(code);
    std::string png = png_of(pixbuf);
    g_object_unref(pixbuf);
    return png;
}

} // namespace zeph
