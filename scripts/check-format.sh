#!/usr/bin/env bash
# Fails when a C++ file of the checkout departs from .clang-format; prints the files to reformat
# with `clang-format -i`.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
format="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(find src cli tests bench fuzz app -name '*.cpp' -o -name '*.h' 2>/dev/null | grep -v '^tests/fixtures/' | sort)
if ! "$format" --dry-run -Werror "${files[@]}" 2>"${TMPDIR:-/tmp}/check-format.$$"; then
    echo "check-format: run clang-format -i on these files:" >&2
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' "${TMPDIR:-/tmp}/check-format.$$" | cut -d: -f1 | sort -u >&2
    rm -f "${TMPDIR:-/tmp}/check-format.$$"
    exit 1
fi
rm -f "${TMPDIR:-/tmp}/check-format.$$"
