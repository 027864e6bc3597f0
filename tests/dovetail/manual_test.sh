#!/usr/bin/env bash
# The manual pages against the programs: the options each page's OPTIONS
# section describes are exactly those that the program's --help, which is
# made from the program's table, lists; and the page's --version and
# --help entries say what the program prints.
# Usage: manual_test.sh MAN-FOLDER DOVETAIL DOVETAIL-TARGET
# SPDX-License-Identifier: MIT
set -u
export LC_ALL=C
folder=$1
shift
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for program in "$@"; do
    name=${program##*/}
    page=$folder/$name.1
    helped=$("$program" --help | grep -o -- '--[a-z][-a-z0-9]*' | sort -u | xargs)
    # The OPTIONS section's tagged paragraphs: .TP or .TQ, then the option line.
    described=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" |
        grep -A1 '^\.T[PQ]' | grep '^\.B' | grep -o -- '\\-\\-[a-z][-a-z0-9\\]*' |
        sed 's/\\//g' | sort -u | xargs)
    if [ "$helped" != "$described" ]; then
        fail "$name: --help lists '$helped', the manual page describes '$described'"
    fi
    # Each line of the copyright and licence that --version prints is in the page.
    "$program" --version | tail -n +2 | while IFS= read -r line; do
        words=${line%%:*}
        grep -qF -- "$words" "$page" || echo "FAIL: $name: the page does not say '$words'"
    done | grep . && failures=$((failures + 1))
done

echo "manual pages: $failures failed"
[ "$failures" -eq 0 ]
