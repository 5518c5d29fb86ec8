#!/usr/bin/env bash
# End-to-end tests: the production bundle (client/dist) in Debian's Chromium against a real
# tevra-server (build/server/tevra-server). The test run serves the bundle, starts the server
# with a fresh data directory and stops both when it ends, whether the tests pass or not.
set -euo pipefail
cd "$(dirname "$0")/.."
exec npx vitest run --config e2e/vitest.config.ts "$@"
