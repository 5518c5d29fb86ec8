#!/usr/bin/env bash
# End-to-end tests: the production bundle (client/dist) in Debian's Chromium against a real
# tevra-server (build/server/tevra-server, or the one TEVRA_SERVER_BINARY names). The test run
# serves the bundle, starts the server with a fresh data directory and its test routes, and stops
# both when it ends, whether the tests pass or not.
set -euo pipefail
cd "$(dirname "$0")/.."
exec npx vitest run --config e2e/vitest.config.ts "$@"
