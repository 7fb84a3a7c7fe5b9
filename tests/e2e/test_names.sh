#!/usr/bin/env bash
# Test names read well in the test output: every case of a parameterised suite is named by the
# suite's name generator, never by the bare index gtest falls back to (Cases/Parse.Reads/0, /1...).
set -euo pipefail
bin="$1"
list=$("$bin/quillora_tests" --gtest_list_tests)
# Test lines are indented; what follows "#" is gtest's print-out of the parameter.
unnamed=$(grep '^  ' <<<"$list" | sed 's/ *#.*//' | grep -E '/0$' || true)
if [ -n "$unnamed" ]; then
  echo "parameterised tests without a name generator:" >&2
  echo "$unnamed" | sed 's/^ */  /' >&2
  exit 1
fi
echo "test names: $(grep -c '^  ' <<<"$list") tests, every case named"
