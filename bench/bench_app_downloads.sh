#!/usr/bin/env bash
# CPU cost of the whole application downloading with the downloads page shown,
# against the headless download engine (quorvane-fetch) doing the same job:
# 300 papers of 1 MB from a local nginx over TLS. The application runs in one
# Xvfb server started here (its CPU is the X server's, not counted); both are
# measured with GNU time, runs alternate, the table shows medians.
#
#   bench/bench_app_downloads.sh [BUILD_DIR] [ROUNDS] [SIMULTANEOUS...]
#
# Needs nginx-light, xvfb, curl, openssl and GNU time (Debian packages).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/download_common.sh
source "$root/bench/download_common.sh"
build=${1:-$root/build}
rounds=${2:-3}
chains=(3 6)
(($# > 2)) && chains=("${@:3}")
fetch=$build/bench/quorvane-fetch
appdriver=$build/bench/bench_app_downloads
for exe in "$fetch" "$appdriver"; do
    [[ -x $exe ]] || { echo "missing $exe: build the quorvane-fetch and bench_app_downloads targets" >&2; exit 1; }
done
require nginx Xvfb curl openssl /usr/bin/time

make_work quorvane-appbench

# The same archive tree as the download benchmark: 300 papers of 1 MB.
start_archive_server 300
list=$paper_list

display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
background_pids+=("$!")
sleep 1

out=$work/out
# run TOOL N [OPTIONS] → "wall cpu phase" (user + system seconds of that
# process alone, and of its download phase: the whole run for the engine)
run() {
    local tool=$1 n=$2 stats=$work/time.txt
    shift 2
    rm -rf "$out"; mkdir -p "$out"
    sync
    case $tool in
        engine)
            /usr/bin/time -o "$stats" -f '%e %U %S' \
                "$fetch" --base "$base" --folder "$out" --simultaneous "$n" --ca "$ca" \
                <"$list" >"$work/result.txt"
            ;;
        app*)
            DISPLAY=$display QT_QPA_PLATFORM=xcb QT_QUICK_CONTROLS_STYLE=Basic \
                QUORVANE_ARCHIVE_BASE_URL=$base QUORVANE_EXTRA_CA=$ca XDG_CONFIG_HOME=$work/config \
                /usr/bin/time -o "$stats" -f '%e %U %S' \
                "$appdriver" --folder "$out" --simultaneous "$n" "$@" <"$list" >"$work/result.txt" 2>"$work/app.err"
            grep '^start-up cpu' "$work/app.err" >>"$work/app.log" || true
            ;;
    esac
    if grep -qv $'\tdone$' "$work/result.txt"; then
        echo "$tool: failures" >&2
        grep -v $'\tdone$' "$work/result.txt" | head -3 >&2
    fi
    local got; got=$(find "$out" -type f | wc -l)
    [[ $got == 300 ]] || echo "$tool: $got of 300 files" >&2
    local phase=
    [[ $tool == app* ]] && phase=$(sed -n 's/.*download cpu \([0-9.]*\) s.*/\1/p' "$work/app.err")
    awk -v p="$phase" '{ printf "%s %.2f %s\n", $1, $2 + $3, (p == "" ? $2 + $3 : p) }' "$stats"
}

# app: the page as it ships; app-hover: the pointer resting on the moving
# rows; app-hidden: the settings page shown instead (what the page costs).
variants=(engine app app-hover app-hidden)
options() {
    case $1 in
        app-hover) echo --hover ;;
        app-hidden) echo --page 4 ;;
    esac
}
for round in $(seq "$rounds"); do
    for n in "${chains[@]}"; do
        for k in "${!variants[@]}"; do
            # Rotate the order each round so no variant always runs first.
            tool=${variants[$(((k + round) % ${#variants[@]}))]}
            # shellcheck disable=SC2046
            record "$n|$tool" wall cpu phase < <(run "$tool" "$n" $(options "$tool"))
        done
    done
done

printf '\n%d rounds, medians; load average %s.\n' "$rounds" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'CPU = user + system seconds of the process; download CPU = from queueing the papers\n'
printf 'to the last chain ending (the start-up of the application, about a second, left out).\n\n'
printf '| case | process | wall s | CPU s | download CPU s | download CPU / engine CPU |\n|---|---|---:|---:|---:|---:|\n'
for n in "${chains[@]}"; do
    ecpu=$(median_of "$n|engine" cpu)
    for tool in "${variants[@]}"; do
        w=$(median_of "$n|$tool" wall)
        u=$(median_of "$n|$tool" cpu)
        p=$(median_of "$n|$tool" phase)
        ratio=$(awk -v a="$p" -v e="$ecpu" 'BEGIN { printf "%.2f", a / e }')
        printf '| 300 x 1 MB, N=%s | %s | %.2f | %.2f | %.2f | %s |\n' "$n" "$tool" "$w" "$u" "$p" "$ratio"
    done
done
printf '\nApplication runs, in order:\n'
sed 's/^/  /' "$work/app.log"
