#!/usr/bin/env bash
# Start-up benchmark, run on demand (not a test): builds the bare WebKitGTK
# window it compares against, then measures it and tevra side by side in a
# private desktop session and prints a table. Bounded: 5 runs of each.
# Needs the tree built by scripts/build.sh (build/host/tevra, client/dist/);
# TEVRA_BIN points it at another tevra executable.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
readonly bench_timeout_s=300

tevra_bin=${TEVRA_BIN:-$root/build/host/tevra}
baseline_bin=$root/build/host/bench/tevra-bench-baseline
client_dist=$root/client/dist

if [ ! -x "$tevra_bin" ] || [ ! -f "$client_dist/index.html" ]; then
  echo "build tevra and the client first: scripts/build.sh" >&2
  exit 1
fi
cmake --build "$root/build" --target tevra-bench-baseline -j2 >/dev/null

PYTHONDONTWRITEBYTECODE=1 timeout "$bench_timeout_s" "$root/scripts/desktop-session.sh" \
  /usr/bin/python3 "$here/bench.py" "$tevra_bin" "$baseline_bin" "$client_dist" "$root/build/bench-logs"
