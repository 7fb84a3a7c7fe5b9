#!/usr/bin/env bash
# Adverts in a real window under Xvfb, closed with the mouse (xdotool), as the ads gallery's tour
# asks for them:
#   - the banner is a strip at the bottom, then at the top of the window;
#   - the interstitial covers the whole screen and its close button closes it;
#   - a rewarded advert and a rewarded interstitial closed before their countdown ends are
#     cancelled; the tour then ends with every request ended, and the game exits 0.
#   tests/e2e/ads_window_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup installs them). Screenshots of each step
# are kept in $QUILLORA_E2E_SHOTS when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/bin}
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "ads_window_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "ads_window_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

source "tests/e2e/lib/xwindow.sh"
shots=${QUILLORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
source "tests/e2e/lib/checks.sh"
log="$work/game.log"
out="$work/game.out"

start_xvfb
# As in window_e2e.sh: SDL unloads the X11 libraries before the leak checker could name them.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$bin" --ads fill --scene AdsGalleryTour --data-dir "$work/data" >"$out" 2>"$log" &
game_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Quillora$' | head -n1)

shot() { import -window "$window" "$shots/$1.png"; }
# The colour at a window pixel, as "r,g,b" in 0..255.
pixel() {
  import -window "$window" "$work/pixel.png"
  convert "$work/pixel.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
is_dark() { awk -v c="$1" 'BEGIN { split(c, v, ","); exit !(v[1] < 70 && v[2] < 70 && v[3] < 70) }'; }
is_light() { awk -v c="$1" 'BEGIN { split(c, v, ","); exit !(v[1] > 200 && v[2] > 200 && v[3] > 200) }'; }
is_yellow() { awk -v c="$1" 'BEGIN { split(c, v, ","); exit !(v[1] > 200 && v[2] > 150 && v[3] < 80) }'; }
# The gallery's paper at a spot the advert's dark backdrop covers, beside the card.
covered() { is_dark "$(pixel 10 600)"; }
uncovered() { is_light "$(pixel 10 600)"; }
# The last advert's close button, as the game logged it: "... close button at (X, Y)".
close_button() { grep -o 'close button at ([0-9]*, [0-9]*)' "$log" | tail -n1 | tr -dc '0-9 ' ; }
click_close() {
  read -r x y <<<"$(close_button)"
  xdotool mousemove --window "$window" "$x" "$y"; sleep 0.1; xdotool click 1
}

# 1. The banner, at the bottom, then moved to the top.
check "the banner comes at the bottom" wait_for "$log" 'Test banner: on screen at the bottom' 20
sleep 0.3
shot 1-banner-bottom
check "its yellow badge sits at the bottom edge" is_yellow "$(pixel 20 925)"
check "the banner moves to the top" wait_for "$log" 'Test banner: on screen at the top' 10
sleep 0.3
shot 2-banner-top
check "and then at the top edge" is_yellow "$(pixel 20 30)"
check "nothing is left at the bottom" bash -c "! awk -v c='$(pixel 20 925)' 'BEGIN { split(c, v, \",\"); exit !(v[3] < 80) }'"

# 2. The interstitial covers the screen until its close button is clicked.
check "the interstitial is shown" wait_for "$log" 'Test advert: interstitial on screen' 20
sleep 0.5
shot 3-interstitial
check "it covers the game" covered
sleep 3.5  # past its countdown: in a window it waits for the player
check "it stays until closed" covered
click_close
check "its close button closes it" wait_for "$out" '^ads: interstitial 2: closed$' 5
shot 4-closed
check "the game is uncovered" uncovered

# 3. Closed early, rewarded adverts give no reward.
check "the rewarded advert is shown" wait_for "$log" 'Test advert: rewarded on screen' 10
sleep 1
shot 5-rewarded
click_close
check "closed early it is cancelled" wait_for "$out" '^ads: rewarded 4: Canceled$' 5
check "the rewarded interstitial is shown" wait_for "$log" 'Test advert: rewarded_interstitial on screen' 10
sleep 1
click_close
check "closed early it is cancelled too" wait_for "$out" '^ads: rewarded_interstitial 3: Canceled (Rewarded Interstitial Ads was dismissed)$' 5

# 4. The tour ends by itself.
check "every request ended" wait_for "$out" '^ads tour: 9 requests, 9 ended$' 20
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$game_pid" || status=$?
game_pid=""
check "the game ends cleanly" test "$status" -eq 0

if [ "$failed" -ne 0 ]; then
  echo "--- tour"; cat "$out"; echo "--- game log (tail)"; tail -n 40 "$log"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
