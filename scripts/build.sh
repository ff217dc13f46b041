#!/usr/bin/env bash
# Bootstraps and builds into build/ (Release with debug info). Extra arguments go to cmake.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/bootstrap.sh"
werror=OFF
[[ -n "${CI:-}" ]] && werror=ON
cmake -S "$here" -B "$here/build" -G Ninja -DVANTIX_WERROR=$werror "$@" >/dev/null
cmake --build "$here/build" --parallel "$(nproc)"
