#!/usr/bin/env bash
# The shell examples of the README and the manual pages, run through the real
# programs: each command's output (stdout, then stderr, as a terminal shows
# them) must be the example's, byte for byte.
# An example is a line "$ command" in a fenced block of Markdown or an .nf
# block of roff, and its output the lines after it up to the next command or
# the block's end. "$ cat FILE" makes FILE for the commands that follow.
# Usage: examples_test.sh PROGRAM-FOLDER DOCUMENT...
# SPDX-License-Identifier: MIT
set -u
export LC_ALL=C
programs=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
examples=0
end_of_block=$'\x1e'

# The examples' blocks of a document as plain lines, each block followed by a
# line holding only the end-of-block mark.
blocks() {
    case $1 in
    *.md)
        awk -v mark="$end_of_block" '/^```/ { if (inside) print mark; inside = !inside; next }
            inside' "$1"
        ;;
    *)
        awk -v mark="$end_of_block" '/^\.fi/ { if (inside) print mark; inside = 0; next }
            inside && !/^\.\\"/ { print }
            /^\.nf/ { inside = 1 }' "$1" |
            sed -e 's/\\(aq/'"'"'/g' -e 's/\\(dq/"/g' -e 's/\\(+-/±/g' -e 's/\\-/-/g' \
                -e 's/\\&//g' -e 's/\\f[BIPR]//g' -e 's/\\e/\\/g'
        ;;
    esac
}

# Runs the pending command of $document and compares its output with the
# expected lines.
check() {
    [ -n "$command" ] || return 0
    if [[ $command =~ ^cat\ ([A-Za-z0-9_.-]+)$ ]]; then
        cp "$work/expected" "$work/files/${BASH_REMATCH[1]}"
    else
        examples=$((examples + 1))
        (cd "$work/files" && PATH="$programs:$PATH" bash -c "$command" >"$work/actual" 2>"$work/errors")
        cat "$work/errors" >>"$work/actual"
        if ! cmp -s "$work/expected" "$work/actual"; then
            echo "FAIL: $document: \$ $command"
            diff "$work/expected" "$work/actual" | sed 's/^/    /'
            failures=$((failures + 1))
        fi
    fi
    command=
}

for document in "$@"; do
    rm -rf "$work/files"
    mkdir "$work/files"
    command=
    while IFS= read -r line; do
        if [ "$line" = "$end_of_block" ]; then
            check
        elif [[ $line == '$ '* ]]; then
            check
            command=${line#'$ '}
            command=${command//.\/build\/release\/src\/dovetail\//}
            : >"$work/expected"
        elif [ -n "$command" ]; then
            printf '%s\n' "$line" >>"$work/expected"
        fi
    done < <(blocks "$document")
done

echo "examples: $examples run, $failures failed"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
