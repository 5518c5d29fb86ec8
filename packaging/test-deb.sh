#!/usr/bin/env bash
# Builds the Debian packages of tevra and tevra-server, installs them on this
# system with apt-get, checks that the installed programs run (the app in a
# private desktop session until its main window is on screen, the server until
# it answers on a free port), then removes both and checks that nothing they
# installed is left. Changes the system's packages: runs apt-get as root
# (through sudo when not root) and refuses to touch an install it did not make.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readonly packages_dir="$root/build/packages"
readonly packages=(tevra tevra-server)
readonly start_timeout_s=30

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

fail() {
  echo "test-deb: $*" >&2
  exit 1
}

installed() {
  dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed
}

for package in "${packages[@]}"; do
  installed "$package" && fail "$package is already installed on this system; remove it first"
done

"$root/scripts/build.sh"
rm -rf "$packages_dir"
(cd "$root/build" && cpack -G DEB -B "$packages_dir" >/dev/null)
rm -rf "$packages_dir/_CPack_Packages"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tevra-deb.XXXXXX")
server_pid=
remove_packages() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq "${packages[@]}" >/dev/null
}
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  for package in "${packages[@]}"; do
    if installed "$package"; then
      remove_packages || true
      break
    fi
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "== install"
# Recommends (pkexec) stay out: the check below is that removing our two
# packages leaves the system as it was.
(cd "$packages_dir" && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" \
  apt-get install -y -qq --no-install-recommends ./tevra_*.deb ./tevra-server_*.deb)
for package in "${packages[@]}"; do
  installed "$package" || fail "$package did not install"
done
dpkg-query -L "${packages[@]}" | while read -r path; do [ -d "$path" ] || echo "$path"; done >"$scratch/files"
grep -qx /usr/bin/tevra "$scratch/files" || fail "tevra installed no /usr/bin/tevra"
grep -qx /usr/bin/tevra-server "$scratch/files" || fail "tevra-server installed no /usr/bin/tevra-server"
[ "$(cat /usr/share/tevra/package-kind)" = deb ] || fail "the package-kind file does not say deb"

echo "== tevra-server answers"
/usr/bin/tevra-server --port 0 --data-dir "$scratch/server-data" >"$scratch/server.log" 2>&1 &
server_pid=$!
deadline=$((SECONDS + start_timeout_s))
until origin=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$scratch/server.log"); do
  kill -0 "$server_pid" 2>/dev/null || fail "tevra-server exited: $(cat "$scratch/server.log")"
  [ $SECONDS -lt $deadline ] || fail "tevra-server did not start within ${start_timeout_s}s"
  sleep 0.1
done
/usr/bin/python3 -c 'import sys, urllib.request
urllib.request.build_opener(urllib.request.ProxyHandler({})).open(sys.argv[1], timeout=5)' \
  "$origin/api/v1/auth/config" || fail "tevra-server does not answer at $origin"
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=

echo "== tevra shows its main window"
"$root/scripts/desktop-session.sh" bash -c '
  set -euo pipefail
  /usr/bin/tevra >"$1/app.log" 2>&1 &
  app=$!
  deadline=$((SECONDS + $2))
  until xwininfo -root -children | grep -q "\"tevra\": (\"dev.tevra.app\""; do
    if ! kill -0 "$app" 2>/dev/null; then echo "tevra exited:" >&2; cat "$1/app.log" >&2; exit 1; fi
    if [ $SECONDS -ge $deadline ]; then echo "no tevra window within $2 s" >&2; exit 1; fi
    sleep 0.2
  done
  kill "$app"
  wait "$app" 2>/dev/null || true
' check-app "$scratch" "$start_timeout_s"

echo "== remove"
remove_packages
for package in "${packages[@]}"; do
  ! installed "$package" || fail "$package is still installed"
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  [ -z "$status" ] || [ "${status:0:2}" = un ] || fail "$package left its configuration behind ($status)"
done
while read -r path; do
  [ ! -e "$path" ] || fail "$path is still there after removal"
done <"$scratch/files"
[ ! -e /usr/share/tevra ] || fail "/usr/share/tevra is still there after removal"
echo "test-deb: the packages install, run and remove cleanly"
