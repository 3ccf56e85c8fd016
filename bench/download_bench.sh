#!/usr/bin/env bash
# Download benchmark: the application's download runner (build/bench/quorvane-fetch)
# against aria2c and curl, all fetching the same archive tree from a local
# nginx over TLS. Runs alternate between the tools; the table shows medians.
# The last case fetches 10,000 small papers from a server that closes every
# connection, for the runner's memory growth over many TLS connections (goal:
# under 16 MB).
#
#   bench/download_bench.sh [BUILD_DIR] [ROUNDS]
#
# BASE_FETCH=/path/to/quorvane-fetch adds that build as the tools "runner-base"
# and "runner-base-glib", to weigh a change side by side; TOOLS="runner
# runner-base" limits the tools.
# Needs nginx-light, aria2, curl, openssl and GNU time (all Debian packages).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/download_common.sh
source "$root/bench/download_common.sh"
build=${1:-$root/build}
rounds=${2:-5}
fetch=$build/bench/quorvane-fetch
[[ -x $fetch ]] || { echo "missing $fetch: build the quorvane-fetch target first" >&2; exit 1; }
require nginx aria2c curl openssl /usr/bin/time

make_work quorvane-bench

# --- archive --------------------------------------------------------------
start_archive_server 300
small_list=$paper_list
mkdir -p "$www/Cambridge IGCSE/Physics (0625)/2023"
write_paper "$www/Cambridge IGCSE/Physics (0625)/2023/0625_big.pdf" $((200 * 1048576))
big_list=$work/big.paths
echo "IGCSE/Physics (0625)/2023/0625_big.pdf" >"$big_list"
closing_list=$work/closing.paths
for i in $(seq -w 0 9999); do echo "IGCSE/Physics (0625)/2023/0625_c_$i.pdf"; done >"$closing_list"
empty_list=$work/empty.paths
: >"$empty_list"

# --- the three clients --------------------------------------------------------
# aria2c input file and curl config from a list of paper paths, with the
# addresses percent-encoded as the runner sends them.
make_lists() {
    local paths=$1 out=$2 root=${3:-$base}
    /usr/bin/python3 - "$paths" "$out" "$root" <<'PY'
import sys, urllib.parse
paths, out, base = sys.argv[1:4]
with open(paths) as src, open(paths + ".aria2", "w") as aria2, open(paths + ".curl", "w") as curl:
    for line in src:
        line = line.strip()
        if not line:
            continue
        rest, name = line.split("/", 1)[1], line.rsplit("/", 1)[1]
        url = base + "Cambridge%20IGCSE/" + urllib.parse.quote(rest, safe="/()&")
        aria2.write(f"{url}\n  out={name}\n")
        curl.write(f'url = "{url}"\noutput = "{out}/{name}"\n')
PY
}

out=$work/out
make_lists "$small_list" "$out"
make_lists "$big_list" "$out"
make_lists "$closing_list" "$out" "$closing_base"

# run TOOL LIST N [ROOT] → "wall cpu maxrss_kb"
run() {
    local tool=$1 list=$2 n=$3 root=${4:-$base}
    rm -rf "$out"; mkdir -p "$out"
    sync
    local stats=$work/time.txt
    case $tool in
        runner | runner-glib | runner-base | runner-base-glib)
            # The driver runs Qt's own event loop unless QT_NO_GLIB is set;
            # set but empty, it keeps the GLib loop the desktop application uses.
            local loop=() exe=$fetch
            [[ $tool == *-glib ]] && loop=(env QT_NO_GLIB=)
            [[ $tool == runner-base* ]] && exe=$BASE_FETCH
            /usr/bin/time -o "$stats" -f '%e %U %S %M' \
                "${loop[@]}" "$exe" --base "$root" --folder "$out" --simultaneous "$n" --ca "$ca" \
                <"$list" >"$work/runner.out"
            if grep -qv $'\tdone$' "$work/runner.out"; then echo "$tool: failures" >&2; grep -v $'\tdone$' "$work/runner.out" | head >&2; fi
            ;;
        aria2c)
            /usr/bin/time -o "$stats" -f '%e %U %S %M' \
                aria2c -q -j "$n" -x 1 -s 1 --ca-certificate="$ca" --file-allocation=none \
                --allow-overwrite=true --auto-file-renaming=false -d "$out" -i "$list.aria2"
            ;;
        curl)
            /usr/bin/time -o "$stats" -f '%e %U %S %M' \
                curl -s -S --no-progress-meter --fail --parallel --parallel-max "$n" --cacert "$ca" -K "$list.curl"
            ;;
    esac
    local expected; expected=$(grep -c . "$list" || true)
    local got; got=$(find "$out" -type f | wc -l)
    [[ $got == "$expected" ]] || echo "$tool: $got of $expected files" >&2
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$stats"
}

tools=(runner runner-glib aria2c curl)
[[ -n ${BASE_FETCH:-} ]] && tools+=(runner-base runner-base-glib)
[[ -n ${TOOLS:-} ]] && read -r -a tools <<<"$TOOLS"
# aria2c and the GLib loop tell nothing about memory over many connections.
closing_tools=()
for tool in "${tools[@]}"; do
    [[ $tool == aria2c || $tool == *-glib ]] || closing_tools+=("$tool")
done
closing_label="10,000 x 4 KB, new connection each, N=6"
cases=("300 x 1 MB, N=3|$small_list|3" "300 x 1 MB, N=6|$small_list|6" "1 x 200 MB|$big_list|3"
       "$closing_label|$closing_list|6|$closing_base")
for round in $(seq "$rounds"); do
    for c in "${cases[@]}"; do
        IFS='|' read -r label list n root <<<"$c"
        case_tools=("${tools[@]}")
        [[ $label == "$closing_label" ]] && case_tools=("${closing_tools[@]}")
        # Rotate the order each round so no tool always runs first.
        for k in "${!case_tools[@]}"; do
            tool=${case_tools[$(((k + round) % ${#case_tools[@]}))]}
            record "$label|$tool" wall cpu mem < <(run "$tool" "$list" "$n" "$root")
        done
    done
done
# Each runner's resident size when it downloads nothing, for the growth column.
declare -A idle
for tool in runner runner-base; do
    [[ $tool == runner-base && -z ${BASE_FETCH:-} ]] && continue
    idle[$tool]=$( { for _ in 1 2 3; do run "$tool" "$empty_list" 1; done; } | awk '{ print $3 }' | median)
done
idle[runner-glib]=${idle[runner]}
[[ -n ${idle[runner-base]:-} ]] && idle[runner-base-glib]=${idle[runner-base]}

printf '\n%d rounds, medians. CPU = user + system seconds; memory = peak resident size.\n\n' "$rounds"
printf '| case | tool | wall s | CPU s | peak MB | growth MB |\n|---|---|---:|---:|---:|---:|\n'
for c in "${cases[@]}"; do
    IFS='|' read -r label _ _ _ <<<"$c"
    case_tools=("${tools[@]}")
    [[ $label == "$closing_label" ]] && case_tools=("${closing_tools[@]}")
    for tool in "${case_tools[@]}"; do
        w=$(median_of "$label|$tool" wall)
        u=$(median_of "$label|$tool" cpu)
        m=$(median_of "$label|$tool" mem)
        growth=-
        [[ -n ${idle[$tool]:-} ]] && growth=$(awk -v m="$m" -v i="${idle[$tool]}" 'BEGIN { printf "%.1f", (m - i) / 1024 }')
        printf '| %s | %s | %.2f | %.2f | %.1f | %s |\n' "$label" "$tool" "$w" "$u" "$(awk -v m="$m" 'BEGIN { print m / 1024 }')" "$growth"
    done
done
printf '\nRunner idle (no papers): %.1f MB peak.\n' "$(awk -v i="${idle[runner]}" 'BEGIN { print i / 1024 }')"
closing_growth=$(awk -v m="$(median_of "$closing_label|runner" mem)" -v i="${idle[runner]}" 'BEGIN { printf "%.1f", (m - i) / 1024 }')
if awk -v g="$closing_growth" 'BEGIN { exit !(g < 16) }'; then
    printf 'Memory over 10,000 connections: %s MB growth, under the 16 MB goal.\n' "$closing_growth"
else
    printf 'Memory over 10,000 connections: %s MB growth, OVER the 16 MB goal.\n' "$closing_growth"
fi
