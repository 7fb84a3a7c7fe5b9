#!/usr/bin/env bash
# A notification that falls due while the game runs is shown on the desktop through the
# freedesktop notification service (here dunst on a private session bus and display) and is
# recorded as delivered; without a session bus it is only recorded.
#   tests/e2e/desktop_notification_e2e.sh [BIN_DIR]        (default: build/bin)
# Needs Xvfb, dbus-run-session, dbus-monitor and dunst (scripts/setup installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "desktop_notification_e2e: $bin is not built" >&2; exit 1; }
for tool in Xvfb dbus-run-session dbus-monitor dunst; do
  command -v "$tool" >/dev/null || { echo "desktop_notification_e2e: $tool is missing (run scripts/setup)" >&2; exit 1; }
done
source "tests/e2e/lib/xwindow.sh"
source "tests/e2e/lib/checks.sh"

schedule_soon() {  # schedule_soon DATA: one notification due three seconds from now
  mkdir -p "$1"
  # The text carries markup, which dunst (like most services) would act on: it must arrive as
  # plain text.
  cat >"$1/notifications.json" <<JSON
[{"id": 5, "channel": "general_channel", "title": "Time to draw",
  "text": "A picture waits <a href=\"http://x.example/\">here</a> <img src=\"file:///etc/passwd\"/> <b>unclosed & more",
  "fire_time": "$(date -d '+3 seconds' +%Y-%m-%dT%H:%M:%S)", "status": "scheduled"}]
JSON
}
delivered() { grep -A6 '"id": 5,' "$1/notifications.json" | grep -q '"status": "delivered"'; }

start_xvfb
schedule_soon "$work/shown"
# Seven seconds of frames at the real pace: the notification falls due meanwhile.
dbus-run-session -- bash -c '
  dunst >"$0/dunst.log" 2>&1 &
  dbus-monitor --session "interface='"'"'org.freedesktop.Notifications'"'"',member='"'"'Notify'"'"'" >"$0/monitor.log" 2>&1 &
  sleep 0.5
  "$1" --headless --frames 420 --data-dir "$0/shown" >"$0/shown.log" 2>&1' "$work" "$bin"
check "it is delivered while the game runs" delivered "$work/shown"
check "through the notification service" grep -q "Notifications shown through dunst" "$work/shown.log"
check "the service is asked to show it" grep -q 'string "Time to draw"' "$work/monitor.log"
check "with its markup escaped" grep -qF 'string "A picture waits &lt;a href=&quot;http://x.example/&quot;&gt;here&lt;/a&gt; &lt;img src=&quot;file:///etc/passwd&quot;/&gt; &lt;b&gt;unclosed &amp; more"' "$work/monitor.log"
check "and no tag reaches it" bash -c '! grep -q "<img\|<a href\|<b>" "$0/monitor.log"' "$work"

schedule_soon "$work/recorded"
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/none" "$bin" --headless --frames 420 --data-dir "$work/recorded" >"$work/recorded.log" 2>&1
check "without a session bus it is still delivered" delivered "$work/recorded"
check "and only recorded" grep -q "notifications are recorded, not shown" "$work/recorded.log"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
