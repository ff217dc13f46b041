#!/usr/bin/env bash
# Whole command-line runs on the generated one-million-line corpus, each against the tool its goal
# names: stats against cloc, find against rg -j1, line numbers and split against stats, review's
# time against stats and its peak memory against the corpus size. Best of N runs (default 3).
# With BASELINE_BUILD_DIR, review is also timed with that build's program (an earlier commit's),
# and the ratio shows that a change kept review within 10% of it.
# Usage: bench/cli_vs_tools.sh [BUILD_DIR] [RUNS] [BASELINE_BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-3}"
baseline="${3:-}"
vantix="$build/cli/vantix"
for tool in cloc rg /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "cli_vs_tools: $tool is missing (apt-get install cloc ripgrep time)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus"
"$build/bench/vantix_corpus" "$corpus" 1000000 300 >/dev/null
cp "$here/share/Vantix3VBAToDeploy.dat" "$work/settings.ini"
export XDG_CONFIG_HOME="$work/config"

# best SECONDS and peak KB of a command, over $runs runs. CHANGES is "no", or the folder the
# command changes, copied afresh (and flushed to disk) before each run, untimed.
best() {
    local changes="$1"; shift
    local best_s="" best_kb=0
    for ((i = 0; i < runs; i++)); do
        local target="$corpus"
        if [[ "$changes" != no ]]; then
            rm -rf "$work/copy"; cp -r "$changes" "$work/copy"; sync -f "$work/copy"; target="$work/copy"
        fi
        local args=("${@//@DIR@/$target}")
        # Wall time in milliseconds from the clock (time's own figure has only 10 ms steps).
        local t0 t1
        t0=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/t" "${args[@]}" >/dev/null 2>"$work/err" || {
            code=$?; [[ $code -le 1 ]] || { cat "$work/err" >&2; exit 2; }; }
        t1=$(date +%s%N)
        local s kb
        s=$(awk "BEGIN{printf \"%.3f\", ($t1 - $t0) / 1e9}")
        kb=$(tail -n 1 "$work/t")
        if [[ -z "$best_s" ]] || awk "BEGIN{exit !($s < $best_s)}"; then best_s=$s; fi
        ((kb > best_kb)) && best_kb=$kb
    done
    echo "$best_s $best_kb"
}

ratio() { awk "BEGIN{printf \"%.2f\", $1 / ($2 > 0 ? $2 : 0.001)}"; }

read -r stats_s stats_kb < <(best no "$vantix" --settings "$work/settings.ini" stats @DIR@)
read -r cloc_s _ < <(best no cloc --quiet @DIR@)
numbered="$work/numbered"
cp -r "$corpus" "$numbered"
"$vantix" --settings "$work/settings.ini" line-numbers add "$numbered" >/dev/null || [[ $? -le 1 ]]
read -r add_s _ < <(best "$corpus" "$vantix" --settings "$work/settings.ini" line-numbers add @DIR@)
read -r remove_s _ < <(best "$numbered" "$vantix" --settings "$work/settings.ini" line-numbers remove @DIR@)
read -r split_s _ < <(best "$corpus" "$vantix" --settings "$work/settings.ini" split @DIR@)
read -r sort_s _ < <(best "$corpus" "$vantix" --settings "$work/settings.ini" sort-procedures --by kind @DIR@)
read -r find_s _ < <(best no "$vantix" --settings "$work/settings.ini" find lCount @DIR@)
read -r rg_s _ < <(best no rg -j1 -F lCount @DIR@)
review_s="" review_kb=0
if "$vantix" --help | grep -q '^  review'; then
    read -r review_s review_kb < <(best no "$vantix" --settings "$work/settings.ini" review @DIR@)
fi
baseline_s=""
if [[ -n "$baseline" && -n "$review_s" ]]; then
    read -r baseline_s _ < <(best no "$baseline/cli/vantix" --settings "$work/settings.ini" review @DIR@)
fi
corpus_kb=$(du -sk "$corpus" | cut -f1)
lines=$(cat "$corpus"/* | wc -l)

echo "corpus: $lines lines, ${corpus_kb} KB, 300 files; best of $runs runs"
printf '%-34s %10s  %s\n' "run" "seconds" "ratio"
printf '%-34s %10s  %s\n' "vantix stats" "$stats_s" "cloc / stats = $(ratio "$cloc_s" "$stats_s") (goal >= 10)"
printf '%-34s %10s\n' "cloc" "$cloc_s"
printf '%-34s %10s  %s\n' "vantix line-numbers add" "$add_s" "/ stats = $(ratio "$add_s" "$stats_s") (goal <= 3)"
printf '%-34s %10s  %s\n' "vantix line-numbers remove" "$remove_s" "/ stats = $(ratio "$remove_s" "$stats_s") (goal <= 3)"
printf '%-34s %10s  %s\n' "vantix split" "$split_s" "/ stats = $(ratio "$split_s" "$stats_s") (goal <= 3)"
printf '%-34s %10s  %s\n' "vantix sort-procedures --by kind" "$sort_s" "/ stats = $(ratio "$sort_s" "$stats_s") (goal <= 3)"
printf '%-34s %10s  %s\n' "vantix find lCount" "$find_s" "/ rg = $(ratio "$find_s" "$rg_s") (goal <= 5)"
printf '%-34s %10s\n' "rg -j1 -F lCount" "$rg_s"
if [[ -n "$review_s" ]]; then
    printf '%-34s %10s  %s\n' "vantix review" "$review_s" "/ stats = $(ratio "$review_s" "$stats_s") (goal < 10)"
    printf '%-34s %10s  %s\n' "vantix review peak memory (KB)" "$review_kb" "/ corpus = $(ratio "$review_kb" "$corpus_kb") (goal < 10)"
fi
if [[ -n "$baseline_s" ]]; then
    printf '%-34s %10s  %s\n' "baseline review" "$baseline_s" "review / baseline = $(ratio "$review_s" "$baseline_s") (goal <= 1.10)"
fi
printf '%-34s %10s  %s\n' "vantix stats peak memory (KB)" "$stats_kb" "/ corpus = $(ratio "$stats_kb" "$corpus_kb")"
