#!/usr/bin/python3
"""Writes assets/igcse.json and assets/alevel.json from the subject tables
(assets/subjects.tsv), the per-code paper table (tools/catalogue/components.tsv) and
the per-series component lists (tools/catalogue/series.tsv).

File names follow the exam board's scheme <code>_<series><yy>_<type>[_<number>].<ext>,
so the catalogues list what the board publishes, not what the archive happens to hold.
Each row of the paper table covers one syllabus version: a year range with its sittings,
components, variants and file types. Where the board's list of the components graded in
one sitting is known, that list decides which papers the sitting sets. The output depends
only on the tables: running the tool again gives the same bytes.

Usage: make_catalogues.py [--out DIR] [--subjects FILE] [--components FILE] [--series FILE]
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
SERIES = os.path.join(ROOT, 'tools', 'catalogue', 'series.tsv')
OUTPUTS = {'igcse': 'igcse.json', 'alevel': 'alevel.json'}
# Source files are archives; everything else the board publishes as PDF.
EXTENSIONS = {'sf': 'zip'}
# qp, ms, er and gt come with every sitting and sp, sm, si, sy with every specimen set,
# so the table never names them; any other type must be one the board uses.
EXTRA_TYPES = {'ci', 'ir', 'in', 'sf', 'qr', 'rp', 'pm', 'su', 'tn', 'ts', 'ab', 'sc', 'ss', 'sr', 'vp'}
TOKEN_RE = re.compile(r'^(\d)\*([1-9])(?:-([1-9]))?$|^(\d{1,2})$')
SITTING_RE = re.compile(r'^([msw])(?::([1-9]*)((?:\+\d{2})*))?$')
# One sitting of one year: s11 is May/June 2011.
ONE_SITTING_RE = re.compile(r'^([msw])(\d\d)$')
COMPONENT_RE = re.compile(r'^\d{1,2}$')
UNVERIFIED = 'unverified:'


class DataError(Exception):
    pass


def read_rows(path, columns):
    rows = []
    try:
        f = open(path, encoding='utf-8')
    except OSError as e:
        raise DataError(f'{path}: {e.strerror}') from e
    with f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            fields = line.split('\t')
            if len(fields) != columns:
                raise DataError(f'{path}:{number}: {len(fields)} fields, expected {columns}')
            rows.append((number, fields))
    return rows


def read_subjects(path=SUBJECTS):
    tables = {'igcse': [], 'alevel': []}
    for number, (curriculum, name, code, icon) in read_rows(path, 4):
        if curriculum not in tables:
            raise DataError(f'{path}:{number}: unknown curriculum {curriculum!r}')
        if not icon.isdigit():
            raise DataError(f'{path}:{number}: icon {icon!r} is not a code point')
        tables[curriculum].append((name, code))
    return tables


class Group:
    """The paper numbers of one token: '4*3' is component 4 in variants 41, 42, 43;
    a plain token ('1', '02') is one number as printed, component None."""

    def __init__(self, component, variants):
        self.component = component
        self.variants = variants
        self.only = None  # the sittings a paper token is restricted to ("1*2@w"), None for all


def parse_tokens(text, where):
    """'4*3' -> 41, 42, 43; '3*3-6' -> 33 to 36; a plain token stands as printed."""
    groups = []
    for token in text.split(','):
        m = TOKEN_RE.match(token)
        if not m:
            raise DataError(f'{where}: bad paper token {token!r}')
        if m.group(1):
            first, last = (int(m.group(2)), int(m.group(3))) if m.group(3) else (1, int(m.group(2)))
            if first > last:
                raise DataError(f'{where}: empty variant range {token!r}')
            groups.append(Group(m.group(1), [m.group(1) + str(v) for v in range(first, last + 1)]))
        else:
            groups.append(Group(None, [m.group(4)]))
    return groups


def parse_year(text, where):
    if not re.fullmatch(r'\d{4}', text) or not FIRST_YEAR <= int(text) <= LAST_YEAR:
        raise DataError(f'{where}: year {text!r} outside {FIRST_YEAR}-{LAST_YEAR}')
    return int(text)


def parse_sittings(text, where):
    """'m:2+33 s w' -> [('m', ({'2'}, {'33'})), ('s', None), ('w', None)]; None sits every variant.
    Digits choose a variant of every multi-variant component, "+NN" one paper number more."""
    sittings = []
    for item in text.split():
        m = SITTING_RE.match(item)
        if not m:
            raise DataError(f'{where}: bad series {item!r}')
        if m.group(1) in (s for s, _ in sittings):
            raise DataError(f'{where}: series {m.group(1)!r} listed twice')
        if m.group(2) is not None and not m.group(2) and not m.group(3):
            raise DataError(f'{where}: bad series {item!r}')
        chosen = (set(m.group(2)), set(m.group(3).split('+')[1:])) if m.group(2) is not None else None
        sittings.append((m.group(1), chosen))
    if not sittings:
        raise DataError(f'{where}: no series')
    return sittings


def parse_only(text, item, first, last, series, where):
    """The sittings after '@' in an extras item or a paper token: 'y' (a type published with the
    specimens only), or series letters and sittings of the row ('m', 's16', 'w16,s17') in which
    alone the type or paper is listed."""
    if text == 'y':
        return {'y'}
    only = set()
    for part in text.split(','):
        m = re.fullmatch(r'([msw])(\d\d)?', part)
        if not m:
            raise DataError(f'{where}: bad sitting {part!r} in {item!r}')
        if m.group(1) not in series:
            raise DataError(f'{where}: {item!r} names series {m.group(1)!r}, which the row does not hold')
        if m.group(2) is not None and not first <= 2000 + int(m.group(2)) <= last:
            raise DataError(f'{where}: sitting {part!r} in {item!r} outside the row\'s years')
        only.add(part)
    return only


def parse_row(fields, where):
    code, years, series, papers, extras, specimens, subject, source = fields
    if not re.fullmatch(r'\d{4}', code):
        raise DataError(f'{where}: bad code {code!r}')
    first, dash, last = years.partition('-')
    first = parse_year(first, where)
    last = parse_year(last, where) if dash else first
    if first > last:
        raise DataError(f'{where}: empty year range {years!r}')
    if not papers.split():
        raise DataError(f'{where}: no papers')
    specimen_years = [] if specimens == '-' else [parse_year(y, where) for y in specimens.split()]
    for y in specimen_years:
        if not first <= y <= last:
            raise DataError(f'{where}: specimen year {y} outside {years}')
    if not source.strip() or source.strip() == '-':
        raise DataError(f'{where}: no source')
    # "-": no sitting in these years, only the specimens published ahead of a first examination.
    if series == '-' and not specimen_years:
        raise DataError(f'{where}: no series and no specimens')
    sittings = [] if series == '-' else parse_sittings(series, where)
    letters = {s for s, _ in sittings}
    paper_list = []
    for item in papers.split():
        tokens, at, only = item.partition('@')
        groups = parse_tokens(tokens, where)
        if at:
            for g in groups:
                g.only = parse_only(only, item, first, last, letters, where)
                if 'y' in g.only:
                    raise DataError(f'{where}: bad sitting \'y\' in {item!r}')
        paper_list.append(groups)
    extra_list = []
    for item in ([] if extras == '-' else extras.split()):
        kind, _, tokens = item.partition(':')
        kind, at, only = kind.partition('@')
        if kind not in EXTRA_TYPES:
            raise DataError(f'{where}: unknown file type in {item!r}')
        only = parse_only(only, item, first, last, letters, where) if at else None
        extra_list.append((kind, only, parse_tokens(tokens, where) if tokens else []))
    return {
        'code': code, 'first': first, 'last': last, 'sittings': sittings,
        'papers': [g for groups in paper_list for g in groups], 'extras': extra_list,
        'specimens': specimen_years, 'subject': subject, 'source': source,
        'verified': not source.startswith(UNVERIFIED), 'where': where,
    }


def read_components(path=COMPONENTS):
    """Rows by code, each code's rows oldest first, not overlapping."""
    codes = {}
    previous = None
    for number, fields in read_rows(path, 8):
        row = parse_row(fields, f'{path}:{number}')
        code = row['code']
        if code in codes:
            if code != previous:
                raise DataError(f'{row["where"]}: rows of code {code} do not stand together')
            last = codes[code][-1]
            if row['first'] <= last['last']:
                raise DataError(f'{row["where"]}: years {row["first"]}-{row["last"]} overlap or precede '
                                f'{last["first"]}-{last["last"]} of {last["where"]}')
            codes[code].append(row)
        else:
            codes[code] = [row]
        previous = code
    return codes


def row_of(rows, year):
    return next((r for r in rows if r['first'] <= year <= r['last']), None)


def read_series(codes, path=SERIES):
    """Component lists by (code, series, year): each a list of the numbers as printed.
    A list must fall on a sitting that a row of its code holds."""
    lists = {}
    for number, (code, sitting, components, source) in read_rows(path, 4):
        where = f'{path}:{number}'
        m = ONE_SITTING_RE.match(sitting)
        if not re.fullmatch(r'\d{4}', code) or not m:
            raise DataError(f'{where}: bad sitting {code!r} {sitting!r} (a code and m, s or w with two year digits)')
        series, year = m.group(1), 2000 + int(m.group(2))
        if not FIRST_YEAR <= year <= LAST_YEAR:
            raise DataError(f'{where}: sitting {sitting} outside {FIRST_YEAR}-{LAST_YEAR}')
        numbers = components.split()
        if not numbers or not all(COMPONENT_RE.match(n) for n in numbers):
            raise DataError(f'{where}: bad component list {components!r}')
        if not source.strip() or source.strip() == '-':
            raise DataError(f'{where}: no source')
        if code not in codes:
            raise DataError(f'{where}: no row for code {code}')
        row = row_of(codes[code], year)
        if row is None:
            raise DataError(f'{where}: sitting {code} {sitting} outside the years of every row of {code}')
        if series not in (s for s, _ in row['sittings']):
            raise DataError(f'{where}: sitting {code} {sitting}: {row["where"]} holds no {series!r} series')
        key = (code, series, year)
        if key in lists:
            raise DataError(f'{where}: sitting {code} {sitting} listed twice (first at {lists[key][1]})')
        lists[key] = (numbers, where)
    return lists


def file_name(code, series, year, kind, number=None):
    ext = EXTENSIONS.get(kind, 'pdf')
    suffix = f'_{number}' if number is not None else ''
    return f'{code}_{series}{year % 100:02d}_{kind}{suffix}.{ext}'


def sat(group, chosen):
    """The variants of one component that a sitting sets; a single-variant component sits always."""
    variants = group.variants
    if chosen is None or len(variants) == 1:
        return variants
    digits, numbers = chosen
    return [v for v in variants if v[-1] in digits or v in numbers]


def plain(number):
    """'01' and '1' name one component; '11' is a variant of component 1."""
    return number.lstrip('0') or '0' if len(number) == 1 or number[0] == '0' else None


def variant_of(number, group):
    """Whether a listed number is a variant of a variant group: a number of the group, or one more
    variant of its component up to 6. Numbers ending in 0 (50, 60) or 7-9 beyond the group are
    components without a question paper (special entries) and match nothing."""
    if plain(number) is not None or number[0] != group.component:
        return False
    return number in group.variants or number[1] in '123456'


def listed(group, row, numbers, where):
    """The paper numbers of one token that a sitting with a component list sets: a variant group
    takes every listed variant of its component, a plain token stands when its component is listed.
    A component the row and the list print differently (1 against 11) stops the tool."""
    if group.component is not None:
        if group.component in map(plain, numbers):
            if any(g.component is None and plain(g.variants[0]) == group.component for g in row['papers']):
                return []
            raise DataError(f'{row["where"]}: the row names paper {group.component} as {group.variants[0]}, the '
                            f'component list at {where} names it {group.component}; fix the row from the evidence')
        return [n for n in numbers if variant_of(n, group)]
    token = group.variants[0]
    if plain(token) is None:
        return [token] if token in numbers else []
    if any(plain(n) == plain(token) for n in numbers):
        return [token]
    variants = [n for n in numbers if plain(n) is None and n[0] == plain(token)]
    if variants and not any(g.component == plain(token) for g in row['papers']):
        raise DataError(f'{row["where"]}: the row names paper {token}, the component list at {where} '
                        f'names it {" ".join(variants)}; fix the row from the evidence')
    return []


def under_two_names(numbers_by_kind):
    """One published file listed under two names within one sitting, whose files are given as
    file type -> the set of their numbers (None for a file without one): the numbers listed as both
    ci and ir, and for each file type, every plain number N (also printed 0N) with the variants N1
    to N9 of the same component listed beside it, as (type, N, variants)."""
    both = sorted(numbers_by_kind.get('ci', set()) & numbers_by_kind.get('ir', set()), key=str)
    twins = []
    for kind, numbers in sorted(numbers_by_kind.items()):
        for n in sorted(n for n in numbers if n is not None and plain(n) is not None):
            variants = sorted(v for v in numbers if v is not None and plain(v) is None and v[0] == plain(n))
            if variants:
                twins.append((kind, n, variants))
    return both, twins


def check_names(names, row, sitting):
    """One published file, one name (under_two_names finds none)."""
    parsed = {}
    for name in names:
        stem = name.rsplit('.', 1)[0].split('_')
        parsed.setdefault(stem[2], set()).add(stem[3] if len(stem) > 3 else None)
    both, twins = under_two_names(parsed)
    for number in both:
        raise DataError(f'{row["where"]}: {sitting} lists confidential instructions {number or ""} '
                        f'as both ci and ir')
    for kind, n, variants in twins:
        raise DataError(f'{row["where"]}: {sitting} lists {kind} {n} and {" ".join(variants)}, '
                        f'one paper under two names')


def sitting_files(code, row, series, chosen, year, lists):
    """A component list of the sitting, where there is one, replaces the row's choice of variants."""
    entry = lists.get((code, series, year))
    if entry:
        numbers, where = entry
        pick = lambda group: listed(group, row, numbers, where)  # noqa: E731
    else:
        pick = lambda group: sat(group, chosen)  # noqa: E731
    sitting = f'{series}{year % 100:02d}'
    names = []
    for group in row['papers']:
        if group.only is not None and series not in group.only and sitting not in group.only:
            continue
        for number in pick(group):
            names.append(file_name(code, series, year, 'qp', number))
            names.append(file_name(code, series, year, 'ms', number))
    names.append(file_name(code, series, year, 'er'))
    names.append(file_name(code, series, year, 'gt'))
    for kind, only, groups in row['extras']:
        if only is not None and series not in only and sitting not in only:
            continue
        if not groups:
            names.append(file_name(code, series, year, kind))
        for group in groups:
            names.extend(file_name(code, series, year, kind, n) for n in pick(group))
    check_names(names, row, f'{code} {sitting}')
    return names


def component_of(group):
    """Specimens carry the component alone: 41/42/43 -> 4; a plain token or one variant stays as printed."""
    return group.variants[0][0] if len(group.variants) > 1 else group.variants[0]


def specimen_files(code, row, year):
    names = []
    for group in row['papers']:
        number = component_of(group)
        names.append(file_name(code, 'y', year, 'sp', number))
        names.append(file_name(code, 'y', year, 'sm', number))
    names.append(file_name(code, 'y', year, 'sy'))
    for kind, only, groups in row['extras']:
        if kind == 'in':
            names.extend(file_name(code, 'y', year, 'si', component_of(g)) for g in groups)
        elif only == {'y'}:
            names.append(file_name(code, 'y', year, kind))
            names.extend(file_name(code, 'y', year, kind, component_of(g)) for g in groups)
    return names


def year_files(code, rows, year, lists):
    row = row_of(rows, year)
    if row is None:
        return []
    names = []
    for series, chosen in row['sittings']:
        names += sitting_files(code, row, series, chosen, year, lists)
    if year in row['specimens']:
        names += specimen_files(code, row, year)
    return names


def build(tables, codes, lists, subjects_path=SUBJECTS, components_path=COMPONENTS):
    used = set()
    catalogues = {}
    for curriculum, subjects in tables.items():
        catalogue = {}
        for name, code in subjects:
            key = f'{name} ({code})'
            if key in catalogue:
                raise DataError(f'{subjects_path}: subject key {key!r} listed twice')
            file_codes = code.split(' & ')
            for c in file_codes:
                if c not in codes:
                    raise DataError(f'{components_path}: no row for code {c} ({key})')
                used.add(c)
            subject = {}
            for year in range(FIRST_YEAR, LAST_YEAR + 1):
                names = [n for c in file_codes for n in year_files(c, codes[c], year, lists)]
                if names:
                    subject[str(year)] = sorted(set(names))
            if not subject:
                # The app reads a subject's first year; a subject without files cannot be offered.
                raise DataError(f'{components_path}: subject {key!r} lists no files in any year')
            catalogue[key] = subject
        catalogues[curriculum] = catalogue
    for code, rows in codes.items():
        if code not in used:
            raise DataError(f'{components_path}: code {code} belongs to no subject')
        labels = [n for subjects in tables.values() for n, c in subjects if code in c.split(' & ')]
        for row in rows:
            if row['subject'] not in labels:
                raise DataError(f'{row["where"]}: code {code} is labelled {row["subject"]!r}, '
                                f'the subject tables call it {labels!r}')
    return catalogues


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(ROOT, 'assets'))
    parser.add_argument('--subjects', default=SUBJECTS)
    parser.add_argument('--components', default=COMPONENTS)
    parser.add_argument('--series', default=SERIES)
    args = parser.parse_args()
    try:
        codes = read_components(args.components)
        catalogues = build(read_subjects(args.subjects), codes, read_series(codes, args.series),
                           args.subjects, args.components)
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
