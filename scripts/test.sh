#!/usr/bin/env bash
# Bootstraps, builds (the desktop editor too) and runs every test; the editor's run without a display.
# Extra arguments go to cmake.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh" -DVANTIX_BUILD_APP=ON "$@"
cd "$here/build"
ctest --output-on-failure --parallel "$(nproc)"
