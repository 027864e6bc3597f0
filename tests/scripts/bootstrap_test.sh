#!/usr/bin/env bash
# script/bootstrap in a tree of its own, with a fake tools/ensure-packages
# that writes down what it is asked for: a tool or header that is there,
# wherever it is, is never asked for again; one that is missing is.
# Usage: bootstrap_test.sh BOOTSTRAP
# SPDX-License-Identifier: MIT
set -u
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/script" "$work/tree/tools" "$work/bin" "$work/first" "$work/second"
cp "$1" "$work/tree/script/bootstrap"
cat >"$work/tree/tools/ensure-packages" <<'FAKE'
#!/bin/sh
echo "$*" >>"$FAKE_STATE/asked"
FAKE
chmod +x "$work/tree/tools/ensure-packages"
# A PATH of the fakes alone, so that what is on it is known.
ln -s "$(command -v dirname)" "$work/bin/dirname"
for tool in make cmake c++; do
    printf '#!/bin/sh\n' >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
# Each header in one place only: GoogleTest's in the second directory of
# CPLUS_INCLUDE_PATH, Benchmark's in the first.
mkdir -p "$work/second/gtest" "$work/first/benchmark"
touch "$work/second/gtest/gtest.h" "$work/first/benchmark/benchmark.h"
# bash-completion is looked for where Debian installs it, on this machine.
completion=""
[ -f /usr/share/bash-completion/bash_completion ] || completion=" bash-completion"

# check NAME EXPECTED-ASKED PATH ARGUMENT...
check() {
    local name=$1 expected=$2 path=$3 status=0 asked
    shift 3
    rm -f "$work/asked"
    PATH=$path FAKE_STATE=$work CPLUS_INCLUDE_PATH="$work/first:$work/second" \
        /bin/sh "$work/tree/script/bootstrap" "$@" >/dev/null 2>"$work/stderr" || status=$?
    asked=$(cat "$work/asked" 2>/dev/null)
    if [ "$status" -ne 0 ] || [ "$asked" != "$expected" ]; then
        echo "FAIL: $name: expected ensure-packages to be asked for '$expected', got '$asked' (status $status)"
        sed 's/^/  stderr: /' "$work/stderr"
        failures=$((failures + 1))
    fi
}

check "every tool there: nothing asked for" "" "$work/bin" run
check "headers each in one place only: neither asked for" "${completion# }" "$work/bin" test
rm "$work/bin/cmake"
check "a missing tool asked for, and only it" "cmake" "$work/bin" run

echo "bootstrap: $failures failed"
[ "$failures" -eq 0 ]
