#!/usr/bin/env bash
# Layer check: every quoted include in the game code names a folder at or before its own in the layer order.
# The game folders are layers, in this order: core archive sound pictures puzzle display play dialogs shell.
# A file in src/LAYER/ may include "F/File.h" only when F is LAYER or an earlier layer; the platform
# interfaces (src/platform/*.h) may be included from every layer and include only each other; the plain
# file opener platform/files/ is allowed too; no other platform folder (qt, fake, audio, video, metafile)
# is ever included from game code. Since every include then points down the order, the folders' include
# graph has no cycle; the script shows that graph and any cycle it finds. When SRC/CMakeLists.txt declares
# the layer libraries (tolvi_layer(NAME USES EARLIER...)), each must name exactly the earlier layers it includes.
# Usage: scripts/check-layers.sh [--report-only] [SRC]
#   SRC defaults to the tree's src/; --report-only lists the faults but exits 0.
set -u
report_only=0
if [ "${1:-}" = "--report-only" ]; then
    report_only=1
    shift
fi
src=${1:-$(cd "$(dirname "$0")/../src" && pwd)}
layers="core archive sound pictures puzzle display play dialogs shell"

cd "$src" || { echo "check-layers: no source folder $src"; exit 2; }

# One line per include: file:line:text, for the game folders and the platform interfaces.
# shellcheck disable=SC2086
includes=$(grep -rnHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $layers platform/*.h platform/*.cpp 2>/dev/null)

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

faults=$(printf '%s\n' "$includes" | awk -v layers="$layers" -v edges="$edges" '
BEGIN {
    n = split(layers, names, " ")
    rank["platform"] = 0
    for (i = 1; i <= n; i++) rank[names[i]] = i
    order = "platform interfaces"
}
function allowed(r,   list, j) {
    list = "the platform interfaces"
    for (j = 1; j <= r; j++) list = list (j == r ? " and " : ", ") names[j]
    return list
}
$0 == "" { next }
{
    # file:line:text; the text holds no further colon before the quoted name.
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    name = rest; sub(/^[^"]*"/, "", name); sub(/".*/, "", name)

    from = file; sub(/\/.*/, "", from)
    if (from == "platform") fromRank = 0; else fromRank = rank[from]

    to = name
    if (index(to, "/") == 0) {
        printf "%s:%s: includes \"%s\": includes name their folder under src/ (\"folder/File.h\")\n", file, line, name
        next
    }
    sub(/\/.*/, "", to)
    sub_folder = name; sub(/^[^\/]*\//, "", sub_folder)
    if (to == "platform") {
        if (index(sub_folder, "/") == 0) next
        if (fromRank > 0 && sub_folder ~ /^files\//) next
        printf "%s:%s: includes \"%s\": game code uses only the platform interfaces (platform/*.h, platform/files/), never a front end or device layer\n", file, line, name
        next
    }
    if (!(to in rank)) {
        printf "%s:%s: includes \"%s\": %s is not a game folder\n", file, line, name, to
        next
    }
    if (from != to) print from " " to >> edges
    if (rank[to] > fromRank) {
        if (fromRank == 0)
            printf "%s:%s: includes \"%s\": the platform interfaces include only each other (%s is a game layer)\n", file, line, name, to
        else
            printf "%s:%s: includes \"%s\": %s may include only %s (%s is a later layer)\n", file, line, name, from, allowed(fromRank), to
    }
}')

# The folders' include graph, each edge once with its count, and the groups of folders that reach each other
# through includes (a cycle); without one, the folders in an order where each includes only earlier ones.
echo "Folder include graph (from -> to: includes):"
sort "$edges" | uniq -c | awk '{ printf "  %s -> %s: %d\n", $2, $3, $1 }'
sort -u "$edges" | awk -v layers="$layers" '
{ reach[$1, $2] = 1 }
END {
    n = split("platform " layers, names, " ")
    for (k = 1; k <= n; k++)
        for (i = 1; i <= n; i++)
            for (j = 1; j <= n; j++)
                if (reach[names[i], names[k]] && reach[names[k], names[j]]) reach[names[i], names[j]] = 1
    for (i = 1; i <= n; i++) {
        if (done[i] || !reach[names[i], names[i]]) continue
        group = names[i]
        for (j = i + 1; j <= n; j++)
            if (reach[names[i], names[j]] && reach[names[j], names[i]]) { group = group ", " names[j]; done[j] = 1 }
        print "Include cycle: these folders include each other, directly or through others: " group
        cycles++
    }
    if (!cycles) print "No include cycle between the folders."
}'

# The libraries: each layer's tolvi_layer(NAME USES ...) line in SRC/CMakeLists.txt names exactly the earlier
# layers its files include, so the link follows the includes.
if [ -r CMakeLists.txt ]; then
    uses=$(grep -E '^[[:space:]]*tolvi_layer\(' CMakeLists.txt | sed -E 's/^[[:space:]]*tolvi_layer\(//; s/\).*//; s/ LIBS .*//; s/ USES / /')
    library_faults=$(sort -u "$edges" | awk -v layers="$layers" -v uses="$uses" '
    BEGIN {
        n = split(layers, names, " ")
        for (i = 1; i <= n; i++) rank[names[i]] = i
        lines = split(uses, rows, "\n")
        for (i = 1; i <= lines; i++) {
            m = split(rows[i], words, " ")
            declared[words[1]] = 1
            for (j = 2; j <= m; j++) named[words[1], words[j]] = 1
        }
    }
    { included[$1, $2] = 1 }
    END {
        for (i = 1; i <= n; i++) {
            from = names[i]
            if (!(from in declared)) {
                printf "CMakeLists.txt: no tolvi_layer(%s ...) line: every layer is a library\n", from
                continue
            }
            for (j = 1; j < i; j++) {
                to = names[j]
                if (included[from, to] && !named[from, to])
                    printf "CMakeLists.txt: tolvi_layer(%s USES ...) lacks %s, which %s includes\n", from, to, from
                if (named[from, to] && !included[from, to])
                    printf "CMakeLists.txt: tolvi_layer(%s USES ...) names %s, which %s does not include\n", from, to, from
            }
            for (j = i + 1; j <= n; j++)
                if (named[from, names[j]])
                    printf "CMakeLists.txt: tolvi_layer(%s USES ...) names %s, a later layer\n", from, names[j]
        }
    }')
    if [ -n "$library_faults" ]; then
        faults=$(printf '%s\n%s' "$faults" "$library_faults" | sed '/^$/d')
    fi
fi

if [ -z "$faults" ]; then
    echo "check-layers: every include follows the layer order ($layers)"
    exit 0
fi
count=$(printf '%s\n' "$faults" | wc -l)
echo "Against the layer rules ($layers):"
printf '%s\n' "$faults"
echo "check-layers: $count fault(s) against the layer rules"
if [ "$report_only" = 1 ]; then
    echo "check-layers: report only; not failing"
    exit 0
fi
exit 1
