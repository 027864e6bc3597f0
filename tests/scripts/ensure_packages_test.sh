#!/usr/bin/env bash
# tools/ensure-packages against a fake apt-get, dpkg-query, id and sudo: which
# packages reach apt-get and how, what a sudo that resets the environment
# leaves it, and that a name that is no Debian package name runs nothing.
# Usage: ensure_packages_test.sh ENSURE-PACKAGES
# SPDX-License-Identifier: MIT
set -u
script=$(cd "$(dirname "$1")" && pwd)/${1##*/}
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fakes: dpkg-query knows the packages in $work/installed, apt-get writes
# its DEBIAN_FRONTEND and arguments to $work/apt.log, id gives $FAKE_UID, and
# sudo, as its env_reset does, passes on nothing of the environment but PATH.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
for name; do :; done
grep -qx -- "$name" "$FAKE_STATE/installed" && printf 'install ok installed'
exit 0
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$FAKE_STATE/apt.log"
FAKE
cat >"$work/bin/id" <<'FAKE'
#!/bin/sh
echo "$FAKE_UID"
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/bin/sh
exec env -i PATH="$PATH" FAKE_STATE="$FAKE_STATE" "$@"
FAKE
chmod +x "$work"/bin/*
# A file that a glob among the names would match.
touch "$work/local.deb"

# check NAME UID INSTALLED STATUS APT-LOG STDERR-HOLDS PACKAGE...
check() {
    local name=$1 uid=$2 installed=$3 expected_status=$4 expected_log=$5 said=$6 status=0 log
    shift 6
    # shellcheck disable=SC2086 # one package a word
    printf '%s\n' $installed >"$work/installed"
    : >"$work/apt.log"
    (cd "$work" && PATH="$work/bin:$PATH" FAKE_UID=$uid FAKE_STATE=$work \
        sh "$script" "$@" >/dev/null 2>"$work/stderr") || status=$?
    log=$(cat "$work/apt.log")
    if [ "$status" != "$expected_status" ] || [ "$log" != "$expected_log" ] \
        || [[ $(cat "$work/stderr") != *"$said"* ]]; then
        echo "FAIL: $name: expected status $expected_status, '$said' on stderr, and apt-get calls:"
        echo "${expected_log:-  (none)}"
        echo "got status $status and:"
        echo "${log:-  (none)}"
        sed 's/^/  stderr: /' "$work/stderr"
        failures=$((failures + 1))
    fi
}

update="DEBIAN_FRONTEND=noninteractive update -qq"
install="DEBIAN_FRONTEND=noninteractive install -y -qq --no-install-recommends --"

check "as root, only the missing packages" 0 "make" 0 "$update
$install cmake g++" "installing: cmake g++" make cmake g++
check "through a sudo that resets the environment" 1000 "" 0 "$update
$install cmake" "installing: cmake" cmake
check "nothing when every package is there" 1000 "make cmake" 0 "" "" make cmake
for hostile in '*.deb' '-oDPkg::Pre-Invoke::=touch pwned' 'Cmake' 'c' '' 'lib foo' 'make;id'; do
    check "the name '$hostile' refused" 0 "" 2 "" "refused: '$hostile'" cmake "$hostile"
done
[ ! -e "$work/pwned" ] || { echo "FAIL: a refused name ran a command"; failures=$((failures + 1)); }

echo "ensure-packages: $failures failed"
[ "$failures" -eq 0 ]
