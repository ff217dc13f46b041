#!/usr/bin/env bash
# Bootstraps, builds, and runs the main job on the bundled example project: its statistics and
# its source code review (which lists the unused items planted in it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
vantix="$here/build/cli/vantix"
example="$here/examples/Invoicing"
"$vantix" stats "$example"
echo
# The review exits with 1 when it finds something, which it does here by design.
status=0
"$vantix" review "$example" || status=$?
[[ $status -le 1 ]] || exit "$status"
