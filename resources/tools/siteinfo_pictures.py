#!/usr/bin/python3
"""Draws the site-identification pictures into resources/siteinfo/.

Run from anywhere: /usr/bin/python3 resources/tools/siteinfo_pictures.py
Small icons are drawn at a large scale and reduced, so that edges stay clean at 1x.
"""

import io
import os
import struct

from PIL import Image, ImageDraw

import drawing
from drawing import SANS_BOLD, coloured, font, sharper_name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "siteinfo")
SCALE = 8


def save_png(image, name):
    drawing.save_png(image, OUT, name)


def reduce(mask, size):
    return mask.resize((size, size), Image.BOX)


def glyph(size, text, rgb, background, font_size=None):
    """`text` centred on `background` (an RGBA image of `size`), drawn at its own size for crisp strokes."""
    face = font(SANS_BOLD, font_size or size - 2)
    draw = ImageDraw.Draw(background)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=face)
    x = (size - (right - left)) / 2 - left
    y = (size - (bottom - top)) / 2 - top
    draw.text((x, y), text, font=face, fill=rgb + (255,))
    return background


def badge(name, face, ink, border=None, scale=1, text="证"):
    size = 15 * scale
    image = Image.new("RGBA", (size, size), (border or face) + (255,))
    ImageDraw.Draw(image).rectangle((scale, scale, size - 1 - scale, size - 1 - scale), fill=face + (255,))
    save_png(glyph(size, text, ink, image, font_size=size - 2 * scale), name)


def globe_mask(size):
    """Outline, one meridian ellipse, the axis and the equator: at 16 px more lines turn to grey mud.
    The globe spans the first size - 1 pixels (of every 16) so that its axis falls on a whole pixel."""
    big = size * SCALE
    k = size // 16  # pixels per 1x pixel
    mask = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mask)
    stroke = SCALE * k
    last = (size - k) * SCALE - 1
    centre = (size - k) * SCALE // 2
    half = stroke // 2
    draw.ellipse((0, 0, last, last), outline=255, width=stroke)
    draw.ellipse((centre - 3 * stroke - half, 0, centre + 3 * stroke + half - 1, last), outline=255, width=stroke)
    draw.rectangle((0, centre - half, last, centre + half - 1), fill=255)
    draw.rectangle((centre - half, 0, centre + half - 1, last), fill=255)
    return reduce(mask, size)


def write_ico(image, name):
    """A one-image ICO with a 32-bit BGRA bitmap and its AND mask, written by hand so that the
    alpha channel is kept whatever PIL's own writer does."""
    width, height = image.size
    pixels = image.load()
    xor = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixels[x, y]
            xor += bytes((b, g, r, a))
    row_bytes = ((width + 31) // 32) * 4
    and_mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(width):
            if pixels[x, y][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        and_mask += row
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    bitmap = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(bitmap), 6 + 16)
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(directory + entry + bitmap)


def shield_alert(size):
    """Red shield outline with an exclamation mark."""
    big = size * SCALE
    mask = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mask)
    s = big / 23.0
    outline = [(11.5 * s, 1.5 * s), (20.5 * s, 4.5 * s), (20.0 * s, 12.0 * s), (11.5 * s, 21.5 * s),
               (3.0 * s, 12.0 * s), (2.5 * s, 4.5 * s)]
    draw.line(outline + [outline[0]], fill=255, width=int(2 * s), joint="curve")
    draw.rounded_rectangle((10.3 * s, 6.0 * s, 12.7 * s, 13.2 * s), radius=1.2 * s, fill=255)
    draw.ellipse((10.2 * s, 14.8 * s, 12.8 * s, 17.4 * s), fill=255)
    return coloured(reduce(mask, size), (0xD9, 0x30, 0x25))


def question_disc(size):
    """Blue disc with a white question mark."""
    big = size * SCALE
    disc = Image.new("L", (big, big), 0)
    ImageDraw.Draw(disc).ellipse((0, 0, big - 1, big - 1), fill=255)
    image = coloured(reduce(disc, size), (0x1E, 0x7B, 0xD8))
    face = font(SANS_BOLD, big - 3 * SCALE * size // 18)
    mark = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mark)
    left, top, right, bottom = draw.textbbox((0, 0), "?", font=face)
    draw.text(((big - (right - left)) / 2 - left, (big - (bottom - top)) / 2 - top), "?", font=face, fill=255)
    white = coloured(reduce(mark, size), (255, 255, 255))
    return Image.alpha_composite(image, white)


def banner(name, rgb):
    save_png(Image.new("RGB", (800, 160), rgb), name)


def main():
    os.makedirs(OUT, exist_ok=True)
    for scale, name in ((1, "%s.png"), (2, sharper_name("%s.png"))):
        badge(name % "badge_certified", (0x1A, 0x9E, 0x3F), (255, 255, 255), scale=scale)
        badge(name % "badge_institution", (0xF2, 0xC2, 0x3A), (0x6B, 0x3A, 0x10), border=(0xB0, 0x82, 0x10),
              scale=scale)
        # Not badges of the table: a page at risk, and one whose connection is not encrypted.
        badge(name % "badge_risk", (0xD0, 0x34, 0x2C), (255, 255, 255), scale=scale, text="!")
        badge(name % "badge_unencrypted", (0x8A, 0x93, 0x9C), (255, 255, 255), scale=scale, text="!")
    for name, rgb in (("globe", (0x70, 0x76, 0x7E)), ("globe_light", (0xC4, 0xC8, 0xCE))):
        write_ico(coloured(globe_mask(16), rgb), name + ".ico")
        # The program finds the copy for scale 2 of "name.ico" as "name@2x.png".
        save_png(coloured(globe_mask(32), rgb), sharper_name(name + ".png"))
    banner("banner_safe.png", (0x00, 0xAA, 0x55))
    banner("banner_risk.png", (0x00, 0x88, 0xCA))
    banner("banner_high_risk.png", (0xD0, 0x34, 0x2C))
    banner("banner_uncertified.png", (0x5B, 0x70, 0x83))
    banner("banner_pending.png", (0xA0, 0xA8, 0xB0))
    save_png(shield_alert(23), "shield_alert.png")
    save_png(shield_alert(46), sharper_name("shield_alert.png"))
    save_png(question_disc(18), "question.png")
    save_png(question_disc(36), sharper_name("question.png"))


if __name__ == "__main__":
    main()
