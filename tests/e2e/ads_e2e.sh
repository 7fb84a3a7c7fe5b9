#!/usr/bin/env bash
# Adverts headless, on the manual clock:
#   - the ads gallery's tour asks for one advert of each kind and every request ends, whether
#     the local ad network fills, does not fill, or never answers (--ads fill|nofill|never);
#   - with fill every kind but app-open (which has no unit id) is shown, as ads.jsonl records;
#   - a scenario file is followed, and a wrong --ads value is refused with exit code 2;
#   - all 490 stages still play through with the ad network on (--autoplay 1-490 --ads fill).
#   tests/e2e/ads_e2e.sh [BIN_DIR]        (default: build/bin)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "ads_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"

tour() {  # tour NAME ADS-ARGUMENT: runs the tour into $work/NAME.out, .log and NAME/ads.jsonl
  local status=0
  "$bin" --headless --manual-clock --ads "$2" --scene AdsGalleryTour --frames 20000 \
    --data-dir "$work/$1" >"$work/$1.out" 2>"$work/$1.log" || status=$?
  echo "$status" >"$work/$1.status"
}
all_ended() {  # the last line says every request ended
  local last
  last=$(tail -n1 "$work/$1.out")
  [[ "$last" =~ ^ads\ tour:\ ([0-9]+)\ requests,\ ([0-9]+)\ ended$ ]] &&
    [ "${BASH_REMATCH[1]}" -eq "${BASH_REMATCH[2]}" ] && [ "${BASH_REMATCH[1]}" -gt 0 ]
}
one_line_per_request() {
  local requests
  requests=$(tail -n1 "$work/$1.out" | sed 's/ads tour: \([0-9]*\) requests.*/\1/')
  [ "$(grep -c '^ads: [a-z_]* [0-9]*: ' "$work/$1.out")" -eq "$requests" ]
}
journal_has() {  # journal_has NAME EVENT KIND
  grep -q "\"event\":\"$2\".*\"kind\":\"$3\"" "$work/$1/ads.jsonl"
}
well_formed_journal() {  # every line has event, kind, placement and game_time
  [ -s "$work/$1/ads.jsonl" ] &&
    ! grep -v '"event":"[a-z_]*".*"game_time":[0-9.e+-]*.*"kind":"[a-z_]*".*"placement":[0-9]*' "$work/$1/ads.jsonl" | grep -q .
}

for scenario in fill nofill never; do
  tour "$scenario" "$scenario"
  check "$scenario: the tour exits 0" test "$(cat "$work/$scenario.status")" -eq 0
  check "$scenario: every request ended" all_ended "$scenario"
  check "$scenario: one line per request" one_line_per_request "$scenario"
  check "$scenario: the journal is well formed" well_formed_journal "$scenario"
  echo "      $scenario: $(tail -n1 "$work/$scenario.out")"
done

for kind in banner interstitial rewarded rewarded_interstitial; do
  check "fill: shown: $kind" journal_has fill shown "$kind"
done
check "fill: the interstitial closed" grep -qx 'ads: interstitial 2: closed' "$work/fill.out"
check "fill: the rewarded advert was watched" grep -qx 'ads: rewarded 4: Finished' "$work/fill.out"
check "fill: app-open has no unit id" grep -qx 'ads: app_open 1005: not loaded' "$work/fill.out"
check "fill: nothing app-open was shown" bash -c "! grep -q '\"event\":\"shown\".*\"kind\":\"app_open\"' '$work/fill/ads.jsonl'"
# On the manual clock the helper's own 12-second time-out can come before the network's no-fill
# answer on a busy machine (the answer keeps the wall clock's pace): either way the load fails.
nofill_failed() { journal_has nofill load_failed interstitial || journal_has nofill timeout interstitial; }
check "nofill: loads fail" nofill_failed
check "nofill: nothing is shown" bash -c "! grep -q '\"event\":\"shown\"' '$work/nofill/ads.jsonl'"
check "never: the helper's time-outs end the requests" journal_has never timeout rewarded
check "never: the rewarded request says why" grep -qx 'ads: rewarded 4: LoadFailed (Rewarded Ad self timeout.)' "$work/never.out"

# A scenario file: every kind fills except interstitials.
cat >"$work/scenario.json" <<'EOF'
{"seed": 5, "default": {"fill_rate": 1, "latency": 0.2}, "interstitial": {"fill_rate": 0}}
EOF
tour file "$work/scenario.json"
check "file: every request ended" all_ended file
check "file: interstitials do not fill" grep -qx 'ads: interstitial 2: not loaded' "$work/file.out"
check "file: rewarded adverts do" grep -qx 'ads: rewarded 4: Finished' "$work/file.out"

status=0
"$bin" --headless --ads sometimes --frames 1 --data-dir "$work/bad" 2>"$work/bad.log" || status=$?
check "a wrong --ads is refused with exit code 2" test "$status" -eq 2
check "and the reason" grep -q -- '--ads: not fill, nofill, slow, never or flaky' "$work/bad.log"

# The game still plays through with the ad network on.
status=0
"$bin" --headless --autoplay 1-490 --ads fill --data-dir "$work/autoplay" >"$work/autoplay.out" 2>"$work/autoplay.log" || status=$?
check "autoplay with --ads fill exits 0" test "$status" -eq 0
check "and passes every stage" test "$(tail -n1 "$work/autoplay.out")" = "autoplay: 490 passed, 0 failed"

if [ "$failed" -ne 0 ]; then
  for f in fill nofill never file; do echo "--- $f"; cat "$work/$f.out"; tail -n 15 "$work/$f.log"; done
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
