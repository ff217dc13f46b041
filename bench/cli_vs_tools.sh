#!/usr/bin/env bash
# Whole command-line runs of vantix against the tools its speed goals name, on two corpora: the
# generated one-million-line corpus (one project) and tests/fixtures/real/ copied side by side until
# it holds about a million lines (each copy of each folder a project, taken with --recursive). Each
# corpus is measured on disk and on tmpfs.
#
# Every row runs its two commands in turns (A, B, A, B ...), RUNS times each, and prints the median
# time of each and the median of the run-by-run ratios A/B, which a loaded machine disturbs far less
# than either time. Commands that save run on a fresh copy of the corpus, made and flushed to disk
# before each run, untimed; their baseline is `cp -r` of the same folder then `sync -f`, the least
# any durable save has to pay. The load average is printed before and after each corpus.
#
# Usage: bench/cli_vs_tools.sh [BUILD_DIR] [RUNS] [BASELINE_BUILD_DIR]
#   RUNS: pairs per row (default 5). BASELINE_BUILD_DIR: another build (an earlier commit's), whose
#   review is timed against this one's.
#   Environment: DISK_DIR (default /var/tmp) and TMPFS_DIR (default /dev/shm) say where the corpora
#   go; PLACES (default "disk tmpfs") and CORPORA (default "generated real") narrow the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$here/build}")"
runs="${2:-5}"
baseline="${3:-}"
vantix="$build/cli/vantix"
for tool in cloc rg /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "cli_vs_tools: $tool is missing (apt-get install cloc ripgrep time)" >&2; exit 2; }
done
[[ -x "$vantix" ]] || { echo "cli_vs_tools: $vantix is missing (build with -DVANTIX_BUILD_BENCH=ON)" >&2; exit 2; }

settings_dir="$(mktemp -d)"
cp "$here/share/Vantix3VBAToDeploy.dat" "$settings_dir/settings.ini"
export XDG_CONFIG_HOME="$settings_dir/config"
work=""
trap 'rm -rf "$settings_dir" "$work"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# One timed run of the command in the array named by $1 with @DIR@ replaced by $2: prints seconds
# (from the clock, to the millisecond) and peak KB. A vantix exit code of 1 (findings) is a result.
timed() {
    local -n command_line=$1
    local args=("${command_line[@]//@DIR@/$2}")
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/time" "${args[@]}" >/dev/null 2>"$work/err" || {
        local code=$?
        [[ $code -le 1 ]] || { echo "cli_vs_tools: failed (exit $code): ${args[*]}" >&2; cat "$work/err" >&2; exit 2; }
    }
    t1=$(date +%s%N)
    echo "$(awk "BEGIN {printf \"%.4f\", ($t1 - $t0) / 1e9}") $(tail -n 1 "$work/time")"
}

# Makes the folder a command runs on: the corpus itself ("-"), or a fresh, flushed copy of the
# folder given, or (for the copy baseline, "clear") nothing at $work/copy.
prepare() {
    rm -rf "$work/copy"
    case "$1" in
    -) echo "$corpus" ;;
    clear) sync -f "$work"; echo "$work/copy" ;;
    *) cp -r "$1" "$work/copy"; sync -f "$work/copy"; echo "$work/copy" ;;
    esac
}

# pair LABEL GOAL A_ARRAY A_FOLDER B_ARRAY B_FOLDER: RUNS runs of each in turns; prints the row and
# keeps A's median peak memory in $last_kb. GOAL is "<= N" or ">= N" for the median ratio A/B.
pair() {
    local label="$1" goal="$2" a="$3" a_from="$4" b="$5" b_from="$6"
    local a_times=() b_times=() ratios=() a_kb=()
    for ((run = 0; run < runs; run++)); do
        local s kb s_b
        read -r s kb < <(timed "$a" "$(prepare "$a_from")")
        read -r s_b _ < <(timed "$b" "$(prepare "$b_from")")
        [[ -n "$s" && -n "$s_b" ]] || { echo "cli_vs_tools: a run of \"$label\" failed" >&2; exit 2; }
        a_times+=("$s") b_times+=("$s_b") a_kb+=("$kb")
        ratios+=("$(awk "BEGIN {printf \"%.4f\", $s / ($s_b > 0 ? $s_b : 0.0001)}")")
    done
    local ma mb mr verdict
    ma=$(printf '%s\n' "${a_times[@]}" | median)
    mb=$(printf '%s\n' "${b_times[@]}" | median)
    mr=$(printf '%s\n' "${ratios[@]}" | median)
    last_kb=$(printf '%s\n' "${a_kb[@]}" | median)
    verdict=$(awk "BEGIN {print ($mr $goal) ? \"met\" : \"NOT met\"}")
    printf '%-46s %8.3f %8.3f %7.2f  %-8s %s\n' "$label" "$ma" "$mb" "$mr" "$goal" "$verdict"
}

memory_row() {
    local label="$1" kb="$2" goal="$3"
    local ratio verdict
    ratio=$(awk "BEGIN {printf \"%.2f\", $kb / $corpus_kb}")
    verdict=$(awk "BEGIN {print ($ratio $goal) ? \"met\" : \"NOT met\"}")
    printf '%-46s %8s %8s %7.2f  %-8s %s\n' "$label (KB, / corpus)" "$kb" "$corpus_kb" "$ratio" "$goal" "$verdict"
}

# The real code copied side by side until it holds at least a million lines.
make_real_corpus() {
    local target="$1" lines=0 copy=0
    local per_copy
    per_copy=$(find "$here/tests/fixtures/real" -type f \( -name '*.bas' -o -name '*.cls' -o -name '*.frm' \) -exec cat {} + | wc -l)
    mkdir -p "$target"
    while ((lines < 1000000)); do
        copy=$((copy + 1))
        mkdir -p "$target/copy$copy"
        for folder in "$here"/tests/fixtures/real/*/; do cp -r "$folder" "$target/copy$copy/"; done
        lines=$((lines + per_copy))
    done
}

measure() {
    local place="$1" kind="$2" root="$3"
    work="$(mktemp -d "$root/vantix-bench.XXXXXX")"
    corpus="$work/corpus"
    local project_args=() word=Dim pattern="Dim * As Long" regex="Dim .* As Long" target replaced=Value
    if [[ "$kind" == generated ]]; then
        "$build/bench/vantix_corpus" "$corpus" 1000000 300 >/dev/null
        target=Class12.CalculateBudget8
    else
        make_real_corpus "$corpus"
        project_args=(--recursive)
        target=Dictionary.Add
    fi
    corpus_kb=$(du -sk "$corpus" | cut -f1)
    local lines files
    lines=$(find "$corpus" -type f -exec cat {} + | wc -l)
    files=$(find "$corpus" -type f | wc -l)
    local numbered="$work/numbered"
    cp -r "$corpus" "$numbered"
    "$vantix" --settings "$settings_dir/settings.ini" line-numbers add "${project_args[@]}" "$numbered" >/dev/null 2>&1 || [[ $? -le 1 ]]

    echo
    echo "== $kind corpus on $place ($work): $lines lines, $files files, $corpus_kb KB; $runs runs a row; load $(load)"
    printf '%-46s %8s %8s %7s  %-8s %s\n' "A against B" "A (s)" "B (s)" "A/B" "goal" ""
    local v=("$vantix" --settings "$settings_dir/settings.ini")
    local stats=("${v[@]}" stats "${project_args[@]}" @DIR@)
    local rg_count=(rg -j1 -c '' @DIR@) rg_count_all=(rg -c '' @DIR@) cloc=(cloc --quiet @DIR@)
    local find_word=("${v[@]}" find "$word" --whole-word "${project_args[@]}" @DIR@)
    local rg_word=(rg -j1 -F -w -n "$word" @DIR@)
    local find_pattern=("${v[@]}" find "$pattern" --pattern "${project_args[@]}" @DIR@)
    local rg_pattern=(rg -j1 -i -n "$regex" @DIR@)
    local review=("${v[@]}" review "${project_args[@]}" @DIR@)
    local callers=("${v[@]}" callers "$target" "${project_args[@]}" @DIR@)
    local xmldoc=("${v[@]}" xmldoc -o "$work/documentation.xml" "${project_args[@]}" @DIR@)
    local add=("${v[@]}" line-numbers add "${project_args[@]}" @DIR@)
    local remove=("${v[@]}" line-numbers remove "${project_args[@]}" @DIR@)
    local split=("${v[@]}" split "${project_args[@]}" @DIR@)
    local combine=("${v[@]}" combine "${project_args[@]}" @DIR@)
    local replace=("${v[@]}" find "$replaced" --replace Amount "${project_args[@]}" @DIR@)
    local sort=("${v[@]}" sort-procedures --by kind "${project_args[@]}" @DIR@)
    local copy_corpus=(sh -c 'cp -r "$0" "$1" && sync -f "$1"' "$corpus" @DIR@)
    local copy_numbered=(sh -c 'cp -r "$0" "$1" && sync -f "$1"' "$numbered" @DIR@)

    local stats_kb find_kb review_kb
    pair "stats / rg -j1 -c ''" "<= 1.5" stats - rg_count -
    stats_kb=$last_kb
    pair "cloc / stats (times faster)" ">= 25" cloc - stats -
    pair "find $word --whole-word / rg -j1 -F -w -n" "<= 2" find_word - rg_word -
    find_kb=$last_kb
    pair "find '$pattern' --pattern / rg -j1 -i" "<= 3" find_pattern - rg_pattern -
    pair "review / stats" "<= 3" review - stats -
    review_kb=$last_kb
    pair "callers $target / stats" "<= 2" callers - stats -
    pair "xmldoc / stats" "<= 3" xmldoc - stats -
    pair "line-numbers add / cp -r + sync -f" "<= 2" add "$corpus" copy_corpus clear
    pair "line-numbers remove / cp -r + sync -f" "<= 2" remove "$numbered" copy_numbered clear
    pair "split / cp -r + sync -f" "<= 2" split "$corpus" copy_corpus clear
    pair "combine / cp -r + sync -f" "<= 2" combine "$corpus" copy_corpus clear
    pair "find $replaced --replace / cp -r + sync -f" "<= 2" replace "$corpus" copy_corpus clear
    pair "sort-procedures --by kind / cp -r + sync -f" "<= 2" sort "$corpus" copy_corpus clear
    pair "stats (both cores) / rg -c '' (its threads)" "<= 1" stats - rg_count_all -
    if [[ -n "$baseline" ]]; then
        local baseline_review=("$baseline/cli/vantix" --settings "$settings_dir/settings.ini" review "${project_args[@]}" @DIR@)
        pair "review / baseline build's review" "<= 1.10" review - baseline_review -
    fi
    memory_row "stats peak memory" "$stats_kb" "<= 1.5"
    memory_row "find peak memory" "$find_kb" "<= 2.5"
    memory_row "review peak memory" "$review_kb" "<= 2.5"
    echo "load after: $(load)"
    rm -rf "$work"
}

echo "vantix: $vantix ($(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)); $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC')"
for place in ${PLACES:-disk tmpfs}; do
    case "$place" in
    disk) root="${DISK_DIR:-/var/tmp}" ;;
    tmpfs) root="${TMPFS_DIR:-/dev/shm}" ;;
    *) echo "cli_vs_tools: unknown place $place" >&2; exit 2 ;;
    esac
    for kind in ${CORPORA:-generated real}; do measure "$place" "$kind" "$root"; done
done
