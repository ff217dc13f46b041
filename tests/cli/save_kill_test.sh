#!/usr/bin/env bash
# Saving survives a kill: runs that write files (line-numbers add over a 50,000-line project,
# xmldoc -o, the first-use copy of the settings) are killed with SIGKILL at twenty moments each.
# After every kill each file must hold its old bytes or its complete new ones, and the next run
# must remove the temporary files the killed one left, saying so. A last variant gives the project
# a module too large to be written (a file size limit makes its write fail, as a full disk does)
# and kills at random moments: with a file that cannot be written no rename may begin, so the
# project must stay whole-old every time.
#   save_kill_test.sh VANTIX VANTIX_CORPUS WORK_FOLDER DEFAULTS_FILE
set -euo pipefail
vantix=$1 corpus=$2 work=$3 defaults=$4
moments=20
failures=0

rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$defaults" settings.ini
run() { "$vantix" --settings settings.ini "$@"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
leftovers() { find "$1" -maxdepth 1 -name '.vantix~save~????????~??????' | wc -l; }

# Starts the program "$@" in the background (a program, not a function: the kill must reach the
# process itself), kills it after $delay_ms, waits for it.
kill_after() {
    local delay_ms=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The moment of the i-th kill over a run of $1 ms: half spread over the whole run, half over its
# last third, where the files are written.
moment() {
    local total=$1 i=$2 half=$((moments / 2))
    if ((i < half)); then echo $((total * (i + 1) / (half + 1)))
    else echo $((total * 2 / 3 + total * (i - half + 1) / (3 * half)))
    fi
}

"$corpus" original 50000 40 >/dev/null
cp -r original numbered
run line-numbers add numbered 2>/dev/null
files=$(find original -maxdepth 1 -type f | wc -l)
changing=0
for file in original/*; do cmp -s "$file" "numbered/${file##*/}" || changing=$((changing + 1)); done

# --- line-numbers add ---
cp -r original timing
start=$(now_ms)
run line-numbers add timing 2>/dev/null
total=$(($(now_ms) - start))
echo "line-numbers add over $(cat original/* | wc -l) lines in $files files ($changing changed by it): $total ms a run"
printf '%-4s %-8s %-9s %-9s %-6s %s\n' run kill_ms original numbered temps state
mid_save=0
for ((i = 0; i < moments; i++)); do
    rm -rf project
    cp -r original project
    delay=$(moment "$total" "$i")
    kill_after "$delay" "$vantix" --settings settings.ini line-numbers add project
    old=0 new=0
    for file in original/*; do
        name=${file##*/}
        if cmp -s "$file" "numbered/$name"; then
            cmp -s "$file" "project/$name" || fail "run $i: project/$name changed though the numbering leaves it"
        elif cmp -s "$file" "project/$name"; then old=$((old + 1))
        elif cmp -s "numbered/$name" "project/$name"; then new=$((new + 1))
        else fail "run $i: project/$name is neither the original nor the numbered file"
        fi
    done
    temps=$(leftovers project)
    state="before save"
    if ((new == changing && temps == 0)); then state="finished"
    elif ((new > 0 || temps > 0)); then state="mid-save"; mid_save=$((mid_save + 1))
    fi
    printf '%-4s %-8s %-9s %-9s %-6s %s\n' "$i" "$delay" "$old" "$new" "$temps" "$state"
    if ((temps > 0)); then
        message=$(run --no-wait find NoSuchTextAnywhere --replace x project 2>&1 >/dev/null || true)
        [[ $(leftovers project) -eq 0 ]] || fail "run $i: the next run left $(leftovers project) temporary files"
        [[ $(grep -c 'left by an interrupted save' <<<"$message") -eq $temps ]] ||
            fail "run $i: the next run did not name the $temps files it removed: $message"
    fi
    # Finishing the job afterwards gives the numbered project.
    run line-numbers add project >/dev/null 2>&1 || true
    diff -rq numbered project >/dev/null || fail "run $i: the run after the kill did not finish the numbering"
done
echo "line-numbers add: $moments kills, $mid_save mid-save, $failures torn or left behind"

# --- xmldoc -o ---
before=$failures
run xmldoc -o complete.xml original 2>/dev/null
start=$(now_ms)
run xmldoc -o timing.xml original 2>/dev/null
total=$(($(now_ms) - start))
cmp -s complete.xml timing.xml || fail "xmldoc is not the same from one run to the next"
written=0
for ((i = 0; i < moments; i++)); do
    echo old >doc.xml
    kill_after "$(moment "$total" "$i")" "$vantix" --settings settings.ini xmldoc -o doc.xml original
    if cmp -s doc.xml complete.xml; then written=$((written + 1))
    elif [[ $(cat doc.xml) != old ]]; then fail "xmldoc run $i: doc.xml is neither the old file nor the complete one"
    fi
    temps=$(leftovers .)
    if ((temps > 0)); then
        message=$(run xmldoc -o doc.xml original 2>&1)
        [[ $(leftovers .) -eq 0 ]] || fail "xmldoc run $i: the next run left temporary files"
        grep -q 'left by an interrupted save' <<<"$message" || fail "xmldoc run $i: the removal was not reported"
    fi
done
echo "xmldoc -o ($total ms a run): $moments kills, $written after the file was replaced, $((failures - before)) torn or left behind"

# --- the settings file, copied from the defaults on first use ---
before=$failures
mkdir -p small
cp original/"$(ls original | head -1)" small/
config="$work/config"
settings_file="$config/Vantix Software/Vantix3/Vantix3VBA.ini"
start=$(now_ms)
XDG_CONFIG_HOME=$config "$vantix" stats small >/dev/null
total=$(($(now_ms) - start))
cmp -s "$settings_file" "$defaults" || fail "the first-use settings file is not the defaults file"
created=0
for ((i = 0; i < moments; i++)); do
    rm -rf "$config"
    kill_after $((total * (i + 1) / moments)) env XDG_CONFIG_HOME="$config" "$vantix" stats small
    if [[ -e $settings_file ]]; then
        if cmp -s "$settings_file" "$defaults"; then created=$((created + 1))
        else fail "settings run $i: the settings file is torn"
        fi
    fi
    folder="$config/Vantix Software/Vantix3"
    if [[ -d $folder ]] && (($(leftovers "$folder") > 0)); then
        XDG_CONFIG_HOME=$config "$vantix" stats small >/dev/null 2>&1 || true
        (($(leftovers "$folder") == 0)) || fail "settings run $i: the next run left temporary files"
    fi
done
echo "settings file ($total ms a run): $moments kills, $created after it was created, $((failures - before)) torn or left behind"

# --- a project with a file that cannot be written, killed at random moments ---
before=$failures
"$corpus" huge 12000 1 >/dev/null
mkdir failing
cp original/* failing/
sed 's/Attribute VB_Name = "Module1"/Attribute VB_Name = "Huge"/' huge/Module1.bas >failing/Huge.bas
# Every numbered module of the original fits under the limit; the numbered Huge.bas does not.
largest=0
for file in numbered/*; do size=$(stat -c %s "$file"); ((size > largest)) && largest=$size; done
blocks=$((largest / 1024 + 2))
(($(stat -c %s failing/Huge.bas) > blocks * 1024)) || fail "Huge.bas is not larger than the limit"
# SIGXFSZ ignored (and inherited so by exec): a write past the limit fails with EFBIG instead.
limited() { bash -c 'trap "" XFSZ; ulimit -f "$0"; exec "$@"' "$blocks" "$vantix" --settings settings.ini "$@"; }
rm -rf timing
cp -r failing timing
start=$(now_ms)
status=0
message=$(limited line-numbers add timing 2>&1) || status=$?
total=$(($(now_ms) - start))
((status == 2)) || fail "the failing save exited $status, not 2: $message"
grep -q 'Huge.bas: Disk full' <<<"$message" || fail "the failing file is not named: $message"
grep -q 'nothing was saved' <<<"$message" || fail "the failing save does not say nothing was saved: $message"
diff -rq failing timing >/dev/null || fail "the failing save changed the project"
((total > 0)) || total=1
whole_old=0
for ((i = 0; i < moments; i++)); do
    rm -rf project
    cp -r failing project
    delay=$((RANDOM % total))
    kill_after "$delay" bash -c 'trap "" XFSZ; ulimit -f "$0"; exec "$@"' "$blocks" "$vantix" --settings settings.ini \
        line-numbers add project
    # The temporary files a kill leaves are the next run's to remove (checked below).
    if diff -rq -x '.vantix~save~*' failing project >/dev/null; then whole_old=$((whole_old + 1))
    else fail "failing run $i (killed at $delay ms): the project is not whole-old: $(diff -rq failing project | head -3)"
    fi
    temps=$(leftovers project)
    if ((temps > 0)); then
        run --no-wait find NoSuchTextAnywhere --replace x project >/dev/null 2>&1 || true
        (($(leftovers project) == 0)) || fail "failing run $i: the next run left temporary files"
    fi
done
echo "line-numbers add with a file that cannot be written ($total ms a run): $moments kills at random moments, $whole_old whole-old, $((failures - before)) failures"

rm -rf "$work"
if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "every file whole after every kill"
