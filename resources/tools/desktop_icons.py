#!/usr/bin/python3
"""Draws the program icon in the desktop's usual sizes into resources/desktop/icons/<size>/, for the
hicolor theme of an installed copy. The same drawing as the window icon (browse_pictures.py).

Run from anywhere: /usr/bin/python3 resources/tools/desktop_icons.py
"""

import os

from browse_pictures import app_icon
from drawing import save_png

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "..", "desktop", "icons")
NAME = "org.example.ZephBrowser.png"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def main():
    for size in SIZES:
        save_png(app_icon(size), os.path.join(ICONS, str(size)), NAME)


if __name__ == "__main__":
    main()
