#!/usr/bin/env bash
# Writes a PNG of tevra's main window showing the booted client, as a user
# would see it. Builds nothing: runs build/host/tevra (or $TEVRA_BIN) in a
# private desktop session and waits until the client has painted.
# Usage: scripts/screenshot-app.sh OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ]; then
  echo "usage: $0 OUT.png" >&2
  exit 2
fi
out=$(realpath -m "$1")
export TEVRA_BIN=${TEVRA_BIN:-$root/build/host/tevra}
if [ ! -x "$TEVRA_BIN" ]; then
  echo "no tevra executable at $TEVRA_BIN: build it with scripts/build.sh" >&2
  exit 1
fi
PYTHONDONTWRITEBYTECODE=1 "$root/scripts/desktop-session.sh" \
  /usr/bin/python3 "$root/host/tests/integration/capture_app.py" "$out"
echo "$out"
