#!/usr/bin/env bash
# The bash completion as a user at the prompt meets it: for each command
# line typed so far, the words offered; and every option that a program's
# --help names is offered for that program.
# Usage: completion_test.sh COMPLETION-SCRIPT DOVETAIL DOVETAIL-TARGET
# SPDX-License-Identifier: MIT
set -u
export LC_ALL=C
# shellcheck source=../../completions/dovetail.bash
source "$1"
dovetail=$2
target=$3
failures=0

# The words offered for COMMAND WORD..., the last word being the one typed
# so far, sorted on one line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _dovetail "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

# check NAME EXPECTED COMMAND WORD...
check() {
    local name=$1 expected=$2 got
    shift 2
    got=$(offered "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $name: expected '$expected', got '$got'"
        failures=$((failures + 1))
    fi
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/parts.csv" "$folder/plan.txt"
cd "$folder" || exit 1

check "dovetail's options from --m" "--male --measurement" dovetail --m
check "dovetail-target's from --m" "--male" dovetail-target --m
check "dovetail-target's edges" "--batch --bottom" dovetail-target --b
check "no edges for dovetail" "--batch" dovetail --b
check "the forms" "csv json text" dovetail --output ""
check "a form begun" "csv" dovetail-target -o c
check "a form after =" "json" dovetail --output = j
check "a form right after =" "csv json text" dovetail --output =
check "nothing for a number" "" dovetail --male --pin ""
check "nothing for a width" "" dovetail-target -m --top ""
check "files after --batch" "parts.csv plan.txt" dovetail --batch p
check "a file begun" "parts.csv" dovetail-target --batch pa
check "no files without --batch" "" dovetail --male p

# The options each program's help names, all offered.
for program in "$dovetail" "$target"; do
    name=${program##*/}
    all=" $(offered "$name" --) "
    for option in $("$program" --help | grep -o -- '--[a-z]\+' | sort -u); do
        if [[ $all != *" $option "* ]]; then
            echo "FAIL: $name --help names $option, which is not offered"
            failures=$((failures + 1))
        fi
    done
done

echo "completion: $failures failed"
[ "$failures" -eq 0 ]
