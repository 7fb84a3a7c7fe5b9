#!/usr/bin/env bash
# The game in a real window under Xvfb, played with the mouse (xdotool):
#   - a fresh start opens stage 1; drawing its solution wins it (progress written at once), and
#     the result screen comes over it with its next-stage button;
#   - clicking the button opens stage 2; a wrong stroke there does not win it;
#   - asked to stop, it ends cleanly.
#   tests/e2e/game_window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). Screenshots of each step
# are kept in $QUILLORA_E2E_SHOTS when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "game_window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "game_window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
source "tests/e2e/lib/checks.sh"
data="$work/data"
events="$data/analytics.jsonl"

source "tests/e2e/lib/gamewindow.sh"
picture1=$(stage_picture 1)
picture2=$(stage_picture 2)

start_xvfb
start_game "$work/game.log" --data-dir "$data"

button_shown() { is_green "$(pixel "$((next_x - 120))" "$next_y")"; }  # beside its label
button_hidden() { ! button_shown; }
last_score_fails() { grep 'Score:' "$work/game.log" | tail -n1 | grep -q 'Score:0/0.8'; }
stage2_not_won() { ! grep -q "\"value\":\"$picture2\"" "$events"; }

# 1. Stage 1 opens and is shown (the screen reports the network when it is fully visible).
check "a fresh start opens stage 1" wait_for "$work/game.log" "^\[info\] $picture1\$" 30
check "stage 1 is shown" wait_for "$events" '"Game_Internet_' 30
sleep 0.3
shot 1-stage1
check "no next-stage button before the win" button_hidden

# 2. Its solution, drawn with the mouse, wins it.
draw "$(solution_of "$picture1")"
check "the stroke is judged a pass" wait_for "$work/game.log" 'Score:1/0.8' 10
check "the win is reported" wait_for "$events" '"Game_Victory".*"stage_name"' 10
check "the win is on disk at once" wait_for "$data/prefs.json" '"UnlockedStage": 2' 5
check "the result screen shows its next-stage button" result_shown
shot 2-stage1-won

# 3. The button opens stage 2.
move "$next_x" "$result_next_y"; sleep 0.1; xdotool click 1
check "the next-stage button opens stage 2" wait_for "$work/game.log" "^\[info\] $picture2\$" 10
check "stage 2 is shown" wait_for "$events" '"Game_Internet_.*"value":2' 10
sleep 0.3
shot 3-stage2

# 4. A wrong stroke does not win stage 2.
judged_before=$(grep -c 'Score:' "$work/game.log" || true)
draw "$(printf '%s\n' '60 450' '160 450' '270 450' '380 450' '480 450')"
wait_for_more() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(grep -c 'Score:' "$work/game.log")" -gt "$judged_before" ] && return 0
    sleep 0.1
  done
  return 1
}
check "the wrong stroke is judged" wait_for_more
sleep 0.5
shot 4-stage2-wrong
check "it fails" last_score_fails
check "stage 2 is not won" stage2_not_won
check "no next-stage button" button_hidden
check "progress unchanged" grep -q '"UnlockedStage": 2' "$data/prefs.json"

# 5. Asked to stop (as a desktop session ending asks), the game ends cleanly.
stop_game
check "the game ends cleanly" test "$game_status" -eq 0

if [ "$failed" -ne 0 ]; then
  echo "--- game log (tail)"; tail -n 40 "$work/game.log"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
