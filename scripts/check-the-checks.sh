#!/usr/bin/env bash
# Tests of the layer check and the writable-data check on small trees and libraries made here: each case
# must pass or fail as the rules say, and a fault must name its file, include or symbol.
# Usage: scripts/check-the-checks.sh CXX AR
set -u
scripts=$(cd "$(dirname "$0")" && pwd)
cxx=${1:?usage: $0 CXX AR}
ar=${2:?usage: $0 CXX AR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect NAME RC TEXT OUTPUT-FILE: the run ended with RC and its output holds TEXT (when TEXT is not empty).
expect() {
    local name=$1 want=$2 text=$3 rc=$4 out=$5
    [ "$rc" = "$want" ] || fail "$name: exit $rc, expected $want; output:"$'\n'"$(cat "$out")"
    if [ -n "$text" ] && ! grep -qF -- "$text" "$out"; then
        fail "$name: output lacks [$text]; output:"$'\n'"$(cat "$out")"
    fi
}

# Layer cases: FILE|INCLUDE|EXIT|TEXT, one tree each holding only that include.
layer_cases=(
    'core/A.cpp|core/B.h|0|every include follows the layer order'
    'play/A.cpp|core/B.h|0|No include cycle'
    'shell/A.cpp|platform/Host.h|0|'
    'puzzle/A.cpp|platform/files/RegularFile.h|0|'
    'core/A.cpp|shell/Globals.h|1|core/A.cpp:2: includes "shell/Globals.h": core may include only the platform interfaces and core (shell is a later layer)'
    'play/Sub/A.h|dialogs/D.h|1|play/Sub/A.h:2: includes "dialogs/D.h"'
    'play/A.cpp|platform/qt/QtHost.h|1|never a front end or device layer'
    'dialogs/A.cpp|platform/fake/FakeHost.h|1|never a front end or device layer'
    'platform/Host.h|core/Image.h|1|the platform interfaces include only each other'
    'shell/A.cpp|Local.h|1|includes name their folder'
    'display/A.cpp|tools/T.h|1|tools is not a game folder'
)
n=0
for case in "${layer_cases[@]}"; do
    IFS='|' read -r file include want text <<<"$case"
    tree=$work/tree$((++n))
    mkdir -p "$tree/$(dirname "$file")" "$tree/platform"
    printf '// A file of the case.\n#include "%s"\n' "$include" >"$tree/$file"
    "$scripts/check-layers.sh" "$tree" >"$work/out" 2>&1
    expect "layers: $file includes $include" "$want" "$text" $? "$work/out"
done

# A cycle between two folders is named, a strict run fails, a report-only run lists it and passes.
tree=$work/cycle
mkdir -p "$tree/core" "$tree/shell" "$tree/platform"
printf '#include "shell/S.h"\n' >"$tree/core/A.cpp"
printf '#include "core/A.h"\n' >"$tree/shell/S.cpp"
"$scripts/check-layers.sh" "$tree" >"$work/out" 2>&1
expect "layers: cycle" 1 "Include cycle: these folders include each other, directly or through others: core, shell" $? "$work/out"
"$scripts/check-layers.sh" --report-only "$tree" >"$work/out" 2>&1
expect "layers: cycle, report only" 0 "1 fault(s) against the layer rules" $? "$work/out"

# The libraries: each layer's tolvi_layer line names exactly the earlier layers it includes. Cases:
# ARCHIVE-LINE|EXIT|TEXT over a tree where archive includes core, the other layers declared plainly.
library_cases=(
    'tolvi_layer(archive USES core)|0|every include follows the layer order'
    'tolvi_layer(archive)|1|CMakeLists.txt: tolvi_layer(archive USES ...) lacks core, which archive includes'
    'tolvi_layer(archive USES core sound)|1|CMakeLists.txt: tolvi_layer(archive USES ...) names sound, a later layer'
    'tolvi_layer(archive USES core LIBS ZLIB::ZLIB)|0|'
    '|1|CMakeLists.txt: no tolvi_layer(archive ...) line'
)
for case in "${library_cases[@]}"; do
    IFS='|' read -r line want text <<<"$case"
    tree=$work/tree$((++n))
    mkdir -p "$tree/archive" "$tree/platform"
    printf '#include "core/B.h"\n' >"$tree/archive/A.cpp"
    {
        echo 'tolvi_layer(core LIBS tolvi_files)'
        [ -n "$line" ] && echo "$line"
        for layer in sound pictures puzzle display play dialogs shell; do echo "tolvi_layer($layer)"; done
    } >"$tree/CMakeLists.txt"
    "$scripts/check-layers.sh" "$tree" >"$work/out" 2>&1
    expect "layers: library line [$line]" "$want" "$text" $? "$work/out"
done
tree=$work/unused
mkdir -p "$tree/core" "$tree/platform"
for layer in core archive sound pictures puzzle display play dialogs; do echo "tolvi_layer($layer)"; done >"$tree/CMakeLists.txt"
echo 'tolvi_layer(shell USES core puzzle)' >>"$tree/CMakeLists.txt"
printf '#include "core/B.h"\n' >"$tree/core/A.cpp"
"$scripts/check-layers.sh" "$tree" >"$work/out" 2>&1
expect "layers: library names layers it does not include" 1 "tolvi_layer(shell USES ...) names puzzle, which shell does not include" $? "$work/out"

# Writable data: a library with one of each kind of symbol, the writable ones named by the check.
cat >"$work/data.cpp" <<'CODE'
// Every kind of data a game library could define.
struct Made {
    Made();
    int value;
};
int counter;
int seeded = 3;
int allowedCounter;
inline int shared = 5;
const int table[] = {1, 2, 3};
const char* const names[] = {"a", "b"};
constexpr int limit = 4;
int Next() {
    static int n = 0;
    return ++n + limit;
}
int FromMade() {
    static Made made;
    return made.value;
}
int Use() { return shared + table[counter] + names[seeded][0] + allowedCounter; }
CODE
"$cxx" -std=c++20 -c "$work/data.cpp" -o "$work/data.o" && "$ar" qc "$work/libdata.a" "$work/data.o" ||
    fail "writable data: cannot build the test library"
printf '# Allowed here.\nallowedCounter # the case of an allowed symbol\n' >"$work/allow"
"$scripts/check-writable-data.sh" "$work/allow" "$work/libdata.a" >"$work/out" 2>&1
expect "writable data: strict" 1 "6 writable symbol(s)" $? "$work/out"
for symbol in ' counter [' ' seeded [' ' shared [' 'Next()::n [' 'guard variable for FromMade()::made [' \
    'FromMade()::made ['; do
    grep -qF -- "$symbol" "$work/out" || fail "writable data: [$symbol] not named"
done
for symbol in allowedCounter table names limit; do
    grep -qE -- " $symbol( |\[)" "$work/out" && fail "writable data: $symbol named though it is not writable or allowed"
done
"$scripts/check-writable-data.sh" --report-only "$work/allow" "$work/libdata.a" >"$work/out" 2>&1
expect "writable data: report only" 0 "libdata.a(data.o): B counter" $? "$work/out"
printf 'allowedCounter\n' >"$work/bare"
"$scripts/check-writable-data.sh" "$work/bare" "$work/libdata.a" >"$work/out" 2>&1
expect "writable data: allow line without reason" 2 "without a reason" $? "$work/out"

# Only constants: the check passes.
printf 'const int table[] = {1, 2};\nint Get(int i) { return table[i]; }\n' >"$work/clean.cpp"
"$cxx" -std=c++20 -c "$work/clean.cpp" -o "$work/clean.o" && "$ar" qc "$work/libclean.a" "$work/clean.o"
"$scripts/check-writable-data.sh" "$work/allow" "$work/libclean.a" >"$work/out" 2>&1
expect "writable data: constants only" 0 "no writable data" $? "$work/out"

if [ "$failures" -gt 0 ]; then
    echo "check-the-checks: $failures failure(s)"
    exit 1
fi
echo "check-the-checks: every case as expected"
