#!/usr/bin/env bash
# scripts/play shows how far the build is: scripts/progress turns Ninja's and Make's step lines
# into "building: N% (done of total steps)", one line per tenth when not on a terminal, and lets
# every other line (a compiler error) through.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/e2e/lib/checks.sh

ninja_out=$( (printf '[0/2] Re-checking globbed directories...\n[1/2] Re-running CMake...\n'
  for i in $(seq 1 200); do echo "[$i/200] Building CXX object src/f$i.cpp.o"; done) |
  sed '59a src/judging/Gesture.cpp:12:3: error: expected ;' | scripts/progress)
check "Ninja: its folder re-check is not the build" test "$(grep -c 'of 2 steps' <<<"$ninja_out")" -eq 0
check "Ninja: the first step is shown" grep -qx 'building: 0% (1 of 200 steps)' <<<"$ninja_out"
check "Ninja: one line per tenth" test "$(grep -c '^building:' <<<"$ninja_out")" -eq 11
check "Ninja: the last step is shown" grep -qx 'building: 100% (200 of 200 steps)' <<<"$ninja_out"
check "Ninja: a compiler error gets through" grep -qx 'src/judging/Gesture.cpp:12:3: error: expected ;' <<<"$ninja_out"

make_out=$(printf '[  5%%] Building CXX object a.o\n[ 52%%] Building CXX object b.o\n[100%%] Linking quillora\n' |
  scripts/progress)
check "Make: percentages are read" grep -qx 'building: 52% (52 of 100 steps)' <<<"$make_out"
check "nothing to do prints nothing" test -z "$(echo 'ninja: no work to do.' | scripts/progress)"

echo "build progress: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
