#!/usr/bin/python3
"""Draws the navigation-bar buttons into resources/browse/ and the program icon into resources/icons/.

Run from anywhere: /usr/bin/python3 resources/tools/browse_pictures.py
Glyphs are drawn as masks at a large scale and reduced, so that strokes stay clean at 1x.
"""

import math
import os

from PIL import Image, ImageDraw

from drawing import save_png, sharper_name

HERE = os.path.dirname(os.path.abspath(__file__))
BROWSE = os.path.join(HERE, "..", "browse")
ICONS = os.path.join(HERE, "..", "icons")
SCALE = 8
BUTTON = 32
INK = (60, 74, 92)  # slate, readable on the top frame's light grey
TOP_FRAME = (245, 247, 250)  # 顶部框's colour
STROKE = 2.0  # pixels at 1x
# How many pixels a picture has per 1x pixel: main draws every button at 1 and at 2.
output_scale = 1


class Pen:
    """Draws round-capped strokes on a mask, in 1x coordinates."""

    def __init__(self, size, width=STROKE):
        self.mask = Image.new("L", (size * SCALE, size * SCALE), 0)
        self.draw = ImageDraw.Draw(self.mask)
        self.width = width * SCALE

    def dot(self, x, y):
        r = self.width / 2
        x, y = x * SCALE, y * SCALE
        self.draw.ellipse((x - r, y - r, x + r, y + r), fill=255)

    def line(self, *points):
        scaled = [(x * SCALE, y * SCALE) for x, y in points]
        self.draw.line(scaled, fill=255, width=round(self.width), joint="curve")
        for x, y in points:
            self.dot(x, y)

    def polygon(self, points):
        self.draw.polygon([(x * SCALE, y * SCALE) for x, y in points], fill=255)

    def picture(self, rgb=INK, backdrop=None):
        size = self.mask.width // SCALE * output_scale
        alpha = self.mask.resize((size, size), Image.LANCZOS)
        image = Image.new("RGBA", (size, size), rgb + (0,))
        image.putalpha(alpha)
        if backdrop:
            opaque = Image.new("RGBA", (size, size), backdrop + (255,))
            opaque.alpha_composite(image)
            return opaque
        return image


def back():
    pen = Pen(BUTTON)
    pen.line((9, 16), (23, 16))
    pen.line((15, 10), (9, 16), (15, 22))
    return pen.picture()


def forward():
    pen = Pen(BUTTON)
    pen.line((9, 16), (23, 16))
    pen.line((17, 10), (23, 16), (17, 22))
    return pen.picture()


def refresh():
    pen = Pen(BUTTON)
    cx, cy, r = 16, 16, 7
    # An open ring, clockwise from the top round to the upper right, with the arrowhead at its end.
    start, end = -80, 220
    points = []
    for step in range(61):
        a = math.radians(start + (end - start) * step / 60)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pen.line(*points)
    a = math.radians(end)
    x, y = points[-1]
    tx, ty = -math.sin(a), math.cos(a)  # direction of travel
    nx, ny = math.cos(a), math.sin(a)  # outwards
    pen.polygon([(x + tx * 3.5, y + ty * 3.5),
                 (x - tx * 1.0 + nx * 3.6, y - ty * 1.0 + ny * 3.6),
                 (x - tx * 1.0 - nx * 3.6, y - ty * 1.0 - ny * 3.6)])
    # Opaque: it lies on top of the stop button and must hide it until it is hidden itself.
    return pen.picture(backdrop=TOP_FRAME)


def stop():
    pen = Pen(BUTTON)
    pen.line((10.5, 10.5), (21.5, 21.5))
    pen.line((21.5, 10.5), (10.5, 21.5))
    return pen.picture()


def home():
    pen = Pen(BUTTON)
    pen.line((8, 16), (16, 8.5), (24, 16))
    pen.line((11, 14), (11, 23.5), (21, 23.5), (21, 14))
    pen.line((14.5, 23.5), (14.5, 18.5), (17.5, 18.5), (17.5, 23.5))
    return pen.picture()


def menu():
    pen = Pen(BUTTON)
    for y in (10.5, 16, 21.5):
        pen.line((9.5, y), (22.5, y))
    return pen.picture()


# The bird seen from below as it soars, in a 1.0 x 1.0 square: swept wings, head, fanned tail.
APP_ICON_BIRD = [
    (0.07, 0.30), (0.24, 0.36), (0.40, 0.40), (0.45, 0.33), (0.50, 0.29), (0.55, 0.33),
    (0.60, 0.40), (0.76, 0.36), (0.93, 0.30), (0.80, 0.44), (0.62, 0.54), (0.58, 0.62),
    (0.66, 0.78), (0.50, 0.72), (0.34, 0.78), (0.42, 0.62), (0.38, 0.54), (0.20, 0.44),
]
APP_ICON_COLOURS = ((24, 178, 186), (29, 104, 209))  # top, bottom of the gradient


def app_icon(size):
    """A teal-to-blue rounded square with a white kite bird in flight."""
    big = size * SCALE
    gradient = Image.new("RGBA", (big, big))
    top, bottom = APP_ICON_COLOURS
    for y in range(big):
        t = y / (big - 1)
        row = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        gradient.paste(row, (0, y, big, y + 1))
    shape = Image.new("L", (big, big), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, big - 1, big - 1), radius=big * 0.22, fill=255)
    icon = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    icon.paste(gradient, (0, 0), shape)

    wings = ImageDraw.Draw(icon)
    wings.polygon([(x * big, y * big) for x, y in APP_ICON_BIRD], fill=(255, 255, 255, 255))
    return icon.resize((size, size), Image.LANCZOS)


def main():
    global output_scale
    for name, draw in (("back", back), ("forward", forward), ("refresh", refresh), ("stop", stop),
                       ("home", home), ("menu", menu)):
        output_scale = 1
        save_png(draw(), BROWSE, name + ".png")
        output_scale = 2
        save_png(draw(), BROWSE, sharper_name(name + ".png"))
    output_scale = 1
    for size in (16, 32, 48, 128):
        save_png(app_icon(size), ICONS, "app%d.png" % size)


if __name__ == "__main__":
    main()
