#!/usr/bin/env bash
# Benchmarks tevra-server on loopback: login latency, GET /modules and
# GET /board (1,000 cards) under wrk with the headers the app's web view
# sends, event delivery across 200 open streams, and the attack fixtures
# (attack_figures.py). Starts its own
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
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 1; }

logins=20
wrk_duration=10s
accounts=20
streams_per_account=10
events=50
board_cards=1000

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
  -s "$root/server/bench/bearer_get.lua" "$api/modules" | grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'

echo "== GET /board with $board_cards cards under wrk (-t2 -c32 -d$wrk_duration)"
# Creating cards through the API costs energy, so the board is written
# straight into the database: cards spread over the three lists, a third of
# them with a label, a few with a deadline.
user_id=$(sqlite3 "$work/data/tevra-server.db" "SELECT id FROM users WHERE email = 'medida@exemplo.com'")
sqlite3 "$work/data/tevra-server.db" <<SQL
.timeout 5000
BEGIN;
INSERT INTO board_labels (id, user_id, name, created_at)
  VALUES ('medida-rotulo', '$user_id', 'medida', '2026-01-01T00:00:00.000Z');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $board_cards)
INSERT INTO cards (id, user_id, title, list, position, difficulty, description, due, minutes,
                   created_at, updated_at)
  SELECT 'medida-' || i, '$user_id', 'Tarefa de medida ' || i,
         CASE i % 3 WHEN 0 THEN 'To Do' WHEN 1 THEN 'Doing' ELSE 'Done' END, i,
         CASE i % 7 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 5 WHEN 4 THEN 8
                    WHEN 5 THEN 13 ELSE 21 END,
         'Descrição da tarefa ' || i, CASE WHEN i % 5 = 0 THEN '2027-01-01T02:59:00.000Z' END,
         i % 60, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z'
  FROM n;
INSERT INTO card_labels (card_id, label_id)
  SELECT id, 'medida-rotulo' FROM cards WHERE user_id = '$user_id' AND position % 3 = 0;
COMMIT;
SQL
curl -sf -m 10 -o /dev/null -w 'one read: %{size_download} bytes in %{time_total} s\n' \
  -H "Authorization: Bearer $token" -H 'Accept-Encoding: gzip, deflate, br' "$api/board"
TEVRA_BENCH_TOKEN=$token timeout 60 wrk --latency -t2 -c32 -d"$wrk_duration" \
  -s "$root/server/bench/bearer_get.lua" "$api/board" | grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'

echo "== event delivery ($accounts accounts x $streams_per_account streams, $events events to one account)"
timeout 120 "$bench_bin" "$port" "$accounts" "$streams_per_account" "$events"

echo "== attack fixtures (resident memory, and the 1,000-card account's GET /board meanwhile)"
attacker=$(curl -sf -m 10 -X POST "$api/auth/signup" -H "$json" \
  -d '{"email":"ataque@exemplo.com","password":"senha-de-ataque","name":"Ataque"}' |
  sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
timeout 300 /usr/bin/python3 "$root/server/bench/attack_figures.py" "$server_pid" "$port" "$attacker" "$token"
