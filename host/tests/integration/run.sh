#!/usr/bin/env bash
# Integration tests of the real tevra executable (build/host/tevra, or
# $TEVRA_BIN), driven through WebKitWebDriver. They need the private desktop
# session of scripts/desktop-session.sh:
#   scripts/desktop-session.sh host/tests/integration/run.sh [MODULE[.CLASS[.TEST]] ...]
# With no arguments every test_*.py runs. Driver and app logs (the page
# console included) go to build/host-integration/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
readonly suite_timeout_s=900

export TEVRA_BIN=${TEVRA_BIN:-$root/build/host/tevra}
export TEVRA_TEST_LOG_DIR=$root/build/host-integration

if [ -z "${DISPLAY:-}" ] || [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${TEVRA_TEST_KEYRING_PASSWORD:-}" ]; then
  echo "run.sh needs a private desktop session: scripts/desktop-session.sh $0" >&2
  exit 2
fi
if [ ! -x "$TEVRA_BIN" ]; then
  echo "no tevra executable at $TEVRA_BIN: build it with scripts/build.sh" >&2
  exit 1
fi

rm -rf "$TEVRA_TEST_LOG_DIR"
cd "$here"
if [ $# -gt 0 ]; then
  tests=(-v "$@")
else
  tests=(discover -v --start-directory "$here" --pattern 'test_*.py')
fi
if ! PYTHONDONTWRITEBYTECODE=1 timeout "$suite_timeout_s" /usr/bin/python3 -m unittest "${tests[@]}"; then
  echo "Driver and app logs: $TEVRA_TEST_LOG_DIR" >&2
  exit 1
fi
