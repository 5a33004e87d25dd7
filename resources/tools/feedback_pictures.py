#!/usr/bin/python3
"""Draws the site card's pictures into resources/sitecard/ and the review window's into
resources/feedback/.

Run from anywhere: /usr/bin/python3 resources/tools/feedback_pictures.py
Small icons are drawn at a large scale and reduced, so that edges stay clean at 1x. The card and
its mask are drawn at 1x from one outline, without smoothing: the window shape is cut pixel by
pixel, and a smoothed edge would leave a fringe of the cut-away colour.
"""

import math
import os

from PIL import Image, ImageDraw

from drawing import SANS_BOLD, coloured, font, save_png, sharper_name

HERE = os.path.dirname(os.path.abspath(__file__))
SITECARD = os.path.join(HERE, "..", "sitecard")
FEEDBACK = os.path.join(HERE, "..", "feedback")
SCALE = 8

CARD_WIDTH, CARD_HEIGHT = 388, 285
NOTCH_TOP = 8  # the card body starts below the notch
NOTCH_LEFT, NOTCH_APEX, NOTCH_RIGHT = 14, 24, 34
BAND_BOTTOM = 68  # the header band holds 网站等级
CORNER = 5
GREEN_BAND = (0x00, 0xA6, 0x53)
BLUE_BAND = (0x00, 0x99, 0xE3)
BORDER = (0xC8, 0xCC, 0xD2)
WHITE = (255, 255, 255)
GOLD = (0xF5, 0xB3, 0x01)
GREY = (0xC9, 0xCD, 0xD3)


def reduce(mask, size):
    return mask.resize(size, Image.BOX)


def card_outline():
    """The card as a 1x mask: 255 inside (border included), 0 outside."""
    mask = Image.new("L", (CARD_WIDTH, CARD_HEIGHT), 0)
    draw = ImageDraw.Draw(mask)
    draw.rounded_rectangle((0, NOTCH_TOP, CARD_WIDTH - 1, CARD_HEIGHT - 1), radius=CORNER, fill=255)
    draw.polygon([(NOTCH_LEFT, NOTCH_TOP), (NOTCH_APEX, 0), (NOTCH_RIGHT, NOTCH_TOP)], fill=255)
    return mask


def card(band):
    """White body, grey border, coloured header band with the notch; black where the mask cuts."""
    outline = card_outline()
    image = Image.new("RGB", outline.size, (0, 0, 0))
    image.paste(BORDER, mask=outline)
    # The inside is the outline shrunk by one pixel: what stays is the border.
    inner = Image.new("L", outline.size, 0)
    inner_draw = ImageDraw.Draw(inner)
    inner_draw.rounded_rectangle((1, NOTCH_TOP + 1, CARD_WIDTH - 2, CARD_HEIGHT - 2), radius=CORNER - 1, fill=255)
    inner_draw.polygon([(NOTCH_LEFT + 2, NOTCH_TOP + 1), (NOTCH_APEX, 2), (NOTCH_RIGHT - 2, NOTCH_TOP + 1)], fill=255)
    image.paste(WHITE, mask=inner)
    header = Image.new("L", outline.size, 0)
    ImageDraw.Draw(header).rectangle((0, 0, CARD_WIDTH - 1, BAND_BOTTOM), fill=255)
    band_mask = Image.new("L", outline.size, 0)
    band_mask.paste(inner, mask=header)
    image.paste(band, mask=band_mask)
    # A faint rule between the brand line and the details.
    ImageDraw.Draw(image).line((18, 166, CARD_WIDTH - 19, 166), fill=(0xE6, 0xE8, 0xEB))
    return image


def mask_picture():
    outline = card_outline()
    image = Image.new("RGB", outline.size, (0, 0, 0))
    image.paste(WHITE, mask=outline)
    return image


def padlock(body_rgb, warning):
    """12 x 16: a shackle over a lock body; the warning form carries a yellow triangle."""
    width, height = 12, 16
    big_w, big_h = width * SCALE, height * SCALE
    shape = Image.new("L", (big_w, big_h), 0)
    draw = ImageDraw.Draw(shape)
    s = SCALE
    draw.arc((2.5 * s, 0.5 * s, 9.5 * s, 9.5 * s), 180, 360, fill=255, width=int(1.6 * s))
    draw.rectangle((2.5 * s, 5 * s - 1, 4.1 * s, 7.5 * s), fill=255)
    draw.rectangle((7.9 * s, 5 * s - 1, 9.5 * s, 7.5 * s), fill=255)
    draw.rounded_rectangle((0.5 * s, 7 * s, 11.5 * s, 15.5 * s), radius=1.5 * s, fill=255)
    image = coloured(reduce(shape, (width, height)), body_rgb)
    keyhole = Image.new("L", (big_w, big_h), 0)
    ImageDraw.Draw(keyhole).rounded_rectangle((5.2 * s, 9.5 * s, 6.8 * s, 13 * s), radius=0.8 * s, fill=255)
    image = Image.alpha_composite(image, coloured(reduce(keyhole, (width, height)), WHITE))
    if warning:
        sign = Image.new("L", (big_w, big_h), 0)
        sign_draw = ImageDraw.Draw(sign)
        sign_draw.polygon([(8 * s, 7.5 * s), (12 * s, 16 * s), (4 * s, 16 * s)], fill=255)
        image = Image.alpha_composite(image, coloured(reduce(sign, (width, height)), (0xF2, 0xC0, 0x1E)))
        mark = Image.new("L", (big_w, big_h), 0)
        mark_draw = ImageDraw.Draw(mark)
        mark_draw.rectangle((7.4 * s, 10.5 * s, 8.6 * s, 13.4 * s), fill=255)
        mark_draw.rectangle((7.4 * s, 14.2 * s, 8.6 * s, 15.3 * s), fill=255)
        image = Image.alpha_composite(image, coloured(reduce(mark, (width, height)), (0x5A, 0x44, 0x00)))
    return image


def check_disc(size):
    """Green disc with a white check mark."""
    big = size * SCALE
    disc = Image.new("L", (big, big), 0)
    ImageDraw.Draw(disc).ellipse((0, 0, big - 1, big - 1), fill=255)
    image = coloured(reduce(disc, (size, size)), (0x1A, 0xA2, 0x48))
    tick = Image.new("L", (big, big), 0)
    s = big / 16.0
    ImageDraw.Draw(tick).line([(4.0 * s, 8.3 * s), (7.0 * s, 11.2 * s), (12.2 * s, 5.2 * s)], fill=255,
                              width=int(2.0 * s), joint="curve")
    return Image.alpha_composite(image, coloured(reduce(tick, (size, size)), WHITE))


def rosette(size):
    """Blue rosette: a scalloped disc with a white star, two ribbons below."""
    big = size * SCALE
    s = big / 40.0
    ribbons = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(ribbons)
    draw.polygon([(13 * s, 20 * s), (19 * s, 22 * s), (15 * s, 39 * s), (12 * s, 34 * s), (7 * s, 35 * s)], fill=255)
    draw.polygon([(27 * s, 20 * s), (21 * s, 22 * s), (25 * s, 39 * s), (28 * s, 34 * s), (33 * s, 35 * s)], fill=255)
    image = coloured(reduce(ribbons, (size, size)), (0x0B, 0x6F, 0xC4))
    petals = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(petals)
    centre, radius = (20 * s, 16 * s), 12.5 * s
    for i in range(12):
        angle = 2 * math.pi * i / 12
        x, y = centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle)
        draw.ellipse((x - 3.4 * s, y - 3.4 * s, x + 3.4 * s, y + 3.4 * s), fill=255)
    draw.ellipse((centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius), fill=255)
    image = Image.alpha_composite(image, coloured(reduce(petals, (size, size)), (0x1E, 0x8C, 0xE8)))
    ring = Image.new("L", (big, big), 0)
    ImageDraw.Draw(ring).ellipse((centre[0] - 9.5 * s, centre[1] - 9.5 * s, centre[0] + 9.5 * s, centre[1] + 9.5 * s),
                                 outline=255, width=int(1.2 * s))
    image = Image.alpha_composite(image, coloured(reduce(ring, (size, size)), (0xCF, 0xE6, 0xFA)))
    image = Image.alpha_composite(image, coloured(reduce(star_mask(big, centre, 6.5 * s), (size, size)), WHITE))
    return image


def star_mask(big, centre, radius):
    mask = Image.new("L", (big, big), 0)
    points = []
    for i in range(10):
        r = radius if i % 2 == 0 else radius * 0.42
        angle = -math.pi / 2 + math.pi * i / 5
        points.append((centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle)))
    ImageDraw.Draw(mask).polygon(points, fill=255)
    return mask


def star(size, rgb):
    big = size * SCALE
    return coloured(reduce(star_mask(big, (big / 2, big * 0.53), big * 0.5), (size, size)), rgb)


def card_icon(size):
    """The card window's icon: a small card with a green band and a check disc."""
    big = size * SCALE
    s = big / 64.0
    outline = Image.new("L", (big, big), 0)
    ImageDraw.Draw(outline).rounded_rectangle((2 * s, 10 * s, 62 * s, 56 * s), radius=6 * s, fill=255)
    image = coloured(reduce(outline, (size, size)), (0xB8, 0xBE, 0xC6))
    body = Image.new("L", (big, big), 0)
    ImageDraw.Draw(body).rounded_rectangle((4 * s, 12 * s, 60 * s, 54 * s), radius=5 * s, fill=255)
    image = Image.alpha_composite(image, coloured(reduce(body, (size, size)), WHITE))
    band = Image.new("L", (big, big), 0)
    ImageDraw.Draw(band).rounded_rectangle((4 * s, 12 * s, 60 * s, 26 * s), radius=5 * s, fill=255)
    ImageDraw.Draw(band).rectangle((4 * s, 20 * s, 60 * s, 26 * s), fill=255)
    image = Image.alpha_composite(image, coloured(reduce(band, (size, size)), GREEN_BAND))
    lines = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(lines)
    for top in (32, 40, 48):
        draw.rectangle((10 * s, top * s, 36 * s, (top + 3) * s), fill=255)
    image = Image.alpha_composite(image, coloured(reduce(lines, (size, size)), (0x9A, 0xA2, 0xAC)))
    disc = check_disc(20)
    image.alpha_composite(disc, (38, 32))
    return image


def review_banner(scale=1):
    """502 x 71: a green-to-teal band with the window's title and five gold stars; `scale` pixels
    per 1x pixel."""
    width, height = 502 * scale, 71 * scale
    image = Image.new("RGB", (width, height))
    left, right = (0x00, 0xA6, 0x53), (0x10, 0xB6, 0xA8)
    for x in range(width):
        t = x / (width - 1)
        image.paste(tuple(round(a + (b - a) * t) for a, b in zip(left, right)), (x, 0, x + 1, height))
    image = image.convert("RGBA")
    draw = ImageDraw.Draw(image)
    title = font(SANS_BOLD, 24 * scale)
    note = font(SANS_BOLD, 12 * scale)
    draw.text((24 * scale, 10 * scale), "网站点评", font=title, fill=WHITE + (255,))
    draw.text((26 * scale, 44 * scale), "您的每一颗星，都是对网站的真实评价", font=note, fill=(0xE4, 0xF6, 0xEE, 255))
    for i in range(5):
        image.alpha_composite(star(26 * scale, GOLD), ((330 + i * 32) * scale, 22 * scale))
    return image.convert("RGB")


def main():
    save_png(card(GREEN_BAND), SITECARD, "card_green.png")
    save_png(card(BLUE_BAND), SITECARD, "card_blue.png")
    save_png(mask_picture(), SITECARD, "card_mask.png")
    save_png(padlock((0x1A, 0xA2, 0x48), warning=False), SITECARD, "padlock_green.png")
    save_png(padlock((0x8E, 0x94, 0x9C), warning=True), SITECARD, "padlock_grey.png")
    save_png(check_disc(16), SITECARD, "check_disc.png")
    save_png(check_disc(32), SITECARD, sharper_name("check_disc.png"))
    save_png(rosette(40), SITECARD, "rosette.png")
    save_png(rosette(80), SITECARD, sharper_name("rosette.png"))
    save_png(card_icon(64), SITECARD, "card64.png")
    save_png(review_banner(), FEEDBACK, "review_banner.png")
    save_png(review_banner(2), FEEDBACK, sharper_name("review_banner.png"))
    for size, name in ((18, "star_%s.png"), (36, sharper_name("star_%s.png"))):
        save_png(star(size, GOLD), FEEDBACK, name % "gold")
        save_png(star(size, GREY), FEEDBACK, name % "grey")


if __name__ == "__main__":
    main()
