#!/usr/bin/env bash
# Advert events reach analytics, headless, on the manual clock:
#   - with every advert filling, the ads gallery's tour leaves in analytics.jsonl the interstitial's
#     and the rewarded advert's steps under their placement numbers (AdmobLoaded_2 ... AdmobClosed_4),
#     the paid events with their three parameters, and no name the naming check refuses;
#   - when the network never answers, the rewarded request's failure is AdsError_4 with the
#     helper's reason, and the player is left looking at the error popup;
#   - the game itself, started as a player starts it, reports its start-up advert.
#   tests/e2e/ads_events_e2e.sh [BIN_DIR]        (default: build/bin)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "ads_events_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"

tour() {  # tour SCENARIO: runs the tour into $work/SCENARIO.out, .log and SCENARIO/analytics.jsonl
  local status=0
  "$bin" --headless --manual-clock --ads "$1" --scene AdsGalleryTour --frames 20000 --dump-screens \
    --data-dir "$work/$1" >"$work/$1.out" 2>"$work/$1.log" || status=$?
  echo "$status" >"$work/$1.status"
}
event() {  # event SCENARIO NAME: the analytics lines of that event
  grep "\"kind\":\"event\",\"name\":\"$2\"" "$work/$1/analytics.jsonl"
}
has_event() { event "$@" >/dev/null; }
advert_names() {  # the advert events' names, one a line
  grep -o '"name":"\(Admob\|AdsError_\)[A-Za-z0-9_]*"' "$work/$1/analytics.jsonl" | cut -d'"' -f4
}
names_valid() {  # every advert event name is a letter then letters, digits or underscores, <= 40
  ! advert_names "$1" | grep -Evq '^[A-Za-z][A-Za-z0-9_]{1,39}$'
}

for scenario in fill never; do
  tour "$scenario"
  check "$scenario: the tour exits 0" test "$(cat "$work/$scenario.status")" -eq 0
  check "$scenario: the advert events' names are valid" names_valid "$scenario"
  check "$scenario: the naming check refused nothing" bash -c "! grep -q 'contains invalid characters\|exceeds 40 characters' '$work/$scenario.log'"
done

for name in AdmobLoaded_2 AdmobOpen_2 AdmobImpression_2 AdmobPaid_2 AdmobClosed_2 \
  AdmobLoaded_4 AdmobOpen_4 AdmobImpression_4 AdmobPaid_4 AdmobUserEarnReward_4 AdmobClosed_4; do
  check "fill: $name" has_event fill "$name"
done
check "fill: the interstitial's steps come in order" \
  test "$(advert_names fill | grep '_2$' | tr '\n' ' ')" = "AdmobLoaded_2 AdmobOpen_2 AdmobImpression_2 AdmobPaid_2 AdmobClosed_2 "
check "fill: a paid event has currency_code, precision and value" \
  bash -c "grep '\"name\":\"AdmobPaid_2\"' '$work/fill/analytics.jsonl' | grep -q '\"params\":\[{\"name\":\"currency_code\",\"type\":\"string\",\"value\":\"USD\"},{\"name\":\"precision\",\"type\":\"string\",\"value\":\"Estimated\"},{\"name\":\"value\",\"type\":\"int\",\"value\":[0-9]*}\]'"
check "fill: no failure reported" bash -c "! grep -q '\"name\":\"AdsError_' '$work/fill/analytics.jsonl'"
check "fill: no popup is left" bash -c "! grep -q 'Popup' '$work/fill.out'"

check "never: the rewarded failure is AdsError_4" test "$(event never AdsError_4 | wc -l)" -eq 1
check "never: with the helper's reason" \
  bash -c "grep '\"name\":\"AdsError_4\"' '$work/never/analytics.jsonl' | grep -q '\"params\":\[{\"name\":\"message\",\"type\":\"string\",\"value\":\"Rewarded Ad self timeout.\"}\]'"
check "never: nothing loaded or shown" bash -c "! grep -q '\"name\":\"Admob' '$work/never/analytics.jsonl'"
check "never: the error popup is on screen" grep -q '^screens: .*Popup$' "$work/never.out"

status=0
"$bin" --headless --manual-clock --frames 900 --ads fill --data-dir "$work/game" >"$work/game.out" 2>"$work/game.log" || status=$?
check "game: a plain start exits 0" test "$status" -eq 0
check "game: its start-up advert reaches analytics" grep -q '"name":"AdmobLoaded_[0-9]*"' "$work/game/analytics.jsonl"

if [ "$failed" -ne 0 ]; then
  for f in fill never; do echo "--- $f"; tail -n 5 "$work/$f.out"; tail -n 15 "$work/$f.log"; done
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
