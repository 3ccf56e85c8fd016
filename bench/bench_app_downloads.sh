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
build=${1:-$root/build}
rounds=${2:-3}
chains=(3 6)
(($# > 2)) && chains=("${@:3}")
fetch=$build/bench/quorvane-fetch
appdriver=$build/bench/bench_app_downloads
for exe in "$fetch" "$appdriver"; do
    [[ -x $exe ]] || { echo "missing $exe: build the quorvane-fetch and bench_app_downloads targets" >&2; exit 1; }
done
for tool in nginx Xvfb curl openssl /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quorvane-appbench.XXXXXX)
nginx_pid=
xvfb_pid=
cleanup() {
    [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

(
    cd "$work"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
        -keyout ca.key -out ca.crt -subj "/CN=Quorvane Bench Authority" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -keyout server.key -out server.csr -subj "/CN=127.0.0.1" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1\n' >server.ext
    openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
        -out server.crt -extfile server.ext 2>/dev/null
)

# The same archive tree as the download benchmark: 300 papers of 1 MB.
www=$work/www
subjects=("Biology (0610)" "Chemistry (0620)" "Physics (0625)")
list=$work/papers.paths
: >"$list"
for i in $(seq 0 299); do
    subject=${subjects[$((i % 3))]}
    year=$((2010 + i % 10))
    code=${subject##*(}; code=${code%)}
    name=$(printf '%s_s%02d_qp_%03d.pdf' "$code" $((year % 100)) "$i")
    mkdir -p "$www/Cambridge IGCSE/$subject/$year"
    head -c 1048576 /dev/urandom >"$www/Cambridge IGCSE/$subject/$year/$name"
    echo "IGCSE/$subject/$year/$name" >>"$list"
done

port=$((20000 + RANDOM % 20000))
mkdir -p "$work/nginx/logs" "$work/nginx/tmp"
user_line=
[[ $(id -u) == 0 ]] && user_line="user root;"
cat >"$work/nginx/nginx.conf" <<CONF
$user_line
worker_processes 4;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
daemon off;
events { worker_connections 1024; }
http {
    access_log off;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 10000;
    client_body_temp_path $work/nginx/tmp/body;
    proxy_temp_path $work/nginx/tmp/proxy;
    fastcgi_temp_path $work/nginx/tmp/fastcgi;
    uwsgi_temp_path $work/nginx/tmp/uwsgi;
    scgi_temp_path $work/nginx/tmp/scgi;
    types { application/pdf pdf; }
    server {
        listen 127.0.0.1:$port ssl http2;
        ssl_certificate $work/server.crt;
        ssl_certificate_key $work/server.key;
        ssl_protocols TLSv1.2 TLSv1.3;
        root $www;
    }
}
CONF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
nginx_pid=$!
base=https://127.0.0.1:$port/
for _ in $(seq 50); do
    curl -s --cacert "$work/ca.crt" -o /dev/null "$base" && break || sleep 0.1
done

display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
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
                "$fetch" --base "$base" --folder "$out" --simultaneous "$n" --ca "$work/ca.crt" \
                <"$list" >"$work/result.txt"
            ;;
        app*)
            DISPLAY=$display QT_QPA_PLATFORM=xcb QT_QUICK_CONTROLS_STYLE=Basic \
                QUORVANE_ARCHIVE_BASE_URL=$base QUORVANE_EXTRA_CA=$work/ca.crt XDG_CONFIG_HOME=$work/config \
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

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# app: the page as it ships; app-hover: the pointer resting on the moving
# rows; app-hidden: the settings page shown instead (what the page costs).
variants=(engine app app-hover app-hidden)
options() {
    case $1 in
        app-hover) echo --hover ;;
        app-hidden) echo --page 4 ;;
    esac
}
declare -A walls cpus phases
for round in $(seq "$rounds"); do
    for n in "${chains[@]}"; do
        for k in "${!variants[@]}"; do
            # Rotate the order each round so no variant always runs first.
            tool=${variants[$(((k + round) % ${#variants[@]}))]}
            # shellcheck disable=SC2046
            read -r wall cpu phase < <(run "$tool" "$n" $(options "$tool"))
            walls["$n|$tool"]+="$wall "
            cpus["$n|$tool"]+="$cpu "
            phases["$n|$tool"]+="$phase "
        done
    done
done

printf '\n%d rounds, medians; load average %s.\n' "$rounds" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'CPU = user + system seconds of the process; download CPU = from queueing the papers\n'
printf 'to the last chain ending (the start-up of the application, about a second, left out).\n\n'
printf '| case | process | wall s | CPU s | download CPU s | download CPU / engine CPU |\n|---|---|---:|---:|---:|---:|\n'
for n in "${chains[@]}"; do
    ecpu=$(tr ' ' '\n' <<<"${cpus["$n|engine"]}" | grep . | median)
    for tool in "${variants[@]}"; do
        w=$(tr ' ' '\n' <<<"${walls["$n|$tool"]}" | grep . | median)
        u=$(tr ' ' '\n' <<<"${cpus["$n|$tool"]}" | grep . | median)
        p=$(tr ' ' '\n' <<<"${phases["$n|$tool"]}" | grep . | median)
        ratio=$(awk -v a="$p" -v e="$ecpu" 'BEGIN { printf "%.2f", a / e }')
        printf '| 300 x 1 MB, N=%s | %s | %.2f | %.2f | %.2f | %s |\n' "$n" "$tool" "$w" "$u" "$p" "$ratio"
    done
done
printf '\nApplication runs, in order:\n'
sed 's/^/  /' "$work/app.log"
