#!/usr/bin/env bash
# Runs every test of tevra: client unit tests, host and server tests (CTest),
# then the tests that need a desktop session (the real host under Xvfb with a
# private D-Bus bus and Secret Service) and the browser end-to-end tests
# against a running tevra-server. Installs and starts whatever they need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" --with-tests
TEVRA_BUILD_TYPE=${TEVRA_BUILD_TYPE:-RelWithDebInfo} "$root/scripts/build.sh"

echo "== client: type check and unit tests"
(cd "$root/client" && npm run --silent typecheck && npx vitest run)

echo "== host and server: ctest"
ctest --test-dir "$root/build" --output-on-failure -j2

echo "== host: the real app in a private desktop session"
"$root/scripts/desktop-session.sh" "$root/host/tests/integration/run.sh"

echo "== client: end to end in Chromium against tevra-server"
"$root/client/e2e/run.sh"

echo "== packaging: the Debian packages install, run and remove cleanly"
"$root/packaging/test-deb.sh"
