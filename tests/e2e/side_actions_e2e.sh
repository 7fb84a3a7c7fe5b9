#!/usr/bin/env bash
# Hints, skip and the next-stage way, played headless on fresh data folders:
#   - with adverts that fill, a replay spends the starting hint on stage 1, earns one with an
#     advert and spends it on stage 2, and skips stage 3 with a rewarded advert; no hint is left;
#   - offline, skip shows the no-internet popup: the stage is not won and only the click is logged;
#   - autoplay of every stage with adverts that fill passes, the interstitials between stages
#     never closer than the pacing (18 s of game time).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "side_actions_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"
source "tests/e2e/lib/content.sh"

solution() {  # stage -> its picture's solution as a replay stroke
  points_of "$(solution_file "$(stage_picture "$1")")" | replay_stroke
}
events() {  # data folder, event name -> how many presses logged it (two records a press)
  grep -c "\"name\":\"$2\"" "$1/analytics.jsonl" || true
}

# 1. Hints and skip with adverts that fill.
cat >"$work/hints.json" <<JSON
[ {"stage": 1, "strokes": ["hint", [$(solution 1)]]},
  {"stage": 2, "strokes": ["hint", "hint", [$(solution 2)]]},
  {"stage": 3, "strokes": ["skip"]} ]
JSON
data="$work/hints"
"$bin" --headless --replay "$work/hints.json" --ads fill --data-dir "$data" >"$work/hints.out" 2>"$work/hints.log"
check "three stages won" test "$(tail -n1 "$work/hints.out")" = "replay: 3 won, 0 not won"
check "two hints shown" test "$(events "$data" Game_HintShow_Success)" -eq 4
check "one earned by an advert" test "$(events "$data" Game_HintBtnClick_NoHintLeft)" -eq 2
check "the skip advert won stage 3" test "$(events "$data" Game_RewardSkip_Success)" -eq 1
check "no hint is left" grep -q '\\"hintAcquired\\":0' "$data/prefs.json"

# 2. Skip offline.
echo '[{"stage": 1, "strokes": ["skip"]}]' >"$work/skip.json"
data="$work/offline"
"$bin" --headless --replay "$work/skip.json" --offline --data-dir "$data" >"$work/skip.out" 2>"$work/skip.log"
check "offline, skip does not win" grep -qx 'stage 1: not won (best score 0.000)' "$work/skip.out"
check "it logs the click" test "$(events "$data" Game_RewardSkip_BtnClick)" -eq 1
check "and no success" test "$(events "$data" Game_RewardSkip_Success)" -eq 0

# 3. Every stage with adverts that fill, the interstitials paced.
data="$work/autoplay"
status=0
"$bin" --headless --autoplay 1-490 --ads fill --data-dir "$data" >"$work/autoplay.out" 2>"$work/autoplay.log" || status=$?
check "autoplay with adverts passes" test "$(tail -n1 "$work/autoplay.out")" = "autoplay: 490 passed, 0 failed"
check "and exits 0" test "$status" -eq 0
grep '"event":"shown"' "$data/ads.jsonl" | grep '"kind":"interstitial"' |
  grep -o '"game_time":[0-9.]*' | cut -d: -f2 >"$work/inter_times"
shown=$(wc -l <"$work/inter_times")
echo "      interstitials shown: $shown"
check "interstitials are shown between stages" test "$shown" -ge 1
check "never closer than 18 s" awk 'NR > 1 && $1 - last < 18 { bad = 1 } { last = $1 } END { exit bad }' "$work/inter_times"

if [ "$failed" -ne 0 ]; then
  for f in hints.out hints.log skip.out autoplay.out; do echo "--- $f"; tail -n 20 "$work/$f"; done
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
