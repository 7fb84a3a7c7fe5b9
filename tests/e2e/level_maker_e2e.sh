#!/usr/bin/env bash
# An author's round trip, end to end:
#   - headless, `--scene LevelMaker` opens the level maker and draws it;
#   - in a real window under Xvfb, the author types a picture name in lower case, draws a new
#     dot path along stage 1's missing part with the mouse, adds it with the Add button and
#     confirms the replacement in the message box;
#   - `quillora_content import` takes the recording from the data folder into a copy of the
#     assets (and of the content tool's sources), `quillora_content check` proves every stage,
#     and the game installed with those assets autoplays stage 1 along the new path, which
#     wins it.
#   tests/e2e/level_maker_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). Screenshots of each step
# are kept in $QUILLORA_E2E_SHOTS when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
content="$bindir/quillora_content"
for exe in "$bin" "$content"; do
  [ -x "$exe" ] || { echo "level_maker_e2e: $exe is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "level_maker_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
source "tests/e2e/lib/checks.sh"
source "tests/e2e/lib/content.sh"
data="$work/data"
picture=$(stage_picture 1)

# 1. Headless, the level maker is drawn. It opens once the start-up's background work answers,
# which on a busy machine can take longer than any fixed number of racing frames: the run goes on
# until it has said so, then is asked to stop (it writes the screenshot as it quits).
"$bin" --headless --manual-clock --scene LevelMaker --frames 100000000 --data-dir "$work/headless" \
  --screenshot "$shots/0-headless.png" >"$work/headless.log" 2>&1 &
game_pid=$!  # the clean-up ends it should the script stop early
check "headless: the level maker opens" wait_for "$work/headless.log" 'Type a picture name' 60
sleep 1
kill -TERM "$game_pid" 2>/dev/null || true
headless_status=0
wait "$game_pid" || headless_status=$?
game_pid=""
check "headless: and ends cleanly" test "$headless_status" -eq 0
colours=$(convert "$shots/0-headless.png" -format %k info:)
check "headless: and is drawn ($colours colours)" test "$colours" -gt 100

# The level maker's layout in the default 540 x 960 window: 640 x 1136 canvas units fit the
# height (0.845 pixels a unit), 70 units a world unit, the unlifted picture's centre 215 units
# above the window's centre.
to_window() {  # world points "x y" per line -> window pixels from the top left
  awk '{ k = 70 * 960 / 1136; printf "%d %d\n", 270 + $1 * k, 480 - 215 * 960 / 1136 - $2 * k }'
}
canvas() {  # canvas units from the centre -> window pixels
  awk -v x="$1" -v y="$2" 'BEGIN { k = 960 / 1136; printf "%d %d\n", 270 + x * k, 480 - y * k }'
}
# A new path for stage 1: its missing part as an author's hand draws it, wavering a little
# (0.15 world units) around the shipped stroke.
arch=$(points_of "$(solution_file "$picture")" |
  awk '{ printf "%.3f %.3f\n", $1, $2 + 0.15 * sin(NR / 4) }' | to_window)

# 2. The author records it in a window.
start_xvfb
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --scene LevelMaker --data-dir "$data" >"$work/maker.log" 2>&1 &
game_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Quillora$' | head -n1)
move() { xdotool mousemove --window "$window" "$1" "$2"; }
click() { move "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.3; }
draw() {
  local first
  first=$(head -n1 <<<"$1")
  move $first; sleep 0.1; xdotool mousedown 1; sleep 0.05
  while read -r x y; do move "$x" "$y"; sleep 0.02; done <<<"$1"
  sleep 0.05; xdotool mouseup 1; sleep 0.3
}
shot() { import -window "$window" "$shots/$1.png"; }
check "the level maker opens in a window" wait_for "$work/maker.log" 'Type a picture name' 30
# A click that lands while the screen still fades in is not taken: on a busy machine the name is
# typed again into the emptied field until the picture opens.
open_picture() {
  for _ in 1 2 3; do
    click $(canvas -165 520)
    xdotool key --window "$window" --repeat 12 BackSpace
    xdotool type --window "$window" "${picture,,}"
    xdotool key --window "$window" Return
    wait_for "$work/maker.log" "^\[info\] Opened $picture\$" 8 && return 0
  done
  return 1
}
check "a name typed in lower case opens stage 1's picture" open_picture
sleep 0.5
shot 1-opened
draw "$arch"
shot 2-drawn
click $(canvas 110 -235)  # Add solution
check "adding asks before replacing the shipped path" wait_for "$work/maker.log" 'Replace it with the stroke you drew' 10
shot 3-question
click $(canvas 115 -95)   # OK
check "the new path is stored" wait_for "$work/maker.log" "$picture has been added to the library" 10
sleep 0.3
shot 4-stored
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
check "the level maker ends cleanly" test "$status" -eq 0
check "the copy is marked as recorded" grep -qx 'authored' "$data/Gestures_V4/$picture.xml.package"

# 3. Into a copy of the content, installed as the game finds its assets beside it.
install="$work/install"
mkdir -p "$install/bin" "$install/share/quillora" "$work/sources"
cp -r assets "$install/share/quillora/assets"
ln "$bin" "$install/bin/quillora" 2>/dev/null || cp "$bin" "$install/bin/quillora"
status=0
"$content" --assets "$install/share/quillora/assets" import "$data" --sources "$work/sources" >"$work/import.out" 2>&1 || status=$?
check "import exits 0" test "$status" -eq 0
check "import names the dot path" grep -q "^import: $picture: dot path" "$work/import.out"
check "the sources keep it" grep -q "\"$picture\"" "$work/sources/authored.json"
# Only a git checkout can tell; a copy of the sources (an unpacked archive) says so instead of
# counting a check it could not make.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  check "the repository's own content is untouched" test -z "$(git status --porcelain assets tools/content/authored.json)"
else
  skip "the repository's own content is untouched" "not a git checkout, so git cannot tell"
fi
status=0
"$content" --assets "$install/share/quillora/assets" check >"$work/check.out" 2>&1 || status=$?
check "check proves every stage with the new path" test "$(tail -n1 "$work/check.out")" = "content: 490 stages ok, 0 problems"
check "and exits 0" test "$status" -eq 0

status=0
"$install/bin/quillora" --headless --autoplay 1-3 --data-dir "$work/fresh" >"$work/autoplay.out" 2>"$work/autoplay.log" || status=$?
check "autoplay passes along the new path" test "$(tail -n1 "$work/autoplay.out")" = "autoplay: 3 passed, 0 failed"

# The installed assets carry the recorded path, and it wins stage 1 drawn as the author did.
installed="$install/share/quillora/assets/Resources/Gestures_V4/$picture.xml"
cat >"$work/replay.json" <<JSON
[ {"stage": 1, "strokes": [[$(points_of "$installed" | replay_stroke)]]} ]
JSON
"$install/bin/quillora" --headless --replay "$work/replay.json" --data-dir "$work/replay" >"$work/replay.out" 2>/dev/null || true
check "the installed path is not the shipped one" \
  bash -c "! cmp -s '$installed' '$(solution_file "$picture")'"
check "the recorded path wins" test "$(sed -n 1p "$work/replay.out")" = "stage 1: won"

if [ "$failed" -ne 0 ]; then
  for f in maker.log import.out check.out autoplay.out replay.out; do
    [ -f "$work/$f" ] && { echo "--- $f (tail)"; grep -v '156 draw dot' "$work/$f" | tail -n 15; }
  done
fi
summary
[ "$failed" -eq 0 ]
