#!/usr/bin/python3
"""Draws the program icon in the desktop's usual sizes into resources/desktop/icons/<size>/, for the
hicolor theme of an installed copy. The same drawing as the window icon (browse_pictures.py), also
as a scalable SVG (icons/scalable/) and as a one-colour symbolic SVG (icons/symbolic/).

Run from anywhere: /usr/bin/python3 resources/tools/desktop_icons.py
"""

import os

from browse_pictures import APP_ICON_BIRD, APP_ICON_COLOURS, app_icon
from drawing import save_png

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "..", "desktop", "icons")
ID = "org.example.ZephBrowser"
NAME = ID + ".png"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def bird_path(size, inset=0.0):
    scale = size - 2 * inset
    points = ["%.2f,%.2f" % (inset + x * scale, inset + y * scale) for x, y in APP_ICON_BIRD]
    return "M" + " L".join(points) + " Z"


def rounded_square(size, inset=0.0):
    r = (size - 2 * inset) * 0.22
    a, b = inset, size - inset
    return ("M%.2f,%.2f H%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f V%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f H%.2f "
            "A%.2f,%.2f 0 0 1 %.2f,%.2f V%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f Z"
            % (a + r, a, b - r, r, r, b, a + r, b - r, r, r, b - r, b, a + r, r, r, a, b - r, a + r, r, r,
               a + r, a))


def scalable_svg():
    (top, bottom) = ("#%02x%02x%02x" % c for c in APP_ICON_COLOURS)
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="%s"/>
      <stop offset="1" stop-color="%s"/>
    </linearGradient>
  </defs>
  <path d="%s" fill="url(#sky)"/>
  <path d="%s" fill="#ffffff"/>
</svg>
""" % (top, bottom, rounded_square(128), bird_path(128))


def symbolic_svg():
    # One path, the bird cut out of the square, so that the theme's colour fills it.
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <path d="%s %s" fill="#2e3436" fill-rule="evenodd"/>
</svg>
""" % (rounded_square(16, 0.5), bird_path(16, 0.5))


def save_text(text, folder, name):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for size in SIZES:
        save_png(app_icon(size), os.path.join(ICONS, str(size)), NAME)
    save_text(scalable_svg(), os.path.join(ICONS, "scalable"), ID + ".svg")
    save_text(symbolic_svg(), os.path.join(ICONS, "symbolic"), ID + "-symbolic.svg")


if __name__ == "__main__":
    main()
