#!/usr/bin/env bash
# Fuzzes the catalogue reader, the getPapers walk and the three name tests for
# a bounded time with libFuzzer (Debian's clang + libclang-rt-14-dev).
# Usage: tools/catalogue/fuzz.sh [seconds=60] [work dir=build/fuzz-catalogue]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
work=${2:-$root/build/fuzz-catalogue}
mkdir -p "$work/corpus" "$work/seeds"

qt_inc=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
    -DQT_NO_CAST_FROM_ASCII -DQT_USE_QSTRINGBUILDER \
    -I"$root/src" -I"$qt_inc" -I"$qt_inc/QtCore" \
    "$root/tools/catalogue/fuzz_catalogue.cpp" \
    "$root/src/papers/json_tree.cpp" "$root/src/papers/paper_filter.cpp" "$root/src/papers/catalogue.cpp" \
    -lQt6Core -o "$work/fuzz_catalogue"

# Seeds: a few subjects cut from each packaged catalogue, behind a form prefix.
/usr/bin/python3 - "$root" "$work/seeds" <<'PY'
import json, sys
root, out = sys.argv[1], sys.argv[2]
forms = [bytes([0, 13, 17, 0x0f, 0x3f, 0xff]), bytes([1, 5, 24, 0x02, 0x01, 0x01]), bytes([0, 20, 10, 0x88, 0x80, 0x80])]
for name in ('igcse', 'alevel'):
    catalogue = json.load(open(f'{root}/assets/{name}.json', encoding='utf-8'))
    for i, key in enumerate(list(catalogue)[:3]):
        text = json.dumps({key: catalogue[key]}, separators=(',', ':')).encode()
        open(f'{out}/{name}{i}', 'wb').write(forms[i % len(forms)] + text)
open(f'{out}/odd', 'wb').write(forms[0] + b'{"a (1)":{"2019":[],"2020":["x_s20_qp_1.pdf"]},"b":{"2018":null,"2019":"t"},"c":[]}')
PY
cat > "$work/catalogue.dict" <<'DICT'
"_s19"
"_m20"
"_w18"
"_qp"
"_ms"
"_ci"
"_0"
"1."
"\"2019\":"
"{\"a (1)\":{"
"null"
"[]"
"\\u00e9"
DICT

"$work/fuzz_catalogue" -max_total_time="$seconds" -max_len=65536 -dict="$work/catalogue.dict" \
    -print_final_stats=1 "$work/corpus" "$work/seeds"
