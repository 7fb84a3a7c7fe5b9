#!/usr/bin/env bash
# End-to-end test of the window backend on the developer screen "UiGallery".
#   tests/e2e/window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). It checks:
#   - no display: the game says so and runs headless;
#   - the headless screenshot is written;
#   - under Xvfb a window opens, and a screenshot of it shows what the off-screen picture shows;
#   - clicking the button, the toggle, dragging the slider, swiping the pages, typing in the
#     text field and drawing a line change what the game logs; Escape quits cleanly;
#   - a window screenshot that cannot be written fails the run;
#   - a window asked below the smallest size says it opens larger, and ends without a leak.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
source "tests/e2e/lib/checks.sh"
log_has() { grep -q -- "$2" "$1"; }
args=(--scene UiGallery --data-dir "$work/data")

# 1. No display: a clear line, then the headless backend.
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" "${args[@]}" --frames 5 >"$work/nodisplay.log" 2>&1
check "no display runs headless with a message" log_has "$work/nodisplay.log" "No display (.*): running headless"

# 2. The off-screen picture of the same scene.
"$bin" --headless "${args[@]}" --frames 30 --screenshot "$work/offscreen.png" >"$work/headless.log" 2>&1
check "headless screenshot written" test -s "$work/offscreen.png"

# 3. The window under Xvfb. The window's process keeps its leak check off: SDL unloads the X11
# libraries before the leak checker runs, and what they kept can no longer be named.
start_xvfb
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" "${args[@]}" >"$work/game.log" 2>&1 &
game_pid=$!
check "window opens" wait_for "$work/game.log" "UiGallery: layout" 30
wait_for "$work/game.log" "UiGallery: atlas loaded" 10 || true
layout=$(grep -o 'UiGallery: layout.*' "$work/game.log" | head -n1)
point() { sed -n "s/.* $1=\([-0-9]*\),\([-0-9]*\).*/\1 \2/p" <<<"$layout"; }
span() { sed -n "s/.* $1=\([-0-9]*\),\([-0-9]*\)\.\.\([-0-9]*\),\([-0-9]*\).*/\1 \2 \3 \4/p" <<<"$layout"; }
window=$(xdotool search --sync --onlyvisible --name '^Quillora$' | head -n1)
sleep 0.5

# The same content in the window as off screen (the GPU renderer rasterises edges a little
# differently, so the pictures are compared at a quarter of their size).
import -window "$window" "$work/window.png"
convert "$work/window.png" -resize 25% "$work/window_small.png"
convert "$work/offscreen.png" -resize 25% "$work/offscreen_small.png"
rmse=$( (compare -metric RMSE "$work/window_small.png" "$work/offscreen_small.png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
echo "      window vs off-screen RMSE: $rmse"
check "window shows what the off-screen picture shows" awk -v e="$rmse" 'BEGIN { exit !(e != "" && e < 0.06) }'

move() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; }
click() { move "$1" "$2"; xdotool click 1; sleep 0.2; }
drag() {  # drag X0 Y0 X1 Y1
  move "$1" "$2"; xdotool mousedown 1; sleep 0.1
  for i in 1 2 3 4 5 6 7 8; do
    move $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
  done
  xdotool mouseup 1; sleep 0.3
}

read -r bx by <<<"$(point button)"
click "$bx" "$by"
check "button click counted" wait_for "$work/game.log" "UiGallery: button clicked 1" 5

read -r tx ty <<<"$(point toggle)"
click "$tx" "$ty"
check "toggle switched on" wait_for "$work/game.log" "UiGallery: toggle on" 5

read -r sx0 sy sx1 _ <<<"$(span slider)"
drag "$sx0" "$sy" "$sx1" "$sy"
last_slider=$(grep -o 'UiGallery: slider [0-9.]*' "$work/game.log" | tail -n1 | awk '{print $3}')
check "slider dragged to its end ($last_slider)" awk -v v="$last_slider" 'BEGIN { exit !(v != "" && v >= 0.95) }'

read -r px0 py px1 _ <<<"$(span pages)"
drag "$px0" "$py" "$px1" "$py"
check "scroll view swiped to the second page" wait_for "$work/game.log" "UiGallery: page 1" 5

read -r ix iy <<<"$(point input)"
click "$ix" "$iy"
xdotool type --delay 30 "hello"
xdotool key Return
check "text typed and the edit ended" wait_for "$work/game.log" "UiGallery: input 'hello'" 5

read -r dx dy <<<"$(point draw)"
drag "$dx" "$dy" $((dx + 120)) $((dy - 40))
check "line follows the finger" wait_for "$work/game.log" "UiGallery: line [0-9][0-9]* points" 5

xdotool key Escape
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$game_pid" || status=$?
game_pid=""
check "Escape quits cleanly" test "$status" -eq 0

# 4. A screenshot the window cannot write fails the run.
: >"$work/not-a-folder"
status=0
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" "${args[@]}" --frames 20 \
  --screenshot "$work/not-a-folder/shot.png" >"$work/shot.log" 2>&1 || status=$?
check "an unwritable window screenshot exits 1" test "$status" -eq 1
check "and says it could not be written" log_has "$work/shot.log" "shot.png could not be written"

# 5. An ordinary start in a window asked below the smallest size: it says it opens larger, and
# (in the sanitizer build, leak check on) ends without a leak report, the GL driver's blocks
# included.
status=0
"$bin" --data-dir "$work/small" --frames 20 --window 100x100 >"$work/small.log" 2>&1 || status=$?
check "a window below 270x360 says it opens at 270x360" \
  log_has "$work/small.log" "The window opens at 270x360 instead of 100x100"
check "and ends cleanly, with no leak found" test "$status" -eq 0

if [ "$failed" -ne 0 ]; then
  echo "--- game log"; cat "$work/game.log"
  echo "--- small window log (tail)"; tail -n 30 "$work/small.log"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
