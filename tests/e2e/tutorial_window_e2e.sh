#!/usr/bin/env bash
# The drawing tutorial in a real window under Xvfb, played with the mouse (xdotool):
#   - on a fresh data folder the hand traces stage 1's missing part (its orange fingertip is
#     seen moving along the lifted solution), and is gone once the stage is won;
#   - on the next start the hand is back on stage 2, as the tutorial runs to stage 3;
#   - once stage 3 is won with it, it never comes back: not on the next start (stage 4), and not
#     on stage 1 played again in a later start.
#   tests/e2e/tutorial_window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). Screenshots are kept in
# $QUILLORA_E2E_SHOTS when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "tutorial_window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "tutorial_window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
source "tests/e2e/lib/gamewindow.sh"
source "tests/e2e/lib/checks.sh"
# The pictures of the first four stages, which the tutorial's runs open.
for n in 1 2 3 4; do printf -v "picture$n" '%s' "$(stage_picture "$n")"; done
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
data="$work/data"
prefs="$data/prefs.json"
events="$data/analytics.jsonl"

# The picture's square in the window (6 world units, lifted 0.4), where the hand draws.
crop_x=45; crop_y=195; crop_size=450
# The fingertip's orange (255,155,90) over the hand's white: no other pixel of the picture is
# that colour (the trail the hand leaves is paler, the result screen's orange figure darker).
# Every other pixel is looked at, which is plenty for a fingertip some 17 pixels across.
# The pixels go through as raw bytes, one "r g b" line each (ImageMagick's text listing takes ten
# times as long).
fingertip() {  # fingertip PNG -> "x y" of the fingertip in window pixels, or nothing
  convert "$1" -crop "${crop_size}x${crop_size}+${crop_x}+${crop_y}" +repage -sample 50% \
    -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk -v ox="$crop_x" -v oy="$crop_y" -v w="$((crop_size / 2))" '
      $1 >= 250 && $2 >= 140 && $2 <= 175 && $3 >= 70 && $3 <= 115 {
        i = NR - 1; sx += i % w; sy += int(i / w); n++
      }
      END { if (n >= 8) printf "%d %d\n", 2 * sx / n + ox, 2 * sy / n + oy }'
}
# Pixels from point "x y" to the polyline of window points in file $2.
distance_to_path() {
  awk -v px="${1% *}" -v py="${1#* }" '
    { x[NR] = $1; y[NR] = $2 }
    END {
      best = 1e9
      for (i = 1; i <= NR; i++) {
        j = i < NR ? i + 1 : i; dx = x[j] - x[i]; dy = y[j] - y[i]; l = dx * dx + dy * dy
        t = l > 0 ? ((px - x[i]) * dx + (py - y[i]) * dy) / l : 0; t = t < 0 ? 0 : (t > 1 ? 1 : t)
        ex = x[i] + t * dx - px; ey = y[i] + t * dy - py; d = sqrt(ex * ex + ey * ey)
        if (d < best) best = d
      }
      printf "%d\n", best
    }' "$2"
}
# watch_hand NAME PICTURE [SHOTS]: eight (or SHOTS) screenshots 0.15 s apart; the fingertips found go to
# $work/NAME.tips, one "x y" a line.
watch_hand() {  # watch_hand NAME PICTURE [SHOTS]
  : >"$work/$1.tips"
  for i in $(seq "${3:-8}"); do
    shot "$1-$i"
    fingertip "$shots/$1-$i.png" >>"$work/$1.tips"
    sleep 0.15
  done
}
# The hand was seen in most shots, always on the solution, and moved along it.
traces() {  # traces NAME PICTURE
  solution_of "$2" >"$work/$2.path"
  local seen far=0 spread
  seen=$(wc -l <"$work/$1.tips")
  while read -r tip; do
    [ "$(distance_to_path "$tip" "$work/$2.path")" -le 10 ] || far=$((far + 1))
  done <"$work/$1.tips"
  spread=$(awk 'NR == 1 { a = $1; b = $1; c = $2; d = $2 }
                { a = $1 < a ? $1 : a; b = $1 > b ? $1 : b; c = $2 < c ? $2 : c; d = $2 > d ? $2 : d }
                END { print (b - a > d - c ? b - a : d - c) + 0 }' "$work/$1.tips")
  echo "      $1: hand seen in $seen of 8 shots, $far off the solution, moved over ${spread:-0} px"
  [ "$seen" -ge 5 ] && [ "$far" -eq 0 ] && [ "${spread:-0}" -ge 40 ]
}
no_hand() { [ ! -s "$work/$1.tips" ]; }
# On a busy machine a series of shots can fall in the hand's pause between two traces: one more
# series is taken before the hand is said not to trace.
watch_traces() {  # watch_traces NAME PICTURE
  watch_hand "$1" "$2"
  traces "$1" "$2" && return 0
  watch_hand "$1" "$2"
  traces "$1" "$2"
}
# Plays the stage on screen: its solution drawn, the win waited for.
win_stage() {  # win_stage PICTURE STAGE
  draw "$(solution_of "$1")"
  wait_for "$prefs" "\"UnlockedStage\": $(($2 + 1))" 10
}
# The stage opened in this run and is fully on screen (the screen reports the network then).
shown() {  # shown LOG PICTURE STAGE
  wait_for "$1" "^\[info\] $2\$" 30 || return 1
  local deadline=$((SECONDS + 30))
  until tail -n "+$((events_before + 1))" "$events" 2>/dev/null |
    grep -q "\"Game_Internet_.*\"value\":$3}"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
  sleep 0.5
}
run_game() {  # run_game LOG: a start on the data folder
  events_before=0
  [ -f "$events" ] && events_before=$(wc -l <"$events")
  start_game "$1" --data-dir "$data"
}

start_xvfb

# 1. A fresh start: stage 1 with the hand tracing its missing part.
run_game "$work/run1.log"
check "a fresh start opens stage 1" shown "$work/run1.log" "$picture1" 1
check "the hand traces stage 1's missing part" watch_traces stage1 "$picture1"
check "the tutorial is not done yet" grep -q '"TUTORIAL_PROGRESS": "{\\"finishedTutorials\\":{}}"' "$prefs"
check "stage 1 won with the mouse" win_stage "$picture1" 1
# Before the result screen covers the game screen a moment after the win.
sleep 0.2
watch_hand stage1-won "$picture1" 3
check "the hand is gone once the stage is won" no_hand stage1-won
stop_game
check "the game ends cleanly" test "$game_status" -eq 0

# 2. The next start opens stage 2: the tutorial runs until stage 3 is won, so the hand is back.
run_game "$work/run2.log"
check "the next start opens stage 2" shown "$work/run2.log" "$picture2" 2
check "the hand traces stage 2's missing part" watch_traces stage2 "$picture2"
check "stage 2 won" win_stage "$picture2" 2
check "the result screen shows its next-stage button" result_shown
click "$next_x" "$result_next_y"
check "the next-stage button opens stage 3" shown "$work/run2.log" "$picture3" 3
check "the hand traces stage 3's missing part" watch_traces stage3 "$picture3"
check "stage 3 won" win_stage "$picture3" 3
check "winning stage 3 with the hand ends the tutorial, on disk at once" \
  wait_for "$prefs" 'finishedTutorials\\":{\\"DrawTutorial\\":1}' 5
check "the end of the tutorial is reported" grep -q '"name":"Tutorial_Done_DrawTutorial"' "$events"
stop_game

# 3. Later starts: stage 4, then stage 1 again (the progress set back by hand), never the hand.
run_game "$work/run3.log"
check "the next start opens stage 4" shown "$work/run3.log" "$picture4" 4
watch_hand stage4 "$picture4"
check "no hand on stage 4" no_hand stage4
stop_game
sed -i 's/"UnlockedStage": [0-9]*/"UnlockedStage": 1/; s/"CurrentStage": [0-9]*/"CurrentStage": 1/' "$prefs"
run_game "$work/run4.log"
check "a later start on stage 1" shown "$work/run4.log" "$picture1" 1
watch_hand stage1-later "$picture1"
check "no hand on stage 1 once the tutorial is done" no_hand stage1-later
stop_game
check "the last run ends cleanly" test "$game_status" -eq 0

if [ "$failed" -ne 0 ]; then
  for run in run1 run2 run3 run4; do
    [ -f "$work/$run.log" ] && { echo "--- $run log (tail)"; tail -n 20 "$work/$run.log"; }
  done
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
