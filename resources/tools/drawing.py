"""What the picture scripts share: the fonts they draw text with and a PNG writer.
Imported by the scripts beside it; not run by itself.
"""
import os

from PIL import Image, ImageFont

SANS = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SANS_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
SC_INDEX = 2  # Noto Sans CJK SC inside the collections: the Chinese glyph forms
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def font(path, size, index=SC_INDEX):
    if path.endswith(".ttc"):
        return ImageFont.truetype(path, size, index=index)
    return ImageFont.truetype(path, size)


def save_png(image, folder, name):
    os.makedirs(folder, exist_ok=True)
    # No metadata chunks: the same drawing gives the same bytes, and badges compare by bytes.
    image.save(os.path.join(folder, name), format="PNG", optimize=True)


def sharper_name(name):
    """The copy drawn at twice the size, which the program shows on screens of scale 2."""
    root, extension = os.path.splitext(name)
    return root + "@2x" + extension


def coloured(mask, rgb):
    """A picture of one colour whose alpha is `mask`."""
    image = Image.new("RGBA", mask.size, rgb + (0,))
    image.putalpha(mask)
    return image
