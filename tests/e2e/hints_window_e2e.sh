#!/usr/bin/env bash
# Hints in a real window under Xvfb, played with the mouse (xdotool), on a fresh data folder with
# adverts that fill:
#   - stage 1: a wrong stroke pops the hint counter in (the starting hint), the hint button spends
#     it and the solution dots show, the solution wins;
#   - stage 2: a wrong stroke shows the counter's plus (no hint left), the hint button plays a
#     test advert that is watched to the end and closed, the hint earned is spent, dots, win.
#   tests/e2e/hints_window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick. Screenshots are kept in $QUILLORA_E2E_SHOTS when set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "hints_window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "hints_window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
source "tests/e2e/lib/gamewindow.sh"
source "tests/e2e/lib/checks.sh"
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
data="$work/data"
events="$data/analytics.jsonl"
log="$work/game.log"

# The hint button (282, 560 canvas units from the centre) and its counter badge above it.
hint_x=481; hint_y=60
badge_x=513; badge_y=29
wrong=$(awk 'BEGIN { for (x = 80; x <= 460; x += 8) printf "%d 450\n", x }')
count() { grep -c "\"name\":\"$1\"" "$events" || true; }
# The badge's colour: white with the count, or the plus button's green.
is_white() { awk -v c="$1" 'BEGIN { split(c, v, ","); exit !(v[1] > 230 && v[2] > 230 && v[3] > 230) }'; }
close_button() { grep -o 'close button at ([0-9]*, [0-9]*)' "$log" | tail -n1 | tr -dc '0-9 '; }

start_xvfb
game_ads=fill
start_game "$log" --data-dir "$data"
check "the game screen opens" wait_for "$log" "$(stage_picture 1)" 20
sleep 2

# 1. Stage 1: the wrong stroke, the counter, the starting hint spent.
draw "$wrong"
sleep 0.8
shot 1-wrong-stroke
check "the counter pops in with the starting hint" is_white "$(pixel "$((badge_x - 8))" "$((badge_y + 8))")"
click "$hint_x" "$hint_y"
sleep 1
shot 2-dots
check "the hint is shown" test "$(count Game_HintShow_Success)" -eq 2
draw "$(solution_of "$(stage_picture 1)")"
check "stage 1 is won" wait_for "$events" 'Game_Victory_Stage1' 10
sleep 0.5
click "$next_x" "$next_y"
check "stage 2 opens" wait_for "$log" "$(stage_picture 2)" 10
sleep 2

# 2. Stage 2: no hint left, one earned with a test advert, then spent.
draw "$wrong"
sleep 0.8
shot 3-plus
check "the counter shows the plus" is_green "$(pixel "$((badge_x - 8))" "$((badge_y + 8))")"
click "$hint_x" "$hint_y"
check "a rewarded test advert is shown" wait_for "$log" 'close button at' 15
sleep 6  # past its countdown
shot 4-advert
read -r cx cy <<<"$(close_button)"
click "$cx" "$cy"
sleep 1.5
check "the advert earned a hint" test "$(count Game_HintBtnClick_NoHintLeft)" -eq 2
check "and the counter shows it" is_white "$(pixel "$((badge_x - 8))" "$((badge_y + 8))")"
click "$hint_x" "$hint_y"
sleep 1
shot 5-dots
check "the earned hint is shown" test "$(count Game_HintShow_Success)" -eq 4
draw "$(solution_of "$(stage_picture 2)")"
check "stage 2 is won" wait_for "$events" 'Game_Victory_Stage2' 10
sleep 0.5
shot 6-won
stop_game
check "no hint is left" grep -q '\\"hintAcquired\\":0' "$data/prefs.json"

if [ "$failed" -ne 0 ]; then echo "--- game log (tail)"; tail -n 30 "$log"; fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
