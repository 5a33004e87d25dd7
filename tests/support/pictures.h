#pragma once

// Built-in and drawn pictures decoded as the toolkit shows them, for tests that check their looks.

#include <optional>
#include <string>

typedef struct _GdkPixbuf GdkPixbuf;

namespace zeph::test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Rgba {
    int r, g, b, a;
};

class DecodedPicture {
public:
    explicit DecodedPicture(const std::string& bytes);
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    bool loaded() const { return m_pixbuf != nullptr; }
    int width() const;
    int height() const;
    bool has_alpha() const;
    // Opaque pictures read with alpha 255.
    Rgba at(int x, int y) const;
    Rgb rgb_at(int x, int y) const;

private:
    GdkPixbuf* m_pixbuf = nullptr;
};

// What a QR reader (zbarimg) reads from a PNG, or nothing when it finds no code. `as_bytes`: the
// code's bytes as they are, without the reader's guess at their character set.
std::optional<std::string> read_qr_code(
    const std::string& png, const std::string& scratch_dir, bool as_bytes = false);

} // namespace zeph::test
