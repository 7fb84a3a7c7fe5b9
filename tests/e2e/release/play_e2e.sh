#!/usr/bin/env bash
# The player's command: `scripts/play -- ARGS` builds and starts the release build (not the
# developers' sanitizer build, slower and ended with exit code 1 by any leak a library has),
# keeps the data under $XDG_DATA_HOME, and a short headless run exits 0.
#   tests/e2e/release/play_e2e.sh        (from the release build in build/release/)
set -euo pipefail
cd "$(dirname "$0")/../../.."
source tests/e2e/lib/checks.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
scripts/play -- --version >"$work/version.out" 2>&1 || status=$?
check "--version through scripts/play exits 0" test "$status" -eq 0
check "it is the release build" grep -q '^Quillora .*, release build$' "$work/version.out"

status=0
XDG_DATA_HOME="$work/xdg" scripts/play -- --headless --frames 60 >"$work/play.out" 2>&1 || status=$?
check "scripts/play -- --headless --frames 60 exits 0" test "$status" -eq 0
check "it starts build/release/bin/quillora" grep -q '^Starting build/release/bin/quillora --headless' "$work/play.out"
check "the player's data is under \$XDG_DATA_HOME" test -f "$work/xdg/quillora/prefs.json"

[ "$failed" -ne 0 ] && tail -n 20 "$work/play.out"
summary
[ "$failed" -eq 0 ]
