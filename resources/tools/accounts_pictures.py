#!/usr/bin/python3
"""Draws the pictures of the account windows and the user centre into resources/accounts/.

Run from anywhere: /usr/bin/python3 resources/tools/accounts_pictures.py
Shapes are drawn at a larger scale and reduced, so that edges stay clean at 1x.
"""

import os

from PIL import Image, ImageDraw

import drawing
from drawing import LATIN_BOLD, SANS, SANS_BOLD, font

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "accounts")
SCALE = 4
TEAL = (24, 178, 186)
BLUE = (29, 104, 209)
INK = (60, 74, 92)

# The kite bird of the program icon, in a 1.0 x 1.0 square.
BIRD = [
    (0.07, 0.30), (0.24, 0.36), (0.40, 0.40), (0.45, 0.33), (0.50, 0.29), (0.55, 0.33),
    (0.60, 0.40), (0.76, 0.36), (0.93, 0.30), (0.80, 0.44), (0.62, 0.54), (0.58, 0.62),
    (0.66, 0.78), (0.50, 0.72), (0.34, 0.78), (0.42, 0.62), (0.38, 0.54), (0.20, 0.44),
]


def save_png(image, name):
    drawing.save_png(image, OUT, name)


def gradient(width, height, top=TEAL, bottom=BLUE, horizontal=False):
    image = Image.new("RGB", (width, height))
    steps = width if horizontal else height
    for i in range(steps):
        t = i / max(1, steps - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        box = (i, 0, i + 1, height) if horizontal else (0, i, width, i + 1)
        image.paste(colour, box)
    return image


def person_mask(size, head=0.19, head_y=0.38, body_top=0.62, body_width=0.64):
    """A head and shoulders, white on black, `size` square at SCALE."""
    big = size * SCALE
    mask = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mask)
    cx = big / 2
    r = big * head
    draw.ellipse((cx - r, big * head_y - r, cx + r, big * head_y + r), fill=255)
    w = big * body_width / 2
    draw.ellipse((cx - w, big * body_top, cx + w, big * body_top + 2 * w), fill=255)
    return mask


def default_avatar():
    """420 x 420: a white figure on the program's teal-to-blue, in a full square."""
    size = 420
    big = size * SCALE
    image = gradient(big, big, (120, 214, 219), (70, 140, 226))
    mask = person_mask(size)
    white = Image.new("RGB", (big, big), (255, 255, 255))
    image.paste(white, (0, 0), mask.point(lambda v: v * 235 // 255))
    return image.resize((size, size), Image.LANCZOS)


def top_bar_avatar(output=1):
    """60 x 62: the avatar in a circle with a white ring, for the top bar's light frame; `output`
    pixels per 1x pixel."""
    width, height, diameter = 60, 62, 46
    avatar = default_avatar().resize((diameter * SCALE, diameter * SCALE), Image.LANCZOS)
    image = Image.new("RGBA", (width * SCALE, height * SCALE), (0, 0, 0, 0))
    left = (width - diameter) * SCALE // 2
    top = (height - diameter) * SCALE // 2
    ring = ImageDraw.Draw(image)
    pad = 2 * SCALE
    ring.ellipse((left - pad, top - pad, left + diameter * SCALE + pad, top + diameter * SCALE + pad),
                 fill=(255, 255, 255, 255), outline=(214, 219, 225, 255), width=SCALE)
    circle = Image.new("L", avatar.size, 0)
    ImageDraw.Draw(circle).ellipse((0, 0, avatar.width - 1, avatar.height - 1), fill=255)
    image.paste(avatar, (left, top), circle)
    return image.resize((width * output, height * output), Image.LANCZOS)


def bird(draw, left, top, size, fill=(255, 255, 255)):
    draw.polygon([(left + x * size, top + y * size) for x, y in BIRD], fill=fill)


def banner(width, height, title, subtitle, title_size, subtitle_size, output=1):
    big_w, big_h = width * SCALE, height * SCALE
    image = gradient(big_w, big_h, TEAL, BLUE, horizontal=True)
    # Faint rings to the right give the band some depth without drawing the eye.
    rings = Image.new("L", image.size, 0)
    ring_draw = ImageDraw.Draw(rings)
    for r in (0.9, 0.65, 0.4):
        radius = big_h * r * 1.6
        cx, cy = big_w * 0.86, big_h * 0.5
        ring_draw.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), outline=40, width=SCALE)
    image.paste((255, 255, 255), (0, 0), rings)
    draw = ImageDraw.Draw(image)
    mark = big_h * 0.62
    bird(draw, big_h * 0.22, (big_h - mark) / 2 - big_h * 0.02, mark)
    text_left = big_h * 0.22 + mark + big_h * 0.12
    title_font = font(SANS_BOLD, title_size * SCALE)
    subtitle_font = font(SANS, subtitle_size * SCALE)
    title_box = draw.textbbox((0, 0), title, font=title_font)
    sub_box = draw.textbbox((0, 0), subtitle, font=subtitle_font)
    gap = subtitle_size * SCALE * 0.5
    total = (title_box[3] - title_box[1]) + gap + (sub_box[3] - sub_box[1])
    y = (big_h - total) / 2
    draw.text((text_left, y - title_box[1]), title, font=title_font, fill=(255, 255, 255))
    y += title_box[3] - title_box[1] + gap
    draw.text((text_left, y - sub_box[1]), subtitle, font=subtitle_font, fill=(222, 244, 247))
    return image.resize((width * output, height * output), Image.LANCZOS)


def glyph(size, drawing, rgb=INK):
    big = size * SCALE
    mask = Image.new("L", (big, big), 0)
    drawing(ImageDraw.Draw(mask), big)
    alpha = mask.resize((size, size), Image.LANCZOS)
    image = Image.new("RGBA", (size, size), rgb + (0,))
    image.putalpha(alpha)
    return image


def user_glyph(size, rgb=INK):
    def draw(d, big):
        cx = big / 2
        r = big * 0.2
        d.ellipse((cx - r, big * 0.32 - r, cx + r, big * 0.32 + r), fill=255)
        d.chord((big * 0.16, big * 0.58, big * 0.84, big * 1.22), 180, 360, fill=255)
    return glyph(size, draw, rgb)


def lock_glyph(size, rgb=INK):
    def draw(d, big):
        w = big * 0.09
        d.arc((big * 0.3, big * 0.1, big * 0.7, big * 0.62), 180, 360, fill=255, width=round(w))
        d.line((big * 0.3 + w / 2, big * 0.36, big * 0.3 + w / 2, big * 0.48), fill=255, width=round(w))
        d.line((big * 0.7 - w / 2, big * 0.36, big * 0.7 - w / 2, big * 0.48), fill=255, width=round(w))
        d.rounded_rectangle((big * 0.18, big * 0.46, big * 0.82, big * 0.92), radius=big * 0.08, fill=255)
        d.ellipse((big * 0.45, big * 0.6, big * 0.55, big * 0.7), fill=0)
        d.rectangle((big * 0.48, big * 0.66, big * 0.52, big * 0.8), fill=0)
    return glyph(size, draw, rgb)


def agreement_icon():
    """48 x 48: a page with a folded corner and text lines, on the program's colours."""
    size = 48
    big = size * SCALE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    body = gradient(big, big, TEAL, BLUE).convert("RGBA")
    shape = Image.new("L", (big, big), 0)
    d = ImageDraw.Draw(shape)
    fold = big * 0.22
    d.polygon([(big * 0.16, big * 0.06), (big * 0.84 - fold, big * 0.06), (big * 0.84, big * 0.06 + fold),
               (big * 0.84, big * 0.94), (big * 0.16, big * 0.94)], fill=255)
    image.paste(body, (0, 0), shape)
    d = ImageDraw.Draw(image)
    d.polygon([(big * 0.84 - fold, big * 0.06), (big * 0.84 - fold, big * 0.06 + fold), (big * 0.84, big * 0.06 + fold)],
              fill=(190, 236, 240, 255))
    for i, length in enumerate((0.5, 0.5, 0.5, 0.34)):
        y = big * (0.40 + i * 0.13)
        d.rounded_rectangle((big * 0.26, y, big * (0.26 + length), y + big * 0.05), radius=big * 0.02,
                            fill=(255, 255, 255, 255))
    return image.resize((size, size), Image.LANCZOS)


def vip_badge():
    """36 x 18: a gold tag with VIP."""
    width, height = 36, 18
    big_w, big_h = width * SCALE, height * SCALE
    image = Image.new("RGBA", (big_w, big_h), (0, 0, 0, 0))
    body = gradient(big_w, big_h, (252, 196, 64), (226, 140, 22)).convert("RGBA")
    shape = Image.new("L", (big_w, big_h), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, big_w - 1, big_h - 1), radius=big_h * 0.35, fill=255)
    image.paste(body, (0, 0), shape)
    d = ImageDraw.Draw(image)
    f = font(LATIN_BOLD, 11 * SCALE)
    box = d.textbbox((0, 0), "VIP", font=f)
    d.text(((big_w - box[2] - box[0]) / 2, (big_h - box[3] - box[1]) / 2), "VIP", font=f, fill=(255, 255, 255, 255))
    return image.resize((width, height), Image.LANCZOS)


def close_page_icon():
    """16 x 16: a door with an arrow leaving it (log out and close)."""
    def draw(d, big):
        w = round(big * 0.1)
        d.line((big * 0.55, big * 0.12, big * 0.14, big * 0.12, big * 0.14, big * 0.88, big * 0.55, big * 0.88),
               fill=255, width=w, joint="curve")
        d.line((big * 0.38, big * 0.5, big * 0.9, big * 0.5), fill=255, width=w)
        d.line((big * 0.7, big * 0.3, big * 0.9, big * 0.5, big * 0.7, big * 0.7), fill=255, width=w, joint="curve")
    return glyph(16, draw, (196, 64, 64))


def main():
    save_png(default_avatar(), "default_avatar.png")
    for output, name in ((1, "%s.png"), (2, drawing.sharper_name("%s.png"))):
        save_png(top_bar_avatar(output), name % "top_bar_avatar")
        save_png(banner(520, 120, "青鸢安全浏览器", "安全浏览 · 本地帐号 · 一键登录", 30, 14, output),
                 name % "login_banner")
        save_png(banner(470, 80, "注册青鸢帐号", "只需一分钟，帐号保存在您自己的电脑上", 22, 12, output),
                 name % "register_banner")
    for scale, name in ((1, "%s.png"), (2, drawing.sharper_name("%s.png"))):
        save_png(user_glyph(20 * scale), name % "user")
        save_png(user_glyph(24 * scale, TEAL), name % "strip_user")
        save_png(lock_glyph(20 * scale), name % "lock")
    save_png(agreement_icon(), "agreement48.png")
    save_png(vip_badge(), "vip.png")
    save_png(close_page_icon(), "close_page.png")


if __name__ == "__main__":
    main()
