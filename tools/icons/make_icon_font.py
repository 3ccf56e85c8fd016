#!/usr/bin/python3
"""Build QuorvaneIcons.ttf from a line-style icon font and icon_map.tsv.

Every line of the map names a code point and a glyph of the source font; the
output holds only those glyphs, each under its map code point, in a font whose
family is "Quorvane Icons". The same inputs always give the same bytes.

Usage:
  make_icon_font.py --source tabler-icons.ttf --map icon_map.tsv --output QuorvaneIcons.ttf
                    [--source-note "Tabler Icons 3.49.0"] [--license LICENSE]
"""

import argparse
import logging
import os
import sys
import tempfile

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Quorvane Icons"
PS_NAME = "QuorvaneIcons-Regular"
FONT_VERSION = 1.0
# 2024-01-01T00:00:00Z in seconds since 1904-01-01, so head never carries the build time.
FIXED_TIMESTAMP = 3786825600
PUA_FIRST, PUA_LAST = 0xE000, 0xF8FF


class MapError(Exception):
    pass


def read_map(path):
    """Returns [(code point, glyph name, note)] in file order."""
    entries = []
    seen = {}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) < 2 or not cols[0].strip() or not cols[1].strip():
                raise MapError(f"{path}:{lineno}: expected 'code point<TAB>glyph<TAB>note'")
            try:
                cp = int(cols[0].strip(), 10)
            except ValueError:
                raise MapError(f"{path}:{lineno}: code point {cols[0]!r} is not a decimal number")
            if not PUA_FIRST <= cp <= PUA_LAST:
                raise MapError(f"{path}:{lineno}: code point {cp} is outside the private use area")
            if cp in seen:
                raise MapError(f"{path}:{lineno}: code point {cp} already mapped on line {seen[cp]}")
            seen[cp] = lineno
            note = cols[2].strip() if len(cols) > 2 else ""
            entries.append((cp, cols[1].strip(), note))
    if not entries:
        raise MapError(f"{path}: no mappings")
    return entries


def build(source_path, entries, source_note, license_text):
    src = TTFont(source_path, lazy=False)
    if "glyf" not in src:
        raise MapError(f"{source_path}: only TrueType-outline fonts are supported")
    src_glyphs = src.getGlyphSet()

    missing = sorted({name for _, name, _ in entries if name not in src_glyphs})
    if missing:
        raise MapError(f"{source_path}: no glyph named " + ", ".join(missing))

    glyph_order = [".notdef"]
    for _, name, _ in entries:
        if name not in glyph_order:
            glyph_order.append(name)

    upm = src["head"].unitsPerEm
    ascent = src["hhea"].ascent
    descent = src["hhea"].descent  # negative

    glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(None)
        if name != ".notdef":
            # Drawing through the glyph set decomposes composites, so the copy stands alone.
            src_glyphs[name].draw(pen)
        glyphs[name] = pen.glyph()

    fb = FontBuilder(unitsPerEm=upm, isTTF=True)
    fb.updateHead(created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP, fontRevision=FONT_VERSION)
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap({cp: name for cp, name, _ in entries})
    fb.setupGlyf(glyphs)

    glyf = fb.font["glyf"]
    metrics = {}
    y_max, y_min = ascent, descent
    for name in glyph_order:
        g = glyf[name]
        if g.numberOfContours:
            metrics[name] = (upm, g.xMin)
            y_max, y_min = max(y_max, g.yMax), min(y_min, g.yMin)
        else:
            metrics[name] = (upm, 0)
    fb.setupHorizontalMetrics(metrics)
    # Line height of exactly one em, so an icon Text of pixel size N is N x N.
    fb.setupHorizontalHeader(ascent=ascent, descent=descent, lineGap=0)

    version = f"Version {FONT_VERSION:.3f}"
    if source_note:
        version += f"; glyphs from {source_note}"
    fb.setupNameTable({
        "copyright": "Glyphs from Tabler Icons, Copyright (c) 2020-2026 Pawe\u0142 Kuna, MIT License",
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{FAMILY} Regular {FONT_VERSION:.3f}",
        "fullName": f"{FAMILY} Regular",
        "version": version,
        "psName": PS_NAME,
        "licenseDescription": license_text or "MIT License",
    })
    fb.setupOS2(
        sTypoAscender=ascent,
        sTypoDescender=descent,
        sTypoLineGap=0,
        usWinAscent=y_max,
        usWinDescent=-y_min,
        version=4,
        fsSelection=0x40 | 0x80,  # REGULAR | USE_TYPO_METRICS
        achVendID="QRVN",
        usWeightClass=400,
        xAvgCharWidth=upm,
    )
    fb.setupPost(keepGlyphNames=True)
    return fb.font


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True, help="source icon font (.ttf)")
    ap.add_argument("--map", required=True, help="icon_map.tsv")
    ap.add_argument("--output", required=True, help="output .ttf")
    ap.add_argument("--source-note", default="", help="where the glyphs come from, stored in the version string")
    ap.add_argument("--license", help="licence file of the source font, stored in the font's name table")
    args = ap.parse_args(argv)
    # Webfont builds often carry a slightly long post table; that is harmless here.
    logging.getLogger("fontTools.ttLib.tables._p_o_s_t").setLevel(logging.ERROR)

    try:
        entries = read_map(args.map)
        license_text = ""
        if args.license:
            with open(args.license, encoding="utf-8") as f:
                license_text = f.read().strip()
        font = build(args.source, entries, args.source_note, license_text)
    except (MapError, OSError) as e:
        print(f"make_icon_font: {e}", file=sys.stderr)
        return 1

    out_dir = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(out_dir, exist_ok=True)
    # Write next to the target and rename, so a failed run never leaves half a font behind.
    fd, tmp = tempfile.mkstemp(prefix=".QuorvaneIcons-", suffix=".ttf", dir=out_dir)
    os.close(fd)
    try:
        font.save(tmp, reorderTables=True)
        os.chmod(tmp, 0o644)
        os.replace(tmp, args.output)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise
    print(f"make_icon_font: {len(entries)} code points, {len(font.getGlyphOrder()) - 1} glyphs -> {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
