#!/usr/bin/env bash
# Runs clang-tidy with the project's checks over the given source files (default: every .cpp under
# src/ and cli/), using the compile commands of build/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
[[ -f "$here/build/compile_commands.json" ]] || "$here/scripts/build.sh"
cd "$here"
if (($#)); then files=("$@"); else mapfile -t files < <(git ls-files 'src/*.cpp' 'cli/*.cpp'); fi
clang-tidy -p build --quiet "${files[@]}"
