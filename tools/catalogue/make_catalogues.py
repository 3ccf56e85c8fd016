#!/usr/bin/python3
"""Writes assets/igcse.json and assets/alevel.json from the subject tables
(assets/subjects.tsv) and the per-code paper table (tools/catalogue/components.tsv).

File names follow the exam board's scheme <code>_<series><yy>_<type>[_<number>].<ext>,
so the catalogues list what the board publishes, not what the archive happens to hold.
The output depends only on the two tables: running the tool again gives the same bytes.

Usage: make_catalogues.py [--out DIR]   (default: the repository's assets/ folder)
"""

import argparse
import json
import os
import re
import sys

FIRST_YEAR = 2010
LAST_YEAR = 2022
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SUBJECTS = os.path.join(ROOT, 'assets', 'subjects.tsv')
COMPONENTS = os.path.join(ROOT, 'tools', 'catalogue', 'components.tsv')
OUTPUTS = {'igcse': 'igcse.json', 'alevel': 'alevel.json'}
# Source files are archives; everything else the board publishes as PDF.
EXTENSIONS = {'sf': 'zip'}
TYPE_RE = re.compile(r'^[a-z]{2}$')
TOKEN_RE = re.compile(r'^(\d)\*([1-9])$|^(\d{1,2})$')


class DataError(Exception):
    pass


def read_rows(path, columns):
    rows = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            fields = line.split('\t')
            if len(fields) != columns:
                raise DataError(f'{path}:{number}: {len(fields)} fields, expected {columns}')
            rows.append((number, fields))
    return rows


def read_subjects():
    tables = {'igcse': [], 'alevel': []}
    for number, (curriculum, name, code, icon) in read_rows(SUBJECTS, 4):
        if curriculum not in tables:
            raise DataError(f'{SUBJECTS}:{number}: unknown curriculum {curriculum!r}')
        if not icon.isdigit():
            raise DataError(f'{SUBJECTS}:{number}: icon {icon!r} is not a code point')
        tables[curriculum].append((name, code))
    return tables


def parse_tokens(text, where):
    """'4*3' -> ['41', '42', '43']; a plain token stands as printed."""
    numbers = []
    for token in text.split(','):
        m = TOKEN_RE.match(token)
        if not m:
            raise DataError(f'{where}: bad paper token {token!r}')
        if m.group(1):
            numbers.append([m.group(1) + str(v) for v in range(1, int(m.group(2)) + 1)])
        else:
            numbers.append([m.group(3)])
    return numbers


def parse_year(text, where):
    if not re.fullmatch(r'\d{4}', text) or not FIRST_YEAR <= int(text) <= LAST_YEAR:
        raise DataError(f'{where}: year {text!r} outside {FIRST_YEAR}-{LAST_YEAR}')
    return int(text)


def read_components():
    codes = {}
    for number, fields in read_rows(COMPONENTS, 8):
        code, series, march, years, papers, extras, specimens, subject = fields
        where = f'{COMPONENTS}:{number}'
        if not re.fullmatch(r'\d{4}', code):
            raise DataError(f'{where}: bad code {code!r}')
        if code in codes:
            raise DataError(f'{where}: code {code} listed twice')
        sittings = series.split()
        if not sittings or any(s not in ('s', 'w') for s in sittings) or len(set(sittings)) != len(sittings):
            raise DataError(f'{where}: bad series {series!r}')
        first, _, last = years.partition('-')
        first, last = parse_year(first, where), parse_year(last, where)
        if first > last:
            raise DataError(f'{where}: empty year range {years!r}')
        march_from = None if march == '-' else parse_year(march, where)
        paper_list = [parse_tokens(t, where) for t in papers.split()]
        extra_list = []
        for item in ([] if extras == '-' else extras.split()):
            kind, _, tokens = item.partition(':')
            only_specimen = kind.endswith('@y')
            kind = kind.removesuffix('@y')
            if not TYPE_RE.match(kind) or kind in ('qp', 'ms', 'er', 'gt', 'sp', 'sm', 'sy'):
                raise DataError(f'{where}: bad extra {item!r}')
            extra_list.append((kind, only_specimen, parse_tokens(tokens, where) if tokens else []))
        specimen_years = [] if specimens == '-' else [parse_year(y, where) for y in specimens.split()]
        for y in specimen_years:
            if not first <= y <= last:
                raise DataError(f'{where}: specimen year {y} outside {years}')
        codes[code] = {
            'sittings': sittings, 'march': march_from, 'first': first, 'last': last,
            'papers': [n for group in paper_list for n in group],
            'extras': extra_list, 'specimens': specimen_years, 'subject': subject,
        }
    return codes


def file_name(code, series, year, kind, number=None):
    ext = EXTENSIONS.get(kind, 'pdf')
    suffix = f'_{number}' if number is not None else ''
    return f'{code}_{series}{year % 100:02d}_{kind}{suffix}.{ext}'


def sitting_files(code, row, series, year):
    names = []
    for variants in row['papers']:
        # The February-March sitting sets variant 2 of each component only.
        chosen = [v for v in variants if series != 'm' or len(variants) == 1 or v.endswith('2')]
        for number in chosen:
            names.append(file_name(code, series, year, 'qp', number))
            names.append(file_name(code, series, year, 'ms', number))
    names.append(file_name(code, series, year, 'er'))
    names.append(file_name(code, series, year, 'gt'))
    for kind, only_specimen, groups in row['extras']:
        if only_specimen:
            continue
        if not groups:
            names.append(file_name(code, series, year, kind))
        for variants in groups:
            chosen = [v for v in variants if series != 'm' or len(variants) == 1 or v.endswith('2')]
            names.extend(file_name(code, series, year, kind, n) for n in chosen)
    return names


def component_of(variants):
    """Specimens carry the component alone: 41/42/43 -> 4; a plain token stays as printed."""
    return variants[0][0] if len(variants) > 1 else variants[0]


def specimen_files(code, row, year):
    names = []
    for variants in row['papers']:
        number = component_of(variants)
        names.append(file_name(code, 'y', year, 'sp', number))
        names.append(file_name(code, 'y', year, 'sm', number))
    names.append(file_name(code, 'y', year, 'sy'))
    for kind, only_specimen, groups in row['extras']:
        if kind == 'in':
            names.extend(file_name(code, 'y', year, 'si', component_of(v)) for v in groups)
        elif only_specimen:
            names.append(file_name(code, 'y', year, kind))
            names.extend(file_name(code, 'y', year, kind, component_of(v)) for v in groups)
    return names


def year_files(code, row, year):
    if not row['first'] <= year <= row['last']:
        return []
    names = []
    if row['march'] is not None and year >= row['march']:
        names += sitting_files(code, row, 'm', year)
    for series in row['sittings']:
        names += sitting_files(code, row, series, year)
    if year in row['specimens']:
        names += specimen_files(code, row, year)
    return names


def build(tables, codes):
    used = set()
    catalogues = {}
    for curriculum, subjects in tables.items():
        catalogue = {}
        for name, code in subjects:
            key = f'{name} ({code})'
            if key in catalogue:
                raise DataError(f'{SUBJECTS}: subject key {key!r} listed twice')
            file_codes = code.split(' & ')
            for c in file_codes:
                if c not in codes:
                    raise DataError(f'{COMPONENTS}: no row for code {c} ({key})')
                used.add(c)
            subject = {}
            for year in range(FIRST_YEAR, LAST_YEAR + 1):
                names = [n for c in file_codes for n in year_files(c, codes[c], year)]
                if names:
                    subject[str(year)] = sorted(set(names))
            catalogue[key] = subject
        catalogues[curriculum] = catalogue
    for code, row in codes.items():
        if code not in used:
            raise DataError(f'{COMPONENTS}: code {code} belongs to no subject')
        labels = [n for subjects in tables.values() for n, c in subjects if code in c.split(' & ')]
        if row['subject'] not in labels:
            raise DataError(f'{COMPONENTS}: code {code} is labelled {row["subject"]!r}, '
                            f'the subject tables call it {labels!r}')
    return catalogues


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(ROOT, 'assets'))
    args = parser.parse_args()
    try:
        catalogues = build(read_subjects(), read_components())
    except DataError as e:
        print(f'make_catalogues: {e}', file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for curriculum, file in OUTPUTS.items():
        text = json.dumps(catalogues[curriculum], ensure_ascii=False, separators=(',', ':')) + '\n'
        with open(os.path.join(args.out, file), 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
