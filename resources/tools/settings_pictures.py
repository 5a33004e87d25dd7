#!/usr/bin/python3
"""Pictures of the option centre: the top and left bands, the section icons, the box and choice
marks of the check-style buttons, and the pictures of the page "关于我们". Drawn at 4x and reduced.

Run: /usr/bin/python3 resources/tools/settings_pictures.py  (writes resources/settings/)
"""

import math
import os

from PIL import Image, ImageDraw

import drawing
from drawing import LATIN_BOLD, SANS, SANS_BOLD, save_png, sharper_name

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "settings")
SCALE = 4

ACCENT = (32, 128, 200, 255)
TEAL = (22, 160, 160, 255)
INK = (70, 80, 95, 255)


def canvas(width, height, fill=(0, 0, 0, 0)):
    image = Image.new("RGBA", (width * SCALE, height * SCALE), fill)
    return image, ImageDraw.Draw(image)


def save(image, width, height, name):
    save_png(image.resize((width, height), Image.LANCZOS), OUT, name)
    save_png(image.resize((2 * width, 2 * height), Image.LANCZOS), OUT, sharper_name(name))


def s(*values):
    return [v * SCALE for v in values]


def font(path, size):
    return drawing.font(path, int(size * SCALE))


def vertical_gradient(width, height, top, bottom):
    image = Image.new("RGBA", (width, height))
    draw = ImageDraw.Draw(image)
    for y in range(height):
        t = y / max(1, height - 1)
        draw.line([(0, y), (width, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return image


def bands():
    top = vertical_gradient(1249, 48, (250, 252, 255, 255), (228, 236, 246, 255))
    ImageDraw.Draw(top).line([(0, 47), (1249, 47)], fill=(200, 210, 222, 255))
    save_png(top, OUT, "top_band.png")
    left = Image.new("RGBA", (175, 500), (240, 244, 249, 255))
    ImageDraw.Draw(left).line([(174, 0), (174, 500)], fill=(210, 218, 228, 255))
    save_png(left, OUT, "left_band.png")


def gear(draw, cx, cy, r, colour, teeth=8):
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4)
        radius = r if (i // 2) % 2 == 0 else r * 0.78
        points.append(((cx + radius * math.cos(angle)) * SCALE, (cy + radius * math.sin(angle)) * SCALE))
    draw.polygon(points, fill=colour)
    draw.ellipse(s(cx - r * 0.35, cy - r * 0.35, cx + r * 0.35, cy + r * 0.35), fill=(255, 255, 255, 255))


def options_icon():
    image, draw = canvas(32, 32)
    draw.rounded_rectangle(s(1, 1, 31, 31), radius=7 * SCALE, fill=ACCENT)
    gear(draw, 16, 16, 10, (255, 255, 255, 255))
    draw.ellipse(s(12.5, 12.5, 19.5, 19.5), fill=ACCENT)
    save(image, 32, 32, "options_icon.png")


def section_icons():
    # General: a gear.
    image, draw = canvas(24, 24)
    gear(draw, 12, 12, 9, ACCENT)
    save(image, 24, 24, "section_general.png")
    # Advanced: three sliders.
    image, draw = canvas(24, 24)
    for i, knob in enumerate((8, 15, 11)):
        y = 5 + i * 7
        draw.line(s(3, y, 21, y), fill=INK, width=2 * SCALE)
        draw.ellipse(s(knob - 3, y - 3, knob + 3, y + 3), fill=ACCENT)
    save(image, 24, 24, "section_advanced.png")
    # Other settings (the lab): a flask.
    image, draw = canvas(24, 24)
    draw.polygon([(v * SCALE) for v in (9, 3, 15, 3, 15, 10, 21, 21, 3, 21, 9, 10)], fill=INK)
    draw.polygon([(v * SCALE) for v in (6.5, 15, 17.5, 15, 19.5, 19.5, 4.5, 19.5)], fill=(60, 190, 120, 255))
    draw.rectangle(s(8, 2, 16, 4), fill=INK)
    save(image, 24, 24, "section_lab.png")
    # About: an i in a circle.
    image, draw = canvas(24, 24)
    draw.ellipse(s(2, 2, 22, 22), fill=ACCENT)
    draw.ellipse(s(10.5, 5.5, 13.5, 8.5), fill=(255, 255, 255, 255))
    draw.rounded_rectangle(s(10.5, 10, 13.5, 18.5), radius=SCALE, fill=(255, 255, 255, 255))
    save(image, 24, 24, "section_about.png")


def marks():
    # Box pictures of the check-style buttons (unchecked and checked).
    for name, checked in (("box_off.png", False), ("box_on.png", True)):
        image, draw = canvas(16, 16)
        draw.rounded_rectangle(s(1, 1, 15, 15), radius=2 * SCALE, fill=ACCENT if checked else (255, 255, 255, 255),
                               outline=ACCENT if checked else (150, 160, 172, 255), width=SCALE)
        if checked:
            draw.line(s(4, 8.5, 7, 11.5, 12, 5), fill=(255, 255, 255, 255), width=2 * SCALE, joint="curve")
        save(image, 16, 16, name)
    # Choice marks of the engine buttons: one of four, so round.
    for name, checked in (("choice_off.png", False), ("choice_on.png", True)):
        image, draw = canvas(16, 16)
        draw.ellipse(s(1, 1, 15, 15), fill=(255, 255, 255, 255),
                     outline=ACCENT if checked else (150, 160, 172, 255), width=SCALE)
        if checked:
            draw.ellipse(s(4.5, 4.5, 11.5, 11.5), fill=ACCENT)
        save(image, 16, 16, name)


def kite(draw, ox, oy, size):
    # The product's mark: a kite (青鸢) with its tail.
    c = size / 2
    top, right, bottom, left = (ox + c, oy + 2), (ox + size - 8, oy + c - 6), (ox + c, oy + size - 14), (ox + 8, oy + c - 6)
    draw.polygon([v * SCALE for v in (*top, *right, *bottom)], fill=TEAL)
    draw.polygon([v * SCALE for v in (*top, *left, *bottom)], fill=(40, 190, 185, 255))
    draw.line(s(*left, *right), fill=(255, 255, 255, 255), width=int(1.5 * SCALE))
    draw.line(s(*top, *bottom), fill=(255, 255, 255, 255), width=int(1.5 * SCALE))
    tail = [bottom]
    for i in range(1, 5):
        tail.append((bottom[0] + (6 if i % 2 else -2), bottom[1] + i * 3))
    draw.line([v * SCALE for point in tail for v in point], fill=ACCENT, width=int(1.6 * SCALE), joint="curve")


def product_logo():
    image, draw = canvas(78, 78)
    draw.rounded_rectangle(s(1, 1, 77, 77), radius=16 * SCALE, fill=(236, 247, 250, 255),
                           outline=(190, 222, 230, 255), width=SCALE)
    kite(draw, 7, 5, 64)
    save(image, 78, 78, "product_logo.png")


def product_name():
    image, draw = canvas(350, 90)
    draw.text(s(4, 6), "青鸢安全浏览器", font=font(SANS_BOLD, 38), fill=(30, 60, 90, 255))
    draw.text(s(6, 60), "ZephBrowser  7.0", font=font(LATIN_BOLD, 16), fill=TEAL)
    save(image, 350, 90, "product_name.png")


def about_strip():
    image, draw = canvas(362, 25)
    draw.text(s(0, 3), "安全  ·  快速  ·  简洁", font=font(SANS, 12), fill=(130, 140, 155, 255))
    draw.line(s(170, 13, 360, 13), fill=(210, 218, 228, 255), width=SCALE)
    save(image, 362, 25, "about_strip.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    bands()
    options_icon()
    section_icons()
    marks()
    product_logo()
    product_name()
    about_strip()
