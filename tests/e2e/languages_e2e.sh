#!/usr/bin/env bash
# The game screen in the player's language: the same headless run shows different pictures in
# English, Japanese and Arabic (`--language`); the run's language is not stored, while a new
# player's system language is; an unknown code is refused.
#   tests/e2e/languages_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs ImageMagick (scripts/setup installs it). The screenshots are kept in $QUILLORA_E2E_SHOTS
# when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "languages_e2e: $bin is not built" >&2; exit 1; }
command -v compare >/dev/null || { echo "languages_e2e: ImageMagick is missing (run scripts/setup)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
source "tests/e2e/lib/checks.sh"

run() {  # run NAME [ARGS...]: 600 frames headless on a fresh data folder, then a screenshot
  local name=$1; shift
  "$bin" --headless --manual-clock --frames 600 --data-dir "$work/$name" --screenshot "$shots/$name.png" "$@" \
    >"$work/$name.log" 2>&1
}
# How many pixels of two screenshots differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
differ() { [ "$(differing "$shots/$1.png" "$shots/$2.png" | cut -d' ' -f1)" -gt 500 ]; }

for code in en ja ar; do
  check "a run in $code" run "$code" --language "$code"
done
check "Japanese differs from English" differ ja en
check "Arabic differs from English" differ ar en
check "Arabic differs from Japanese" differ ar ja
check "the run's language is not stored" bash -c "! grep -q PP_KEY_LANGUAGE '$work/ja/prefs.json'"
check "no text is missing" bash -c "! grep -q 'Localize missing ID' '$work/en.log' '$work/ja.log' '$work/ar.log'"

# A new player on a Japanese desktop gets Japanese, and keeps it.
check "a Japanese desktop" env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 "$bin" --headless --manual-clock \
  --frames 600 --data-dir "$work/system" >/dev/null 2>&1
check "its language is stored" grep -q '"PP_KEY_LANGUAGE": "Japanese"' "$work/system/prefs.json"

status=0
"$bin" --headless --frames 1 --language xx >"$work/bad.log" 2>&1 || status=$?
check "an unknown language code is refused" test "$status" -ne 0
check "with a clear message" grep -q "expected one of en, vi, ja" "$work/bad.log"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
