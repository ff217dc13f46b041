#!/usr/bin/env bash
# Runs every command of a vantix binary over project folders and keeps what each printed and
# saved, so that two builds can be compared with `diff -r`:
#     scripts/command-outputs.sh build/cli/vantix /tmp/before PROJECT_DIR...
# Saving commands run on copies; the copies' files land beside the printed output.
set -uo pipefail
if [[ $# -lt 3 ]]; then
    echo "usage: $0 VANTIX OUTPUT_DIR PROJECT_DIR..." >&2
    exit 2
fi
vantix="$(realpath "$1")"
out="$(realpath -m "$2")"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Runs the command in the project's parent folder; absolute paths are replaced at the end, so that
# runs from two checkouts compare equal.
record() {
    local name="$1" dir="$2"
    shift 2
    (cd "$(dirname "$dir")" && "$vantix" "$@") >"$out/$name.out" 2>"$out/$name.err"
    echo "$?" >"$out/$name.rc"
}

# Runs a saving command on a fresh copy and keeps the copy.
record_saved() {
    local name="$1" dir="$2"
    shift 2
    rm -rf "$work/copy" && mkdir -p "$work/copy" && cp -r "$dir" "$work/copy/"
    local copy="$work/copy/$(basename "$dir")"
    local args=()
    for arg in "$@"; do args+=("${arg//@PROJECT@/$(basename "$dir")}"); done
    (cd "$work/copy" && "$vantix" "${args[@]}") >"$out/$name.out" 2>"$out/$name.err"
    echo "$?" >"$out/$name.rc"
    mkdir -p "$out/$name.files" && cp -r "$copy"/. "$out/$name.files/"
}

for dir in "$@"; do
    [[ -d "$dir" ]] || continue
    dir="$(realpath "$dir")"
    project="$(basename "$dir")"
    p="$project"
    for json in "" --json; do
        tag="${json:+.json}"
        record "$p.info$tag" "$dir" $json info "$project"
        record "$p.stats$tag" "$dir" $json stats "$project"
        record "$p.review$tag" "$dir" $json review "$project"
        record "$p.find$tag" "$dir" $json find "Dim" "$project"
        record "$p.find-options$tag" "$dir" $json find "s" --whole-word --match-case --exclude-comments "$project"
        record "$p.find-pattern$tag" "$dir" $json find "*(*)*" --pattern "$project"
        record "$p.find-underscore$tag" "$dir" $json find "Index" --whole-word --underscore-separator "$project"
    done
    record "$p.review.sarif" "$dir" review --format sarif "$project"
    # The third procedure of each component, by name, as callers' target.
    "$vantix" info "$dir" | awk '/^   [^ ]/ {component=$1; n=0} /^      [^ ]/ && ++n == 3 {print component "." $1}' |
        head -n 8 >"$work/targets"
    while read -r target; do
        record "$p.callers.$target" "$dir" callers "$target" "$project"
        record "$p.callers.$target.json" "$dir" --json callers "$target" "$project"
    done <"$work/targets"
    record_saved "$p.xmldoc" "$dir" xmldoc -o "@PROJECT@/documentation.xml" "@PROJECT@"
    record_saved "$p.line-numbers-add" "$dir" line-numbers add "@PROJECT@"
    record_saved "$p.line-numbers-remove" "$dir" line-numbers remove "@PROJECT@"
    record_saved "$p.split" "$dir" split "@PROJECT@"
    record_saved "$p.combine" "$dir" combine "@PROJECT@"
    record_saved "$p.replace" "$dir" find "Value" --replace "Amount" "@PROJECT@"
    record_saved "$p.replace-word" "$dir" find "i" --whole-word --match-case --replace "j" "@PROJECT@"
    record_saved "$p.sort-procedures" "$dir" sort-procedures --by kind "@PROJECT@"
    record_saved "$p.sort-procedures-name" "$dir" sort-procedures "@PROJECT@"
done

# Paths that differ between checkouts and runs.
roots=("$work")
for dir in "$@"; do [[ -d "$dir" ]] && roots+=("$(dirname "$(realpath "$dir")")"); done
find "$out" -type f \( -name '*.out' -o -name '*.err' -o -name documentation.xml \) -print0 |
    ROOTS="$(printf '%s\n' "${roots[@]}")" xargs -0 perl -pi -e 'BEGIN { @r = map { quotemeta } sort { length($b) <=> length($a) } split /\n/, $ENV{ROOTS} } for my $r (@r) { s/$r/\@ROOT\@/g } s/\btmp\.\w{10}\b/\@WORK\@/g' 
