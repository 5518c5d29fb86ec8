#!/usr/bin/env bash
# Installs what building and testing tevra needs, and only what is missing:
# Debian packages through apt-get (with sudo when not root) and the client's
# npm packages from the committed lock file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build_packages=(
  build-essential cmake ninja-build pkg-config git
  libwebkit2gtk-4.1-dev libgtk-3-dev libsecret-1-dev libsodium-dev libbrotli-dev
  nlohmann-json3-dev libsoup-3.0-dev libcpp-httplib-dev libsqlite3-dev libpoppler-cpp-dev
  nodejs npm
  espeak-ng libopusenc-dev libogg-dev
)
test_packages=(
  libgtest-dev libgmock-dev
  xvfb xauth dbus-x11 gnome-keyring libnotify-bin python3-dbusmock
  webkit2gtk-driver chromium imagemagick wrk minisign openssl x11-utils xdotool
)

packages=("${build_packages[@]}")
if [ "${1:-}" = "--with-tests" ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  # node and npm may come from outside Debian (a newer Node.js); take them as present.
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes do Debian: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 20 ]; then
  echo "tevra precisa do Node.js 20 ou mais novo (encontrado: $(node --version))." >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
cd "$root/client"
stamp=node_modules/.package-lock.json
if [ ! -f "$stamp" ] || [ package-lock.json -nt "$stamp" ]; then
  npm ci --no-audit --no-fund
fi
