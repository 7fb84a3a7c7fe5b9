#!/usr/bin/env bash
# The start-up screen, headless on the manual clock:
#   - two runs of 900 frames on one data folder each end on the game screen; analytics hold
#     "Splash_OpenApp" with "1", then "2"; the first start asks only for the advert between
#     stages, the second for one start-up advert (placement 5);
#   - with "CurrentStage" and "UnlockedStage" at 491 the run ends on the stage selection.
#   tests/e2e/startup_e2e.sh [BIN_DIR]        (default: build/bin)
# The last frame of each run is kept in $QUILLORA_E2E_SHOTS when that is set (drawing every frame
# off screen makes the runs slower, so only then).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "startup_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"
data="$work/data"

run() {  # run NAME: 900 frames on the shared data folder; the screens left on $work/NAME.out
  local name=$1 shot=()
  [ -n "${QUILLORA_E2E_SHOTS:-}" ] && mkdir -p "$QUILLORA_E2E_SHOTS" && shot=(--screenshot "$QUILLORA_E2E_SHOTS/$name.png")
  "$bin" --headless --manual-clock --frames 900 --ads fill --dump-screens --data-dir "$data" \
    "${shot[@]}" >"$work/$name.out" 2>"$work/$name.log"
}
open_counts() { grep -o '"name":"Splash_OpenApp","params":\[{"name":"open_app_count","type":"string","value":"[0-9]*"' "$data/analytics.jsonl" | sed 's/.*"value":"//; s/"$//' | paste -sd' '; }
requests() { grep -c "\"event\":\"request\",.*\"kind\":\"interstitial\",\"placement\":$1," "$data/ads.jsonl" || true; }

check "the first run exits 0" run first
check "it ends on the game screen" grep -qx 'screens: GameDraw' "$work/first.out"
check "it counts the first open" test "$(open_counts)" = "1"
check "it asks for the advert between stages" test "$(requests 2)" -eq 1
check "and for no start-up advert" test "$(requests 5)" -eq 0
check "the open count is kept" grep -q '"OPEN_COUNT": 1' "$data/prefs.json"

check "the second run exits 0" run second
check "it ends on the game screen too" grep -qx 'screens: GameDraw' "$work/second.out"
check "it counts the second open" test "$(open_counts)" = "1 2"
check "one start-up advert was asked for" test "$(requests 5)" -eq 1
check "and shown, being ready" grep -q '"event":"shown","game_time":[0-9.]*,"kind":"interstitial","placement":5' "$data/ads.jsonl"
check "no error on the way" bash -c "! grep -q '^\[error\]' '$work/first.log' '$work/second.log'"

# Every stage played: the stage selection opens, the reminders are cancelled.
sed -i 's/"CurrentStage": [0-9]*/"CurrentStage": 491/; s/"UnlockedStage": [0-9]*/"UnlockedStage": 491/' "$data/prefs.json"
grep -q '"UnlockedStage": 491' "$data/prefs.json" ||
  sed -i 's/"int": {/"int": {"UnlockedStage": 491, /' "$data/prefs.json"
check "the run past the last stage exits 0" run past
check "it ends on the stage selection" grep -qx 'screens: StageSelect' "$work/past.out"
check "with no reminder left" bash -c "! grep -q '\"status\": \"scheduled\"' '$data/notifications.json'"

if [ "$failed" -ne 0 ]; then
  for name in first second past; do echo "--- $name"; cat "$work/$name.out"; tail -n 15 "$work/$name.log"; done
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
