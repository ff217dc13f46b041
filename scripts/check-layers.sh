#!/usr/bin/env bash
# Checks that the subsystem graph declared in src/CMakeLists.txt is the real one: every subsystem
# includes only itself and the subsystems its DEPENDS lists, and uses every subsystem it lists.
# Exits 1 and names each offending file or declaration.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here/src"

status=0
while read -r name depends; do
    [[ -d "$name" ]] || { echo "check-layers: src/$name is declared but has no folder"; status=1; continue; }
    used=$(grep -rhoE '^#include "[a-z_]+/' "$name" | sed -E 's/^#include "([a-z_]+)\//\1/' | sort -u)
    for subsystem in $used; do
        [[ "$subsystem" == "$name" ]] && continue
        if [[ " $depends " != *" $subsystem "* ]]; then
            grep -rlE "^#include \"$subsystem/" "$name" | sed "s|^|check-layers: src/|;s|\$| includes $subsystem/, which $name does not depend on|"
            status=1
        fi
    done
    for dependency in $depends; do
        if ! grep -qx "$dependency" <<<"$used"; then
            echo "check-layers: $name declares a dependency on $dependency but includes nothing of it"
            status=1
        fi
    done
done < <(awk -F'[( )]+' '/^vantix_subsystem\(/ {
    line = $2; listing = 0
    for (i = 3; i <= NF; i++) { if ($i == "DEPENDS") listing = 1; else if ($i == "SUBDIRS") listing = 0; else if (listing && $i != "") line = line " " $i }
    print line }' CMakeLists.txt)

for folder in */; do
    folder=${folder%/}
    grep -qE "^vantix_subsystem\($folder[ )]" CMakeLists.txt ||
        { echo "check-layers: src/$folder is not a declared subsystem"; status=1; }
done
exit $status
