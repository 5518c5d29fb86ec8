#!/usr/bin/env bash
# Measurements of the client in Debian's Chromium against a real tevra-server: the production
# bundle (run `npm run build` first) and build/server/tevra-server, as the end-to-end tests use.
set -euo pipefail
cd "$(dirname "$0")/.."
exec npx vitest run --config bench/vitest.config.ts "$@"
