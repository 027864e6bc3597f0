#!/bin/sh
# Instructions per value or per row, counted with callgrind: steadier than
# times on a shared machine, and the figure the benchmarks' goals are set in.
# SPDX-License-Identifier: MIT
#
#   bench/instructions.sh BUILD vpr ROUTINE SET
#       one valueio_bench routine (vpr_lf, to_chars_shortest, vpr_format,
#       snprintf_4lf, ...) over one value set (sixty, four_decimals,
#       random_doubles, integers, ...): per value, that is per fwrite.
#   bench/instructions.sh BUILD batch ROUTINE
#       one batch_bench routine (batch, ideal_loop, strtod_printf): per row
#       of the million, the making of the rows left out.
#
# BUILD is a build directory of the bench preset, e.g. build/bench. Needs
# valgrind (callgrind_annotate comes with it).
set -eu

usage() {
    echo "usage: $0 BUILD vpr ROUTINE SET | $0 BUILD batch ROUTINE" >&2
    exit 2
}
[ $# -ge 3 ] || usage
build=$1 kind=$2 routine=$3
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Instructions of the whole collected run, and of one function inclusively.
total() { callgrind_annotate "$out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'; }
inclusive() {
    callgrind_annotate --inclusive=yes "$out" |
        awk -v name="$1" 'index($0, name) { gsub(",", "", $1); print $1; exit }'
}

case $kind in
vpr)
    [ $# -eq 4 ] || usage
    set=$4
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        --toggle-collect="*each_value*$routine(*" \
        "$build/bench/valueio_bench" --benchmark_filter="^$routine/$set\$" \
        --benchmark_min_time=0.1 >/dev/null 2>&1
    # Calls of fwrite from the collected code: one for each value printed.
    values=$(awk '
        /^c?fn=\(/ {
            id = $1; sub(/^c?fn=/, "", id)
            name = $0; sub(/^c?fn=\([0-9]+\) ?/, "", name)
            if (name != "") names[id] = name
            if ($0 ~ /^cfn=/) callee = names[id]
            next
        }
        /^calls=/ && callee == "fwrite" { split($1, c, "="); n += c[2] }
        END { print n + 0 }' "$out")
    if [ "$values" -eq 0 ]; then
        echo "$0: $routine/$set printed nothing: no such routine or set in this build" >&2
        exit 1
    fi
    making=$(inclusive "values((anonymous namespace)::kind)")
    echo "$routine/$set: $((($(total) - ${making:-0}) / values)) instructions per value"
    ;;
batch)
    [ $# -eq 3 ] || usage
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        --toggle-collect="*$routine(benchmark::State&)*" \
        "$build/bench/batch_bench" --benchmark_filter="^$routine/" >/dev/null 2>&1
    making=$(inclusive "rows()::{lambda()#1}")
    echo "$routine: $((($(total) - ${making:-0}) / 1000000)) instructions per row"
    ;;
*) usage ;;
esac
