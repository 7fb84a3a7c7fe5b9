#!/usr/bin/env bash
# Reminders after a normal start: notifications.json in the data folder holds the reminders
# 10000, 10001 and 10002 for 19:30 two, four and six days on; a second start leaves exactly
# three; opening from the day-4 reminder is reported once with the local time; past the last
# stage they are cancelled.
#   tests/e2e/reminders_e2e.sh [BIN_DIR]        (default: build/bin)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "reminders_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"
data="$work/data"
schedule="$data/notifications.json"

# The start-up screen schedules them once it has loaded (the clock waits for its answers).
start() { "$bin" --headless --manual-clock --frames 600 --data-dir "$data" "$@" >>"$work/game.log" 2>&1; }
# The fire time of a notification id in the schedule (the file is written id first).
fire_time() { grep -A8 "\"id\": $1," "$schedule" | sed -n 's/.*"fire_time": "\(.*\)".*/\1/p' | head -n1; }
at_days() {  # at_days ID DAYS: 19:30 that many days after the day of the start
  local expected=() d
  for d in "$day_before" "$day_after"; do expected+=("$(date -d "$d + $2 days" +%Y-%m-%d)T19:30:00"); done
  local got; got=$(fire_time "$1")
  [ "$got" = "${expected[0]}" ] || [ "$got" = "${expected[1]}" ]
}
count_ids() { grep -c '"id":' "$schedule" || true; }

day_before=$(date +%Y-%m-%d); start; day_after=$(date +%Y-%m-%d)
check "a normal start writes the schedule" test -s "$schedule"
check "reminder 10000 two days on at 19:30" at_days 10000 2
check "reminder 10001 four days on at 19:30" at_days 10001 4
check "reminder 10002 six days on at 19:30" at_days 10002 6
check "on the general channel" test "$(grep -c '"channel": "general_channel"' "$schedule")" -eq 3
check "with the English texts" grep -q '"title": "Your next puzzle is waiting!"' "$schedule"

day_before=$(date +%Y-%m-%d); start --language ja; day_after=$(date +%Y-%m-%d)
check "a second start leaves exactly three" test "$(count_ids)" -eq 3
check "moved to the second start" at_days 10002 6
check "in the language of that start" grep -q '"title": "次のパズルが待っています！"' "$schedule"

start --opened-from-notification 10001
check "opening from the day-4 reminder is reported" grep -Eq '"name":"Noti_Open_Day_4".*"value":"[0-9]{1,2}:[0-9]{1,2}"' "$data/analytics.jsonl"
check "once" test "$(grep -c '"Noti_Open_Day_4"' "$data/analytics.jsonl")" -eq 1

# Past the last stage (every stage played) the reminders are cancelled.
sed -i 's/"CurrentStage": [0-9]*/"CurrentStage": 491/' "$data/prefs.json"
start
check "past the last stage none is left" test "$(count_ids)" -eq 0

# A schedule that is not JSON starts over, kept aside, with a warning.
echo '[{"id": 10000,' >"$schedule"
start
kept_aside() { ls "$data"/notifications.json.damaged-* >/dev/null 2>&1; }
check "a damaged schedule is kept aside" kept_aside
check "with a warning" grep -q "is not a JSON list of notifications" "$work/game.log"

if [ "$failed" -ne 0 ]; then echo "--- game log (tail)"; tail -n 30 "$work/game.log"; fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
