#!/usr/bin/env bash
# The settings in a real window under Xvfb, with the mouse (xdotool):
#   - the window is resized to a tall and a wide shape: the game screen refits, its buttons stay
#     on screen where the fitted layout puts them;
#   - the game screen's gear opens the settings; the sound switch turns the sound off, and that
#     is on disk at once; closing the settings lets play go on (the stage is then won);
#   - after a restart the settings show the sound still off.
#   tests/e2e/settings_window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). Screenshots of each step
# are kept in $QUILLORA_E2E_SHOTS when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "settings_window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "settings_window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
source "tests/e2e/lib/checks.sh"
data="$work/data"
events="$data/analytics.jsonl"

# Window pixels of a point of the 720 x 1280 layout (canvas units from the centre, y up) in a
# W x H window: screens thinner than 9:16 fit the width, wider ones the height.
at() {  # at CX CY W H -> "x y"
  awk -v cx="$1" -v cy="$2" -v w="$3" -v h="$4" 'BEGIN {
    s = (w / h < 0.5625) ? w / 720 : h / 1280
    printf "%d %d\n", w / 2 + cx * s, h / 2 - cy * s }'
}
# The layout's places: the gear and the hint button on the game screen, the switches and the
# close button on the settings card.
gear() { at 282 -480 "$@"; }
hint() { at 242 560 "$@"; }  # beside the bulb
# A switch's track shows beside its knob: on the left when on (green), on the right when off.
sound_on() { at 177 175 540 960; }
sound_off() { at 265 175 540 960; }
music_on() { at 177 375 540 960; }
close_button() { at 254 500 540 960; }
# The game window's solution strokes (to_window, solution_of) and the content's stages; this
# script's own starts, clicks and shots below replace those of gamewindow.sh.
source "tests/e2e/lib/gamewindow.sh"

start_xvfb
start_game() {
  # As in window_e2e.sh: SDL unloads the X11 libraries before the leak checker could name them.
  # No advert fills, so no start-up advert covers the game on the second start.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --ads nofill --data-dir "$data" >"$work/game$1.log" 2>&1 &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Quillora$' | head -n1)
}
stop_game() {
  kill -TERM "$game_pid"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  return "$status"
}
move() { xdotool mousemove --window "$window" "$1" "$2"; }
click() { move "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.3; }
shot() { import -window "$window" "$shots/$1.png"; }
pixel() {  # pixel X Y -> "r,g,b"
  import -window "$window" "$work/pixel.png"
  convert "$work/pixel.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
is() {  # is COLOUR X Y: the pixel is green, grey, orange or blue
  awk -v c="$(pixel "$2" "$3")" -v want="$1" 'BEGIN { split(c, v, ",")
    if (want == "green") exit !(v[2] > v[1] + 60 && v[2] > v[3] + 30)
    if (want == "grey") exit !(v[1] > 150 && v[1] < 230 && v[3] - v[1] < 40 && v[3] >= v[1])
    if (want == "orange") exit !(v[1] > v[2] + 50 && v[2] > v[3] + 50)
    if (want == "blue") exit !(v[3] > v[1] + 80) }'
}
soon() {  # soon COMMAND...: true within 10 s
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do "$@" && return 0; sleep 0.2; done
  return 1
}
draw() {
  local first
  first=$(head -n1 <<<"$1")
  move $first; sleep 0.1; xdotool mousedown 1; sleep 0.05
  while read -r x y; do move "$x" "$y"; sleep 0.02; done <<<"$1"
  sleep 0.05; xdotool mouseup 1; sleep 0.2
}

# 1. Any window shape keeps the layout whole.
start_game 1
check "stage 1 is shown" wait_for "$events" '"Game_Internet_' 30
sleep 0.3
for size in "400 800" "800 500" "540 960"; do
  set -- $size
  xdotool windowsize "$window" "$1" "$2"
  sleep 0.6
  shot "1-window-$1x$2"
  check "at $1 x $2 the gear is where the fit puts it" is blue $(gear "$1" "$2")
  check "at $1 x $2 the hint button is where the fit puts it" is orange $(hint "$1" "$2")
done

# 2. The gear opens the settings; the sound goes off, on disk at once.
click $(gear 540 960)
check "the settings open with the sound on" soon is green $(sound_on)
shot 2-settings
click $(sound_on)
check "the sound switch turns off" soon is grey $(sound_off)
check "the sound's volume is on disk at once" grep -Eq '"EffectsVolume": 0(\.0)?[,}]?$' "$data/prefs.json"
shot 3-sound-off
click $(close_button)
card_gone() { ! is grey $(sound_off) && ! is green $(sound_on); }
check "the settings close" soon card_gone
sleep 0.6
draw "$(solution_of "$(stage_picture 1)")"
check "play goes on after the settings: the stage is won" wait_for "$work/game1.log" 'Score:1/0.8' 10
check "the first run ends cleanly" stop_game

# 3. A restart keeps the sound off.
start_game 2
check "the second run shows stage 2" wait_for "$events" '"Game_Internet_.*"value":2' 30
sleep 0.3
click $(gear 540 960)
check "after a restart the sound switch is still off" soon is grey $(sound_off)
check "and the music's is still on" is green $(music_on)
shot 4-after-restart
check "the second run ends cleanly" stop_game

if [ "$failed" -ne 0 ]; then
  echo "--- game log (tail)"; tail -n 40 "$work/game1.log" "$work/game2.log" 2>/dev/null || true
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
