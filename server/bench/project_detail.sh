#!/usr/bin/env bash
# Benchmarks GET /projects/{id} for a project of 500 tasks and 10,000 focus
# entries (with 20 goals) under wrk, with the headers the app's web view
# sends. Starts its own server on a free port with a throw-away data
# directory and stops it at the end.
#
# Usage: server/bench/project_detail.sh [BUILD_DIR]   (default: build/ at the repository root)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
server_bin=$build/server/tevra-server
[ -x "$server_bin" ] || { echo "missing $server_bin: build the tevra-server target" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 1; }

tasks=500
entries=10000
goals=20
wrk_duration=10s

work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$server_bin" --port 0 --data-dir "$work/data" >"$work/stdout" 2>"$work/stderr" &
server_pid=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$work/stdout" 2>/dev/null && break
  sleep 0.05
done
base=$(sed -n 's/^tevra-server listening on //p' "$work/stdout")
[ -n "$base" ] || { echo "server did not start" >&2; cat "$work/stderr" >&2; exit 1; }
api=$base/api/v1
echo "server: $base ($(nproc) cores)"

json='Content-Type: application/json'
token=$(curl -sf -m 10 -X POST "$api/auth/signup" -H "$json" \
  -d '{"email":"projeto@exemplo.com","password":"senha-de-medida","name":"Medida"}' |
  sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
project_id=$(curl -sf -m 10 -X POST "$api/projects" -H "$json" -H "Authorization: Bearer $token" \
  -H 'Origin: tevra://localhost' -d '{"name":"Projeto de medida"}' | sed -n 's/.*"id":"\([^"]*\)".*/\1/p')
[ -n "$project_id" ] || { echo "project not created" >&2; exit 1; }

# Creating cards through the API costs energy, so the tasks, their cards and
# the entries are written straight into the database.
db=$work/data/tevra-server.db
user_id=$(sqlite3 "$db" "SELECT id FROM users WHERE email = 'projeto@exemplo.com'")
sqlite3 "$db" <<SQL
.timeout 5000
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $tasks)
INSERT INTO cards (id, user_id, title, list, position, difficulty, description, minutes,
                   created_at, updated_at)
  SELECT 'medida-' || i, '$user_id', 'Tarefa de medida ' || i,
         CASE i % 3 WHEN 0 THEN 'To Do' WHEN 1 THEN 'Doing' ELSE 'Done' END, i, 3,
         'Descrição da tarefa ' || i, 20, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z'
  FROM n;
UPDATE cards SET archived_at = '2026-02-01T00:00:00.000Z' WHERE id LIKE 'medida-%' AND position % 50 = 0;
INSERT INTO project_tasks (card_id, project_id, title, provider, linked_at)
  SELECT id, '$project_id', title, 'linked', created_at FROM cards WHERE id LIKE 'medida-%';
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $entries)
INSERT INTO project_entries (project_id, card_id, minutes, source, session_id, created_at)
  SELECT '$project_id', 'medida-' || (1 + i % $tasks), 1 + i % 45, 'focus', 'sessao-' || i,
         '2026-03-01T00:00:00.000Z'
  FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $goals)
INSERT INTO project_goals (id, project_id, title, target_minutes, reward_exp, status, created_at)
  SELECT 'meta-' || i, '$project_id', 'Meta ' || i, i * 20000, 50, 'ACTIVE', '2026-01-01T00:00:00.000Z'
  FROM n;
UPDATE projects SET total_minutes = (SELECT SUM(minutes) FROM project_entries WHERE project_id = '$project_id')
  WHERE id = '$project_id';
COMMIT;
SQL

echo "== GET /projects/{id}: $tasks tasks, $entries entries, $goals goals"
curl -sf -m 10 -o /dev/null -w 'one read: %{size_download} bytes in %{time_total} s\n' \
  -H "Authorization: Bearer $token" "$api/projects/$project_id"
echo "-- one connection (-t1 -c1 -d$wrk_duration)"
TEVRA_BENCH_TOKEN=$token timeout 60 wrk --latency -t1 -c1 -d"$wrk_duration" \
  -s "$root/server/bench/bearer_get.lua" "$api/projects/$project_id" | grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'
echo "-- under load (-t2 -c16 -d$wrk_duration)"
TEVRA_BENCH_TOKEN=$token timeout 60 wrk --latency -t2 -c16 -d"$wrk_duration" \
  -s "$root/server/bench/bearer_get.lua" "$api/projects/$project_id" | grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'
