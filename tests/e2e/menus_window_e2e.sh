#!/usr/bin/env bash
# The screens around the game in a real window under Xvfb, with the mouse (xdotool):
#   - a fresh start goes through the start-up screen to stage 1;
#   - the home button opens the stage selection;
#   - a locked stage there shows the popup, whose OK closes it;
#   - an unlocked stage opens the game on it; the back key on the stage selection returns to the
#     last stage played;
#   - asked to stop, the game ends cleanly.
#   tests/e2e/menus_window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). Screenshots of each step
# are kept in $QUILLORA_E2E_SHOTS when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "menus_window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "menus_window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
source "tests/e2e/lib/checks.sh"
source "tests/e2e/lib/content.sh"
picture1=$(stage_picture 1)
data="$work/data"
events="$data/analytics.jsonl"

# The default 540 x 960 window shows the 720 x 1280 canvas at three quarters, its centre at the
# window's centre.
at() {  # canvas x y -> window pixels from the top left
  awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", 270 + x * 0.75, 480 - y * 0.75 }'
}
home=$(at -282 560)
stage1=$(at -212 407)
stage2=$(at 0 407)
continue_face=$(at -150 -462)   # beside the continue button's label
popup_ok_face=$(at -100 -144)   # beside the popup's OK label

start_xvfb
# As in window_e2e.sh: SDL unloads the X11 libraries before the leak checker could name them.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --verbose --data-dir "$data" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Quillora$' | head -n1)

click() { xdotool mousemove --window "$window" $1; sleep 0.1; xdotool click 1; }
shot() { import -window "$window" "$shots/$1.png"; }
# The colour at a window pixel, as "r,g,b" in 0..255.
pixel() {
  import -window "$window" "$work/pixel.png"
  convert "$work/pixel.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
is_green() { awk -v c="$1" 'BEGIN { split(c, v, ","); exit !(v[2] > v[1] + 60 && v[2] > v[3] + 30) }'; }
green_at() { is_green "$(pixel $1)"; }
not_green_at() { ! green_at "$1"; }
# Waits up to $2 seconds for the point $1 to turn green.
wait_green() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do green_at "$1" && return 0; sleep 0.2; done
  return 1
}
count() { grep -c -- "$1" "$2" 2>/dev/null || true; }
# Waits up to $3 seconds for more than $2 lines matching $1 in the game's log.
wait_more() {
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(count "$1" "$work/game.log")" -gt "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# 1. The start-up screen, then stage 1.
sleep 0.3
shot 1-startup
check "the start-up screen opens stage 1" wait_for "$work/game.log" "^\[info\] $picture1\$" 30
check "stage 1 is shown" wait_for "$events" '"Game_Internet_' 30
check "the open is counted" wait_for "$events" '"Splash_OpenApp".*"value":"1"' 10
sleep 0.3
shot 2-stage1

# 2. Home opens the stage selection.
click "$home"
check "home opens the stage selection" wait_green "$continue_face" 10
sleep 0.5
shot 3-stage-select

# 3. A locked stage shows the popup; OK closes it.
click "$stage2"
check "the locked stage is reported" wait_for "$events" '"StageSelect_StageClick".*"value":2}' 10
check "the popup is shown" wait_green "$popup_ok_face" 10
sleep 0.3
shot 4-locked-popup
check "it dims the stage selection" not_green_at "$continue_face"
click "$(at 0 -144)"
# Without the popup's dimmed backdrop the continue button is bright green again.
check "its OK closes it" wait_green "$continue_face" 10
shot 5-popup-closed

# 4. An unlocked stage opens the game on it.
shown_before=$(count '"Game_Internet_' "$events")
click "$stage1"
check "the unlocked stage is reported" wait_for "$events" '"StageSelect_StageClick".*"value":1}' 10
check "and opens the game on it" wait_more "^\[info\] $picture1\$" 1 10
deadline=$((SECONDS + 10))
while [ $SECONDS -lt $deadline ] && [ "$(count '"Game_Internet_' "$events")" -le "$shown_before" ]; do sleep 0.1; done
check "which is shown" test "$(count '"Game_Internet_' "$events")" -gt "$shown_before"
sleep 0.3
shot 6-stage1-again

# 5. Back on the stage selection, the back key returns to the last stage played.
click "$home"
check "home again" wait_green "$continue_face" 10
sleep 0.5
xdotool key --window "$window" Escape
check "the back key plays the last stage again" wait_more "^\[info\] $picture1\$" 2 10

# 6. Asked to stop, the game ends cleanly.
kill -TERM "$game_pid"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$game_pid" || status=$?
game_pid=""
check "the game ends cleanly" test "$status" -eq 0

if [ "$failed" -ne 0 ]; then
  echo "--- game log (tail)"; tail -n 40 "$work/game.log"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
