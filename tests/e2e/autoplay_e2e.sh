#!/usr/bin/env bash
# The whole game played through headless, on a fresh data folder:
#   - `--autoplay 1-490` passes every stage and leaves "UnlockedStage" at 491;
#   - the next plain start opens the continue stage, 490;
#   - `--replay` tells a stroke that wins from one that does not, and refuses a broken file;
#   - autoplay stopped early says so and fails; with analytics unavailable nothing is reported.
# The analytics records are in the data folder (analytics.jsonl).
# The full range takes well under a minute even in the sanitizer build, so both builds run it.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "autoplay_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"
source "tests/e2e/lib/content.sh"
last_picture=$(stage_picture 490)
"$bin" --version

# 1. Every stage, as fast as the machine allows.
data="$work/data"
start=$(date +%s%N)
status=0
"$bin" --headless --autoplay 1-490 --data-dir "$data" >"$work/autoplay.out" 2>"$work/autoplay.log" || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "      autoplay 1-490: ${elapsed_ms} ms"
check "autoplay exits 0" test "$status" -eq 0
check "last line counts 490 passed" test "$(tail -n1 "$work/autoplay.out")" = "autoplay: 490 passed, 0 failed"
check "one line per stage" test "$(grep -c '^stage [0-9]* (.*): passed' "$work/autoplay.out")" -eq 490
check "stage 490 came last" grep -q "^stage 490 ($last_picture): passed" "$work/autoplay.out"
check "UnlockedStage is 491" grep -q '"UnlockedStage": 491' "$data/prefs.json"
if [ "$status" -ne 0 ]; then grep -v ': passed' "$work/autoplay.out" | head -20; fi

# 2. The next start opens the continue stage.
# Through the start-up screen, which waits for analytics and loads the picture first.
"$bin" --headless --verbose --manual-clock --frames 600 --data-dir "$data" >"$work/second.out" 2>"$work/second.log"
check "the next start plays stage 490" grep -q "^\[info\] $last_picture\$" "$work/second.log"
last_start=$(grep '"name":"Game_Start"' "$data/analytics.jsonl" | tail -n1)
check "its Game_Start names stage 490" grep -q '"value":"490"' <<<"$last_start"

# 3. Replays: stage 1's solution, then a straight line on stage 2 (540 x 960, from the top left).
solution=$(points_of "$(solution_file "$(stage_picture 1)")" | replay_stroke)
line=$(awk 'BEGIN { for (x = 60; x <= 480; x += 6) printf "%s[%d, 450]", (x > 60 ? ", " : ""), x }')
cat >"$work/replay.json" <<EOF
[ {"stage": 1, "strokes": [[$solution]]},
  {"stage": 2, "screen": [540, 960], "strokes": [[$line]]} ]
EOF
"$bin" --headless --replay "$work/replay.json" --data-dir "$work/replay-data" >"$work/replay.out" 2>"$work/replay.log"
check "the solution replayed wins" grep -qx 'stage 1: won' "$work/replay.out"
check "a straight line does not" grep -qx 'stage 2: not won (best score 0.000)' "$work/replay.out"
check "replay sums up" test "$(tail -n1 "$work/replay.out")" = "replay: 1 won, 1 not won"
echo '[{"stage": 1, "strokes": [[[1, 2], [3]]]}]' >"$work/broken.json"
status=0
"$bin" --headless --replay "$work/broken.json" --data-dir "$work/replay-data" 2>"$work/broken.log" || status=$?
check "a broken replay file is refused with exit code 2" test "$status" -eq 2
check "and the reason" grep -q 'entry 1, stroke 1, position 2 must be \[x, y\]' "$work/broken.log"

# 4. Cut short, autoplay says so and fails.
status=0
"$bin" --headless --autoplay 1-3 --frames 5 --data-dir "$work/short" >"$work/short.out" 2>/dev/null ||
  status=$?
check "autoplay stopped early fails" test "$status" -ne 0
check "and says so" grep -q '^autoplay: stopped before the end' "$work/short.out"

# 5. With analytics unavailable the stage is played the same and nothing is reported.
"$bin" --headless --autoplay 1 --analytics unavailable --data-dir "$work/silent" >"$work/silent.out" 2>/dev/null
check "analytics unavailable: the stage still passes" grep -qx 'autoplay: 1 passed, 0 failed' "$work/silent.out"
check "analytics unavailable: nothing recorded" test ! -s "$work/silent/analytics.jsonl"
check "analytics available: the same run reports" grep -q '"Game_Victory"' "$data/analytics.jsonl"

if [ "$failed" -ne 0 ]; then
  echo "--- autoplay log (tail)"; tail -n 30 "$work/autoplay.log"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
