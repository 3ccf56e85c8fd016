#!/usr/bin/python3
"""Writes the id-based Qt Linguist files i18n/quorvane_*.ts from i18n/catalogue.tsv.

The .ts files are committed; lrelease compiles them at build time. Run this after
editing the table, or with --check to fail when a .ts file is out of date.
The output depends on the table only (fixed order, no timestamps).
"""

import argparse
import json
import pathlib
import sys
from xml.sax.saxutils import escape, quoteattr

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "i18n" / "catalogue.tsv"

# Table name -> (Linguist language, how to pick its text from a row).
# The language attribute decides the plural rules lrelease writes into the .qm.
TABLES = {
    "en": "en",
    "zh": "zh",
    "zh_Hans": "zh_CN",
    "zh_Hant": "zh_TW",
}


class TableError(Exception):
    pass


def parse_text(field, where):
    try:
        value = json.loads(field)
    except json.JSONDecodeError as error:
        raise TableError(f"{where}: not a JSON text: {field!r} ({error})") from None
    if isinstance(value, str):
        value = [value]
    if (not isinstance(value, list) or not 1 <= len(value) <= 2
            or not all(isinstance(v, str) and v for v in value)):
        raise TableError(f"{where}: expected a non-empty text or a list of two: {field!r}")
    return value


def read_table(path):
    rows = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{path.name}:{number}"
        fields = line.split("\t")
        if len(fields) not in (4, 5):
            raise TableError(f"{where}: expected 4 or 5 tab-separated fields, got {len(fields)}")
        key = fields[0]
        if not key.isidentifier() or key in seen:
            raise TableError(f"{where}: bad or repeated key {key!r}")
        seen.add(key)
        en = parse_text(fields[1], where)
        hans = parse_text(fields[2], where)
        hant = parse_text(fields[3], where)
        zh = parse_text(fields[4], where) if len(fields) == 5 else hans
        counted = any("%n" in text for text in en)
        for name, forms in (("zh_Hans", hans), ("zh_Hant", hant), ("zh", zh)):
            if len(forms) != 1:
                raise TableError(f"{where}: Chinese has a single form, {name} has {len(forms)}")
            if ("%n" in forms[0]) != counted:
                raise TableError(f"{where}: %n must appear in every language or none")
        if len(en) == 2 and not counted:
            raise TableError(f"{where}: two English forms but no %n")
        rows.append({"key": key, "counted": counted, "en": en, "zh": zh,
                     "zh_Hans": hans, "zh_Hant": hant})
    return rows


def render(rows, table):
    out = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!DOCTYPE TS>",
        f'<TS version="2.1" language="{TABLES[table]}" sourcelanguage="en">',
        "<context>",
        "    <name></name>",
    ]
    for row in rows:
        forms = row[table]
        source = row["en"][-1]
        numerus = ' numerus="yes"' if row["counted"] else ""
        out.append(f"    <message id={quoteattr(row['key'])}{numerus}>")
        out.append(f"        <source>{escape(source)}</source>")
        if row["counted"]:
            if table == "en" and len(forms) == 1:
                forms = forms * 2
            out.append("        <translation>")
            for form in forms:
                out.append(f"            <numerusform>{escape(form)}</numerusform>")
            out.append("        </translation>")
        else:
            out.append(f"        <translation>{escape(forms[0])}</translation>")
        out.append("    </message>")
    out += ["</context>", "</TS>", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true",
                        help="only compare; exit 1 when a .ts file differs from the table")
    args = parser.parse_args()
    try:
        rows = read_table(TABLE)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 2
    stale = []
    for table in TABLES:
        target = ROOT / "i18n" / f"quorvane_{table}.ts"
        text = render(rows, table)
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current == text:
            continue
        stale.append(target.name)
        if not args.check:
            target.write_text(text, encoding="utf-8")
    if args.check and stale:
        print("out of date: " + ", ".join(stale) + " (run tools/gen_translations.py)",
              file=sys.stderr)
        return 1
    print(f"{len(rows)} keys; " + ("rewrote " + ", ".join(stale) if stale and not args.check
                                   else "up to date"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
