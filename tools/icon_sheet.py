#!/usr/bin/python3
"""Render every code point of icon_map.tsv from QuorvaneIcons.ttf into one PNG page.

Each cell shows the icon large and at row size (20 px), its code point, the
glyph it was taken from and what the app uses it for, so a person can check
that every icon reads as its meaning.

Usage:
  icon_sheet.py [--font build/fonts/QuorvaneIcons.ttf] [--map tools/icons/icon_map.tsv]
                [--output build/screenshots/icons.png]
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT_FONTS = [
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
]
COLUMNS = 4
CELL_W, CELL_H = 420, 88
MARGIN = 24


def read_map(path):
    rows = []
    section = ""
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if line.startswith("# ---"):
                section = line.strip("# -")
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cols = line.split("\t")
            rows.append((int(cols[0]), cols[1], cols[2] if len(cols) > 2 else "", section))
    return rows


def text_font(size):
    for path in TEXT_FONTS:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def fit(draw, text, font, width):
    if draw.textlength(text, font=font) <= width:
        return text
    while text and draw.textlength(text + "\u2026", font=font) > width:
        text = text[:-1]
    return text + "\u2026"


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", default="build/fonts/QuorvaneIcons.ttf")
    ap.add_argument("--map", default=os.path.join(HERE, "icons", "icon_map.tsv"))
    ap.add_argument("--output", default="build/screenshots/icons.png")
    args = ap.parse_args(argv)

    rows = read_map(args.map)
    icon_big = ImageFont.truetype(args.font, 48)
    icon_small = ImageFont.truetype(args.font, 20)
    label = text_font(15)
    small = text_font(13)

    n_rows = (len(rows) + COLUMNS - 1) // COLUMNS
    width = MARGIN * 2 + COLUMNS * CELL_W
    height = MARGIN * 2 + 40 + n_rows * CELL_H
    img = Image.new("RGB", (width, height), (250, 250, 250))
    d = ImageDraw.Draw(img)
    d.text((MARGIN, MARGIN), f"Quorvane Icons \u2014 {len(rows)} code points", font=text_font(22), fill=(0, 0, 0))

    for i, (cp, glyph, note, section) in enumerate(rows):
        col, row = i % COLUMNS, i // COLUMNS
        x = MARGIN + col * CELL_W
        y = MARGIN + 40 + row * CELL_H
        d.rectangle([x + 2, y + 2, x + CELL_W - 6, y + CELL_H - 6], fill=(255, 255, 255), outline=(224, 224, 224))
        # The em box of the 48 px icon, to show centring and size.
        d.rectangle([x + 12, y + 18, x + 12 + 48, y + 18 + 48], outline=(255, 224, 178))
        d.text((x + 12, y + 18), chr(cp), font=icon_big, fill=(33, 33, 33))
        d.text((x + 72, y + 12), chr(cp), font=icon_small, fill=(117, 117, 117))
        d.text((x + 100, y + 12), f"{cp}  U+{cp:04X}", font=label, fill=(230, 81, 0))
        d.text((x + 100, y + 34), fit(d, glyph, small, CELL_W - 110), font=small, fill=(97, 97, 97))
        d.text((x + 100, y + 54), fit(d, note, small, CELL_W - 110), font=small, fill=(0, 0, 0))

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    img.save(args.output)
    print(f"icon_sheet: {len(rows)} icons -> {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
