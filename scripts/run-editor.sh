#!/usr/bin/env bash
# Builds the desktop editor (installing Qt 6 and QScintilla when missing) and opens the example
# project in it. Extra arguments go to the editor, e.g. --open ModMain.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/bootstrap.sh" --app
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$here")}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$here/build" -G Ninja -DVANTIX_BUILD_APP=ON "${launcher[@]}" >/dev/null
cmake --build "$here/build" --target vantix_editor
exec "$here/build/app/vantix-editor" "$@" "$here/examples/Invoicing"
