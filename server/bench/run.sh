#!/usr/bin/env bash
# Benchmarks tevra-server on loopback: login latency, GET /modules throughput
# under wrk, and event delivery across 200 open streams. Starts its own
# server on a free port with a throw-away data directory and stops it at the
# end. Every phase is bounded in count and time.
#
# Usage: server/bench/run.sh [BUILD_DIR]   (default: build/ at the repository root)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
server_bin=$build/server/tevra-server
bench_bin=$build/server/tevra-server-bench
for bin in "$server_bin" "$bench_bin"; do
  [ -x "$bin" ] || { echo "missing $bin: build the tevra-server and tevra-server-bench targets" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 1; }

logins=20
wrk_duration=10s
accounts=20
streams_per_account=10
events=50

work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$server_bin" --port 0 --data-dir "$work/data" --enable-test-routes >"$work/stdout" 2>"$work/stderr" &
server_pid=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$work/stdout" 2>/dev/null && break
  sleep 0.05
done
base=$(sed -n 's/^tevra-server listening on //p' "$work/stdout")
[ -n "$base" ] || { echo "server did not start" >&2; cat "$work/stderr" >&2; exit 1; }
port=${base##*:}
api=$base/api/v1
echo "server: $base ($(nproc) cores)"

json='Content-Type: application/json'
curl -sf -m 10 -X POST "$api/auth/signup" -H "$json" \
  -d '{"email":"medida@exemplo.com","password":"senha-de-medida","name":"Medida"}' >/dev/null

echo "== login latency ($logins logins, one at a time)"
for _ in $(seq "$logins"); do
  curl -sf -m 10 -o /dev/null -w '%{time_total}\n' -X POST "$api/auth/login" -H "$json" \
    -d '{"email":"medida@exemplo.com","password":"senha-de-medida"}'
done | sort -n | awk '{ t[NR] = $1 * 1000 } END {
  printf "median %.1f ms  min %.1f ms  max %.1f ms\n", (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2), t[1], t[NR] }'

echo "== GET /modules under wrk (-t2 -c32 -d$wrk_duration)"
token=$(curl -sf -m 10 -X POST "$api/auth/login" -H "$json" \
  -d '{"email":"medida@exemplo.com","password":"senha-de-medida"}' | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
TEVRA_BENCH_TOKEN=$token timeout 60 wrk --latency -t2 -c32 -d"$wrk_duration" \
  -s "$root/server/bench/modules.lua" "$api/modules" | grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'

echo "== event delivery ($accounts accounts x $streams_per_account streams, $events events to one account)"
timeout 120 "$bench_bin" "$port" "$accounts" "$streams_per_account" "$events"
