#!/usr/bin/env bash
# Runs each libFuzzer target for a number of executions, seeded from tests/fixtures, and prints a table
# of executions and findings per target. A crash, a sanitizer report, a memory blow-up or an input that
# runs past the time limit is a finding: its input lands in build-fuzz/findings/TARGET/.
# --check (for CI) starts each target from its seeds alone, with no findings of earlier runs, and
# exits 1 when a target finds anything or stops early; a target that no longer builds fails too.
# Usage: bench/fuzz.sh [--runs N] [--timeout SECONDS] [--rss-mb MB] [--check] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs=1000000
timeout=10
rss=2048
targets=()
check=0
while (($#)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --rss-mb) rss=$2; shift 2 ;;
    --check) check=1; shift ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=(fuzz_component_file fuzz_frx fuzz_settings fuzz_declarations fuzz_line_rules)

build="$here/build-fuzz"
"$here/scripts/bootstrap.sh" --fuzz
if [[ ! -f "$build/build.ninja" ]]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTIX_FUZZ=ON -DVANTIX_BUILD_TESTS=OFF -DVANTIX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
nice cmake --build "$build" --target "${targets[@]}"

fixtures="$here/tests/fixtures"
# The seed files of a target: the fixtures of the kind of input it reads.
seeds_of() {
    case "$1" in
    fuzz_frx) find "$fixtures" "$here/examples" -name '*.frx' ;;
    fuzz_settings) find "$fixtures/settings" -type f; find "$here/share" -name '*.dat' ;;
    *) find "$fixtures" "$here/examples" -type f \( -name '*.bas' -o -name '*.cls' -o -name '*.frm' \) ;;
    esac
}

printf '%-22s %12s %9s\n' target executions findings
failed=0
for target in "${targets[@]}"; do
    seeds="$build/seeds/$target"
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    rm -rf "$seeds"
    ((check)) && rm -rf "$corpus" "$findings"
    mkdir -p "$seeds" "$corpus" "$findings"
    seeds_of "$target" | while read -r file; do cp "$file" "$seeds/$(echo "$file" | md5sum | cut -c1-12)-$(basename "$file")"; done
    log="$build/$target.log"
    status=0
    nice "$build/fuzz/$target" -runs="$runs" -rss_limit_mb="$rss" -timeout="$timeout" -max_len=65536 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [[ -n "$executions" ]] || executions=$(grep -o '#[0-9]*' "$log" | tail -1 | tr -d '#')
    found=$(find "$findings" -type f | wc -l)
    printf '%-22s %12s %9s%s\n' "$target" "${executions:-?}" "$found" "$( ((status)) && echo "  (stopped: see $log)")"
    ((status == 0 && found == 0)) || failed=1
done
if ((check && failed)); then
    echo "fuzz: a target found a problem or stopped early (inputs in $build/findings/)" >&2
    exit 1
fi
