#!/usr/bin/env bash
# Bootstraps and builds into build/ (Release with debug info). Extra arguments go to cmake.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bootstrap=()
for arg in "$@"; do
    if [[ "$arg" == -DVANTIX_BUILD_APP=ON ]]; then bootstrap+=(--app); fi
done
"$here/scripts/bootstrap.sh" "${bootstrap[@]}"
werror=OFF
[[ -n "${CI:-}" ]] && werror=ON
launcher=()
if command -v ccache >/dev/null; then
    # Checkouts side by side share one cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$here")}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$here/build" -G Ninja -DVANTIX_WERROR=$werror "${launcher[@]}" "$@" >/dev/null
cmake --build "$here/build" --parallel "$(nproc)"
