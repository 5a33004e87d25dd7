#!/usr/bin/python3
"""Draws the pictures of the menu's windows into resources/menu/.

Run from anywhere: /usr/bin/python3 resources/tools/menu_pictures.py
The follow-us QR code is not here: it leads to the publisher's site, a setting, and is drawn when
the window is built.
"""

import os

from PIL import Image, ImageDraw

import drawing

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "menu")
SCALE = 8
TEAL = (24, 178, 186)
BLUE = (29, 104, 209)


def save_png(image, name):
    drawing.save_png(image, OUT, name)


def follow_icon(size=32):
    """The window icon of 关注窗口: two chat bubbles on the program's teal-to-blue square."""
    big = size * SCALE
    body = Image.new("RGBA", (big, big))
    for y in range(big):
        t = y / (big - 1)
        body.paste(tuple(round(a + (b - a) * t) for a, b in zip(TEAL, BLUE)) + (255,), (0, y, big, y + 1))
    shape = Image.new("L", (big, big), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, big - 1, big - 1), radius=big * 0.22, fill=255)
    icon = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    icon.paste(body, (0, 0), shape)
    d = ImageDraw.Draw(icon)
    white = (255, 255, 255, 255)
    pale = (214, 240, 244, 255)
    # The larger bubble with its tail, then the smaller one behind to the right.
    d.ellipse((big * 0.40, big * 0.38, big * 0.88, big * 0.78), fill=pale)
    d.polygon([(big * 0.76, big * 0.72), (big * 0.84, big * 0.86), (big * 0.66, big * 0.76)], fill=pale)
    d.ellipse((big * 0.10, big * 0.16, big * 0.66, big * 0.62), fill=white)
    d.polygon([(big * 0.22, big * 0.54), (big * 0.16, big * 0.70), (big * 0.34, big * 0.59)], fill=white)
    for x in (0.26, 0.38, 0.50):
        r = big * 0.035
        d.ellipse((big * x - r, big * 0.39 - r, big * x + r, big * 0.39 + r), fill=BLUE + (255,))
    return icon.resize((size, size), Image.LANCZOS)


def main():
    save_png(follow_icon(), "follow32.png")


if __name__ == "__main__":
    main()
