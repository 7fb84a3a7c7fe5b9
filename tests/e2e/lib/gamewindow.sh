# Shared by the window tests of the game screen: where things are in the default 540 x 960
# window, the game started and stopped, the mouse, and screenshots. Needs xwindow.sh first,
# and $bin (the game) and $shots (a folder for screenshots) set.
source "tests/e2e/lib/content.sh"

# 75 pixels a world unit, the camera's axis at the window's centre, the picture lifted by 0.4;
# the next-stage button 480 canvas units (360 pixels) below the centre.
next_x=270
next_y=840
# The result screen's next-stage button: 370 canvas units (277 pixels) below the centre.
result_next_y=757
to_window() {  # world points "x y" per line -> window pixels from the top left
  awk '{ printf "%d %d\n", $1 * 75 + 270, 480 - ($2 + 0.4) * 75 }'
}
solution_of() {  # the stored solution of picture $1, in window pixels
  points_of "$(solution_file "$1")" | to_window
}

# start_game LOG ARGS...: the game in a window, its process in $game_pid, its window in $window.
# Its leak check is off: SDL unloads the X11 libraries before the leak checker could name them.
start_game() {
  local log=$1; shift
  # --verbose: the checks read the trace lines (the picture each stage shows). No advert fills
  # (unless $game_ads says otherwise), so no start-up advert covers the game from the second
  # start on.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --verbose --ads "${game_ads:-nofill}" "$@" >"$log" 2>&1 &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Quillora$' | head -n1)
}
# Asks the game to stop, as a desktop session ending does; its exit status is in $game_status.
stop_game() {
  kill -TERM "$game_pid"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=""
}

move() { xdotool mousemove --window "$window" "$1" "$2"; }
click() { move "$1" "$2"; sleep 0.1; xdotool click 1; }
draw() {  # draw LINES-OF-"x y"
  local first
  first=$(head -n1 <<<"$1")
  move $first; sleep 0.1; xdotool mousedown 1; sleep 0.05
  while read -r x y; do move "$x" "$y"; sleep 0.02; done <<<"$1"
  sleep 0.05; xdotool mouseup 1; sleep 0.2
}
shot() { import -window "$window" "$shots/$1.png"; }  # shot NAME: into $shots

# The colour at a window pixel, as "r,g,b" in 0..255.
pixel() {
  import -window "$window" "$work/pixel.png"
  convert "$work/pixel.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
is_green() { awk -v c="$1" 'BEGIN { split(c, v, ","); exit !(v[2] > v[1] + 60 && v[2] > v[3] + 30) }'; }
result_shown() {  # the result screen's next-stage button, once its buttons have slid up
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    is_green "$(pixel "$((next_x - 120))" "$result_next_y")" && return 0
    sleep 0.2
  done
  return 1
}
