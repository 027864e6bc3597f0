#!/usr/bin/env bash
# The bash completion as a user at the prompt meets it, through
# bash-completion: for each command line typed so far, the words offered;
# and every option that a program's --help names is offered for that program.
# Usage: completion_test.sh COMPLETION-SCRIPT DOVETAIL DOVETAIL-TARGET
# SPDX-License-Identifier: MIT
set -u
export LC_ALL=C
bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -f "$bash_completion" ]; then
    echo "FAIL: bash-completion is not installed ($bash_completion)"
    exit 1
fi
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=../../completions/dovetail.bash
source "$1"
dovetail=$2
target=$3
failures=0

# The words offered for a command line typed so far, sorted on one line. The
# line is split into words as bash splits it for completion: blanks separate
# words, and each run of "=", "<" or ">" is a word of its own.
offered() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$(sed -E 's/([=<>]+)/ \1 /g' <<<"$line")"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _dovetail "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/parts.csv" "$folder/plan.txt"
cd "$folder" || exit 1

# Each case: the line typed so far | the words offered.
cases=(
    "dovetail --m|--male --measurement --measurement-tolerance --measurement2"
    "dovetail-target --m|--male --measurement-tolerance"
    "dovetail-target --b|--batch --bottom"
    "dovetail --b|--batch"
    "dovetail --output |csv json text"
    "dovetail-target -o c|csv"
    "dovetail --output=j|json"
    "dovetail-target --output=|csv json text"
    "dovetail --male --pin |"
    "dovetail --unit |in mm"
    "dovetail-target --pin-class Z|Z ZZ"
    "dovetail --pin-series=f|fractional"
    "dovetail-target -m --top |"
    "dovetail --male p|"
    "dovetail --batch p|parts.csv plan.txt"
    "dovetail-target --batch pa|parts.csv"
    "dovetail --batch=pa|parts.csv"
    "dovetail-target --batch=|parts.csv plan.txt"
    "dovetail -m -o csv > pa|parts.csv"
    "dovetail-target -m --top 2 -o json >pl|plan.txt"
    "dovetail -m 2> p|parts.csv plan.txt"
    "dovetail --batch < pa|parts.csv"
    "dovetail > out.txt --output |csv json text"
    "dovetail-target -m > out.txt --t|--top"
)
for entry in "${cases[@]}"; do
    line=${entry%%|*}
    expected=${entry#*|}
    got=$(offered "$line")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: '$line': expected '$expected', got '$got'"
        failures=$((failures + 1))
    fi
done

# The options each program's help names, all offered, and none besides:
# --help comes from the program's table, so the completion cannot drift
# from it either way.
for program in "$dovetail" "$target"; do
    name=${program##*/}
    all=" $(offered "$name --") "
    helped=" $("$program" --help | grep -o -- '--[a-z][-a-z0-9]*' | sort -u | xargs) "
    for option in $helped; do
        if [[ $all != *" $option "* ]]; then
            echo "FAIL: $name --help names $option, which is not offered"
            failures=$((failures + 1))
        fi
    done
    for option in $all; do
        if [[ $helped != *" $option "* ]]; then
            echo "FAIL: $name offers $option, which --help does not name"
            failures=$((failures + 1))
        fi
    done
done

echo "completion: $failures failed"
[ "$failures" -eq 0 ]
