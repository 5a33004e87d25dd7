#include "platform/qr_image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <qrencode.h>

namespace zeph {

namespace {

    constexpr int quiet_modules = 4;
    constexpr unsigned int utf8_eci = 26;

    // Byte mode keeps the UTF-8 as it is. Readers guess the character set of byte-mode text, and
    // some guess Shift JIS for Chinese, so text beyond ASCII says it is UTF-8.
    QRcode* encode(const std::string& text)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const int length = static_cast<int>(text.size());
        bool ascii = true;
        for (unsigned char c : text)
            ascii = ascii && c < 0x80;
        if (ascii)
            return QRcode_encodeData(length, bytes, 0, QR_ECLEVEL_M);

        QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
        if (!input)
            return nullptr;
        QRcode* code = nullptr;
        if (QRinput_appendECIheader(input, utf8_eci) == 0 && QRinput_append(input, QR_MODE_8, length, bytes) == 0)
            code = QRcode_encodeInput(input);
        QRinput_free(input);
        return code;
    }

} // namespace

std::string qr_png(const std::string& text, int size)
{
    if (size <= 0)
        return {};
    QRcode* code = encode(text);
    if (!code)
        return {};

    const int modules = code->width + 2 * quiet_modules;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, size, size);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Each pixel takes the module it falls in, so the code fills the square at any size.
    for (int y = 0; y < size; ++y) {
        const int row = y * modules / size - quiet_modules;
        guchar* line = pixels + static_cast<size_t>(y) * stride;
        for (int x = 0; x < size; ++x) {
            const int column = x * modules / size - quiet_modules;
            bool dark = row >= 0 && row < code->width && column >= 0 && column < code->width
                && (code->data[row * code->width + column] & 1);
            guchar shade = dark ? 0x00 : 0xFF;
            line[x * 3] = line[x * 3 + 1] = line[x * 3 + 2] = shade;
        }
    }
    QRcode_free(code);

    gchar* buffer = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    std::string png;
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &length, "png", &error, nullptr))
        png.assign(buffer, length);
    g_clear_error(&error);
    g_free(buffer);
    g_object_unref(pixbuf);
    return png;
}

} // namespace zeph
