#!/usr/bin/python3
"""Prints what the catalogues list per qualification, how many rows of the paper
table (tools/catalogue/components.tsv) name a source and how many are unverified,
and how many rows take their papers from a per-series list (tools/catalogue/series.tsv).

Pairs under two names: files of one sitting (code, series, year) that name one
published file twice. A pair is a file type and number listed both as ci and as ir
(confidential instructions, also without a number), or, for one file type, a plain
paper number N (also printed 0N) beside a variant number of the same component
(N1 to N9): qp_1 beside qp_11 is one pair, ms_1 beside ms_11 another
(make_catalogues.under_two_names). Counted over the distinct file names of each
catalogue; the generator refuses them, so the count of a generated catalogue is 0.

--agreement: for every sitting of series.tsv, the question papers and mark schemes a
catalogue lists for that code and sitting against those the list shows. The list's
written papers are its components that match a paper group of the code's row (a
listed variant of a variant group as make_catalogues.variant_of takes it, a plain
number of a plain token, "1" = "01"),
named as the row prints them. Per sitting and overall: listed-and-on-the-list /
listed, and on-the-list-and-listed / on-the-list.

Usage: stats.py [--assets DIR]... [--agreement]   (default: the repository's assets/ folder)
Several --assets folders (for example an older checkout's) print side by side.
"""

import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the tool folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_catalogues  # noqa: E402

NAME_RE = re.compile(r'^(\d{4})_([msw]\d\d)_([a-z]{2})(?:_(\d{1,2}))?\.(?:pdf|zip)$')


def load(folder):
    catalogues = {}
    for curriculum, file in make_catalogues.OUTPUTS.items():
        with open(os.path.join(folder, file), encoding='utf-8') as f:
            catalogues[curriculum] = json.load(f)
    return catalogues


def all_names(catalogue):
    return [n for subject in catalogue.values() for year in subject.values() for n in year]


def pairs(names):
    """Pairs under two names, as the module docstring defines them."""
    sittings = {}
    for name in set(names):
        m = NAME_RE.match(name)
        if m:
            sittings.setdefault((m.group(1), m.group(2)), {}).setdefault(m.group(3), set()).add(m.group(4))
    count = 0
    for kinds in sittings.values():
        both, twins = make_catalogues.under_two_names(kinds)
        count += len(both) + len(twins)
    return count


def count_files(catalogues):
    counts = {}
    for curriculum, catalogue in catalogues.items():
        names = all_names(catalogue)
        counts[curriculum] = (len(catalogue), len(names), sum('_qp_' in n for n in names), pairs(names))
    return counts


def on_list(row, numbers):
    """The list's written papers, named as the row prints them."""
    papers = set()
    for n in numbers:
        for group in row['papers']:
            if group.component is not None:
                if make_catalogues.variant_of(n, group):
                    papers.add(n)
            elif group.variants[0] == n or (make_catalogues.plain(n) is not None
                                            and make_catalogues.plain(n) == make_catalogues.plain(group.variants[0])):
                papers.add(group.variants[0])
    return {f'_{kind}_{p}' for p in papers for kind in ('qp', 'ms')}


def agreement(codes, lists, catalogues):
    """Per sitting: (both, listed, on the list)."""
    by_sitting = {}
    names = {n for catalogue in catalogues.values() for n in all_names(catalogue)}
    index = {}
    for name in names:
        m = NAME_RE.match(name)
        if m and m.group(3) in ('qp', 'ms'):
            index.setdefault((m.group(1), m.group(2)), set()).add(f'_{m.group(3)}_{m.group(4)}')
    for (code, series, year), (numbers, _) in sorted(lists.items()):
        sitting = f'{series}{year % 100:02d}'
        row = make_catalogues.row_of(codes[code], year)
        table = on_list(row, numbers)
        listed = index.get((code, sitting), set())
        by_sitting[(code, sitting)] = (len(listed & table), len(listed), len(table))
    return by_sitting


def ratio(a, b):
    return f'{a:4d}/{b:<4d} {100 * a / b:5.1f}%' if b else f'{a:4d}/{b:<4d}    - '


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--assets', action='append')
    parser.add_argument('--agreement', action='store_true')
    args = parser.parse_args()
    folders = args.assets or [os.path.join(make_catalogues.ROOT, 'assets')]
    try:
        tables = make_catalogues.read_subjects()
        codes = make_catalogues.read_components()
        lists = make_catalogues.read_series(codes)
        catalogues = [load(f) for f in folders]
    except (make_catalogues.DataError, OSError, ValueError) as e:
        print(f'stats: {e}', file=sys.stderr)
        return 1
    counts = [count_files(c) for c in catalogues]

    print('Files listed (subjects, files, question papers, pairs under two names):')
    for curriculum in make_catalogues.OUTPUTS:
        cells = '   '.join(f'{s:3d} {n:6d} {q:6d} {p:4d}' for s, n, q, p in (c[curriculum] for c in counts))
        print(f'  {curriculum:7s} {cells}')
    if len(folders) > 1:
        print('  columns: ' + ', '.join(folders))

    print('Table rows (verified, unverified, with per-series lists):')
    total = [0, 0, 0]
    listed_rows = {(code, row['where']) for (code, _, year) in lists for row in [make_catalogues.row_of(
        codes[code], year)]}
    for curriculum, subjects in tables.items():
        own = {c for _, code in subjects for c in code.split(' & ')}
        rows = [r for code in sorted(own) for r in codes.get(code, [])]
        verified = sum(r['verified'] for r in rows)
        series = sum((r['code'], r['where']) in listed_rows for r in rows)
        print(f'  {curriculum:7s} {verified:4d} {len(rows) - verified:4d} {series:4d}')
        total = [total[0] + verified, total[1] + len(rows) - verified, total[2] + series]
    print(f'  {"all":7s} {total[0]:4d} {total[1]:4d} {total[2]:4d}')
    print(f'Per-series lists: {len(lists)} sittings of {len({c for c, _, _ in lists})} codes')

    if args.agreement:
        print('Question papers and mark schemes against the per-series lists '
              '(listed on the list / listed, on the list and listed / on the list):')
        results = [agreement(codes, lists, c) for c in catalogues]
        for key in results[0]:
            cells = '   '.join(f'{ratio(b, n)} {ratio(b, t)}' for b, n, t in (r[key] for r in results))
            print(f'  {key[0]} {key[1]}  {cells}')
        sums = [[sum(v[i] for v in r.values()) for i in range(3)] for r in results]
        cells = '   '.join(f'{ratio(b, n)} {ratio(b, t)}' for b, n, t in sums)
        print(f'  {"overall":8s}  {cells}')
        if len(folders) > 1:
            print('  columns: ' + ', '.join(folders))
    return 0


if __name__ == '__main__':
    sys.exit(main())
