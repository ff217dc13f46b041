#!/usr/bin/env bash
# Bootstraps, builds, and runs the main job on the bundled example project.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
"$here/build/cli/vantix" info "$here/examples/VantixSample"
