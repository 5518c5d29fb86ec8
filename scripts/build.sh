#!/usr/bin/env bash
# Builds the client bundle, then the host (which embeds the bundle) and the
# local server. Incremental: Vite rebuilds the bundle, CMake only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_type=${TEVRA_BUILD_TYPE:-RelWithDebInfo}

(cd "$root/client" && npm run --silent build)

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  ${TEVRA_API_ORIGIN:+-DTEVRA_API_ORIGIN="$TEVRA_API_ORIGIN"} >/dev/null
cmake --build "$root/build" -j"$(nproc)"
