#!/usr/bin/env bash
# Builds everything, starts the local API server with its embedded database,
# runs the desktop app against it, and stops the server when the app closes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

port=${TEVRA_SERVER_PORT:-$(node -p 'require(process.argv[1]).serverPort' "$root/config/deployment.json")}
"$root/build/server/tevra-server" --port "$port" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT

"$root/build/host/tevra" "$@"
