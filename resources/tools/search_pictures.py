#!/usr/bin/python3
"""Pictures of the search part: the four engine logos (20 x 21), the top bar's search button
and the navigation page's engine icon. Drawn at 4x and reduced, so edges stay smooth at 1x.

Run: /usr/bin/python3 resources/tools/search_pictures.py  (writes resources/search/)
"""

import os

from PIL import Image, ImageDraw, ImageFont

from drawing import LATIN_BOLD, save_png, sharper_name

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "search")
SCALE = 4


def canvas(width, height):
    image = Image.new("RGBA", (width * SCALE, height * SCALE), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def save(image, width, height, name):
    save_png(image.resize((width, height), Image.LANCZOS), OUT, name)
    save_png(image.resize((2 * width, 2 * height), Image.LANCZOS), OUT, sharper_name(name))


def centred_text(draw, box, text, size, fill, font_path=LATIN_BOLD, dy=0):
    font = ImageFont.truetype(font_path, size * SCALE)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
    x = box[0] + (box[2] - box[0] - (right - left)) / 2 - left
    y = box[1] + (box[3] - box[1] - (bottom - top)) / 2 - top + dy * SCALE
    draw.text((x, y), text, font=font, fill=fill)


def s(*values):
    return [v * SCALE for v in values]


def baidu():
    # A blue paw: four toes over a round pad.
    image, draw = canvas(20, 21)
    blue = (41, 50, 225, 255)
    for box in ((2.0, 5.5, 6.0, 10.5), (6.0, 1.0, 10.0, 6.5), (10.5, 1.0, 14.5, 6.5), (14.5, 5.5, 18.5, 10.5)):
        draw.ellipse(s(*box), fill=blue)
    draw.ellipse(s(3.5, 9.0, 17.0, 20.5), fill=blue)
    centred_text(draw, s(3.5, 10.5, 17.0, 20.0), "du", 6, (255, 255, 255, 255))
    save(image, 20, 21, "baidu.png")


def so360():
    # A green disc with a white ring: 360's mark.
    image, draw = canvas(20, 21)
    green = (25, 178, 74, 255)
    draw.ellipse(s(0.5, 1.0, 19.5, 20.0), fill=green)
    draw.ellipse(s(4.5, 5.0, 15.5, 16.0), outline=(255, 255, 255, 255), width=int(2.2 * SCALE))
    draw.rectangle(s(12.5, 3.0, 17.0, 7.0), fill=green)
    draw.ellipse(s(13.0, 4.0, 16.0, 7.0), fill=(255, 214, 0, 255))
    save(image, 20, 21, "360.png")


def sogou():
    # An orange-red disc with a white S.
    image, draw = canvas(20, 21)
    draw.ellipse(s(0.5, 1.0, 19.5, 20.0), fill=(250, 88, 28, 255))
    centred_text(draw, s(0.5, 1.0, 19.5, 20.0), "S", 14, (255, 255, 255, 255))
    save(image, 20, 21, "sogou.png")


def bing():
    # A teal b on white.
    image, draw = canvas(20, 21)
    draw.rounded_rectangle(s(0.5, 1.0, 19.5, 20.0), radius=4 * SCALE, fill=(255, 255, 255, 255),
                           outline=(0, 131, 115, 255), width=SCALE)
    centred_text(draw, s(0.5, 1.0, 19.5, 20.0), "b", 15, (0, 131, 115, 255))
    save(image, 20, 21, "bing.png")


def magnifier(draw, cx, cy, r, width, colour):
    draw.ellipse(s(cx - r, cy - r, cx + r, cy + r), outline=colour, width=int(width * SCALE))
    k = 0.72
    draw.line(s(cx + r * k, cy + r * k, cx + r * 1.9, cy + r * 1.9), fill=colour, width=int(width * 1.3 * SCALE))


def search_button():
    image, draw = canvas(30, 25)
    magnifier(draw, 13.5, 11.0, 5.5, 2.0, (80, 92, 110, 255))
    save(image, 30, 25, "search_button.png")


def engine_icon():
    # The navigation field's fixed mark: a blue rounded tile with a white magnifier.
    image, draw = canvas(27, 27)
    draw.rounded_rectangle(s(1, 1, 26, 26), radius=6 * SCALE, fill=(40, 120, 220, 255))
    magnifier(draw, 12.0, 12.0, 5.5, 2.2, (255, 255, 255, 255))
    save(image, 27, 27, "engine_icon.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    baidu()
    so360()
    sogou()
    bing()
    search_button()
    engine_icon()
