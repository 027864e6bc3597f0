#!/usr/bin/env bash
# script/run and make run in a fresh clone, first bare and then built: their
# standard output is exactly the program's, script/run exits with the
# program's status, and an up-to-date build says nothing at all.
# Usage: script_run_test.sh REPOSITORY   (its HEAD is cloned; this builds it)
# SPDX-License-Identifier: MIT
set -u
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet "$1" "$work/tree" || exit 1
cd "$work/tree" || exit 1
program=./build/release/src/dovetail/dovetail

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The bare tree: the build's whole say on stderr, the JSON alone on stdout.
status=0
script/run --male -o json >"$work/bare.json" 2>"$work/bare.err" || status=$?
[ "$status" -eq 0 ] || fail "script/run on the bare tree exited with $status: $(cat "$work/bare.err")"
python3 -m json.tool "$work/bare.json" >/dev/null || fail "script/run's output on the bare tree is not JSON"
[ -s "$work/bare.err" ] || fail "the build of the bare tree said nothing on stderr"

# check NAME COMMAND... : on the built tree, stdout and the status are the
# program's own for the same arguments, and stderr is too.
check() {
    local name=$1 status=0 expected_status=0
    shift
    "$program" "${@:2}" <"$work/input" >"$work/expected.out" 2>"$work/expected.err" || expected_status=$?
    "$1" "${@:2}" <"$work/input" >"$work/got.out" 2>"$work/got.err" || status=$?
    cmp -s "$work/expected.out" "$work/got.out" || fail "$name: stdout is not the program's: $(diff "$work/expected.out" "$work/got.out")"
    cmp -s "$work/expected.err" "$work/got.err" || fail "$name: stderr is not the program's: $(diff "$work/expected.err" "$work/got.err")"
    [ "$status" -eq "$expected_status" ] || fail "$name: status $status, the program's $expected_status"
}

: >"$work/input"
printf 'kind,angle\nm,60\nm,x\n' >"$work/parts.csv"
cmp -s "$work/bare.json" <("$program" --male -o json) || fail "the bare tree's output is not the program's"
check "JSON of one dovetail" script/run --male -o json
check "a batch with a bad row, status 1" script/run --batch "$work/parts.csv"
check "an unknown option, status 2" script/run --no-such-option
printf 'm\n\n\n\n\n' >"$work/input"
check "the dialogue through a pipe" script/run
# make run takes no arguments; its output is the dialogue's.
make_run() { make run; }
check "make run, the dialogue through a pipe" make_run

echo "script/run: $failures failed"
[ "$failures" -eq 0 ]
