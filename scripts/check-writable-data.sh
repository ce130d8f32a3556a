#!/usr/bin/env bash
# Writable-data check: the game libraries define no writable data, so all the program's state lives in the
# objects it makes (one Game and what it owns), never in namespace-scope or function-static variables.
# Lists every symbol that nm places in a writable section (.data, .bss and their thread-local kin; nm's
# types b B d D, and the u V of inline and function-static variables in inline code, with the guard
# variables of function statics), leaving out const tables with relocations (.data.rel.ro) and what the
# compiler adds for exceptions and sanitizers (DW.ref.*, __unnamed_N, __asan*, __sancov*). A symbol named
# in ALLOW (one "NAME # reason" a line; a NAME ending in * takes every name it begins) is allowed.
# Usage: scripts/check-writable-data.sh [--report-only] ALLOW LIBRARY.a...
#   --report-only lists the symbols but exits 0.
set -u
report_only=0
if [ "${1:-}" = "--report-only" ]; then
    report_only=1
    shift
fi
[ $# -ge 2 ] || { echo "usage: $0 [--report-only] ALLOW LIBRARY.a..."; exit 2; }
allow=$1
shift
[ -r "$allow" ] || { echo "check-writable-data: cannot read the allow-list $allow"; exit 2; }

# Every allow-list line carries its reason.
unexplained=$(grep -vE '^[[:space:]]*(#|$)' "$allow" | grep -vE '[^[:space:]][[:space:]]+#[[:space:]]*[^[:space:]]')
if [ -n "$unexplained" ]; then
    echo "check-writable-data: allow-list lines without a reason (\"NAME # reason\") in $allow:"
    printf '  %s\n' "$unexplained"
    exit 2
fi

found=""
for library in "$@"; do
    [ -r "$library" ] || { echo "check-writable-data: no library $library"; exit 2; }
    # SysV format: name|value|class|type|size|line|section, per member after "Symbols from LIB[MEMBER]:".
    lines=$(nm --format=sysv -C "$library" | awk -F'|' -v library="$(basename "$library")" -v allow="$allow" '
    BEGIN {
        while ((getline entry < allow) > 0) {
            if (entry ~ /^[[:space:]]*(#|$)/) continue
            sub(/[[:space:]]+#.*/, "", entry)
            sub(/^[[:space:]]+/, "", entry)
            if (entry ~ /\*$/) prefixes[substr(entry, 1, length(entry) - 1)] = 1
            else names[entry] = 1
        }
    }
    /^Symbols from / { member = $0; sub(/.*\[/, "", member); sub(/\].*/, "", member); next }
    NF < 7 { next }
    {
        section = $NF; gsub(/[[:space:]]/, "", section)
        if (section !~ /^\.(data|bss|tdata|tbss)([.]|$)/ || section ~ /^\.data\.rel\.ro([.]|$)/) next
        class = $(NF - 4); gsub(/[[:space:]]/, "", class)
        name = $1
        for (i = 2; i <= NF - 6; i++) name = name "|" $i
        sub(/[[:space:]]+$/, "", name)
        # Made by the compiler, not the code: exception personality references, sanitizer records.
        if (name ~ /^(DW\.ref\.|__unnamed_[0-9]+$|__(odr_)?asan|__sancov|__ubsan|__llvm_)/) next
        if (name in names) next
        for (p in prefixes) if (index(name, p) == 1) next
        printf "%s(%s): %s %s [%s]\n", library, member, class, name, section
    }')
    [ -n "$lines" ] && found="$found$lines"$'\n'
done

if [ -z "$found" ]; then
    echo "check-writable-data: no writable data in $# libraries beyond $allow"
    exit 0
fi
found=$(printf '%s' "$found" | sort -u)
count=$(printf '%s\n' "$found" | wc -l)
echo "Writable data in the game libraries (library(object): nm type, symbol [section]):"
printf '%s\n' "$found" | sed 's/^/  /'
echo "check-writable-data: $count writable symbol(s): make them constants or members of the objects that use"
echo "them, or name each in $allow with its reason"
if [ "$report_only" = 1 ]; then
    echo "check-writable-data: report only; not failing"
    exit 0
fi
exit 1
