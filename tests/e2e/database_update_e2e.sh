#!/usr/bin/env bash
# The stage database update end to end, with content servers on 127.0.0.1 that stop by themselves:
#   1-2. `quillora_content publish` writes a folder a static server serves; a `--frames 900` run
#      whose remote configuration names its description leaves the served database in the data
#      folder, and `--autoplay 1-3` on that folder plays from it; garbage served, or a server
#      that never answers, leaves the old database working, and the run ends on time;
#   3. SIGKILL at random instants of the download, its check and the move (KILLS times, default
#      20): the next launch always finds the old database or the new one, whole.
# The served database has stages 1 and 2 swapped, so a run shows which one it plays.
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir="${1:-build/bin}"
bin="$bindir/quillora"
[ -x "$bin" ] || { echo "database_update_e2e: $bin is not built" >&2; exit 1; }
kills="${KILLS:-20}"
work=$(mktemp -d)
servers=()  # and the game being killed, so that nothing outlives the script
cleanup() {
  for pid in "${servers[@]}"; do { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
[ -n "${KEEP:-}" ] && trap - EXIT && echo "work folder kept: $work"
source "tests/e2e/lib/checks.sh"

# serve DIR [MODE...]: a content server on DIR for two minutes; its port in $port.
serve() {
  local dir=$1; shift
  mkdir -p "$dir"
  "$bindir/quillora_content_server" "$dir" 120 "$@" >"$work/port" &
  servers+=($!)
  for _ in $(seq 200); do grep -qx '[0-9][0-9]*' "$work/port" 2>/dev/null && break; sleep 0.02; done
  port=$(head -n1 "$work/port")
}
remote_config() {  # remote_config FILE URL
  printf '{"database_url": "%s"}\n' "$2" >"$1"
}
lacks() { ! grep -q "$1" "$2"; }  # lacks TEXT FILE
elapsed_ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

packaged=assets/simpledata.bytes
first=$(sqlite3 "$packaged" "SELECT picture_name FROM StageData WHERE id = 1")
second=$(sqlite3 "$packaged" "SELECT picture_name FROM StageData WHERE id = 2")
mkdir -p "$work/edited"
cp "$packaged" "$work/edited/"
sqlite3 "$work/edited/simpledata.bytes" \
  "UPDATE StageData SET picture_name = '$second' WHERE id = 1;
   UPDATE StageData SET picture_name = '$first' WHERE id = 2;"

# 1. Publish and serve; garbage; a server that never answers; one whose file never comes.
serve "$work/site"
"$bindir/quillora_content" --assets "$work/edited" publish "$work/site" "http://127.0.0.1:$port/" >"$work/publish.out"
check "publish names the address to set" grep -q "\"database_url\" to http://127.0.0.1:$port/database.json" "$work/publish.out"
remote_config "$work/good.json" "http://127.0.0.1:$port/database.json"
describe() {  # describe DIR PORT: a description whose database is on the server at PORT
  printf '{"data": [{"name": "simpledata.bytes", "type": "file", "link_cdn": "http://127.0.0.1:%s/simpledata.bytes"}]}\n' "$2" >"$1/database.json"
}
serve "$work/garbage"
head -c 300000 /dev/urandom >"$work/garbage/simpledata.bytes"
describe "$work/garbage" "$port"
remote_config "$work/garbage.json" "http://127.0.0.1:$port/database.json"
serve "$work/silent" hang
remote_config "$work/silent.json" "http://127.0.0.1:$port/database.json"
silent_port=$port
serve "$work/silent-file"
describe "$work/silent-file" "$silent_port"
remote_config "$work/silent-file.json" "http://127.0.0.1:$port/database.json"

# 2. Each named in the remote configuration of a run of 900 frames, all four at once. They run at
# the real pace (15 s): a manual clock races through 900 frames in a fraction of a second, before
# a loaded machine has even answered the start-up's analytics check.
sources=(good garbage silent silent-file)
runs=()
for source in "${sources[@]}"; do
  (
    start=$(date +%s%N)
    status=0
    "$bin" --headless --frames 900 --remote-config "$work/$source.json" --data-dir "$work/data-$source" \
      2>"$work/$source.log" || status=$?
    echo "$status $(elapsed_ms "$start")" >"$work/$source.result"
  ) &
  runs+=($!)
done
wait "${runs[@]}"
read -r _ good_ms <"$work/good.result"
for source in "${sources[@]}"; do
  read -r status took <"$work/$source.result"
  echo "      $source: ${took} ms"
  check "$source: the run exits 0" test "$status" -eq 0
  check "$source: nothing left beside the database" test ! -e "$work/data-$source/simpledata.bytes.download.tmp"
done
data="$work/data-good"
check "the served database is in the data folder" cmp -s "$data/simpledata.bytes" "$work/site/simpledata.bytes"
check "and reported" grep -q '"DbDownload_ReadDownloadedFile_Success"' "$data/analytics.jsonl"
"$bin" --headless --autoplay 1-3 --data-dir "$data" >"$work/play.out" 2>"$work/play.log" || true
check "autoplay 1-3 passes on it" test "$(tail -n1 "$work/play.out")" = "autoplay: 3 passed, 0 failed"
check "stage 1 is the served one" grep -q "^stage 1 ($second): passed" "$work/play.out"
check "the database was not copied again" lacks "Database not in Persistent path" "$work/play.log"
for source in garbage silent silent-file; do
  data="$work/data-$source"
  read -r _ took <"$work/$source.result"
  # The description and the file have time-outs of 30 s and 5 min; a quit waits 3 s at most.
  check "$source: the run ends on time" test $((took - good_ms)) -lt 8000
  check "$source: the old database is in place" cmp -s "$data/simpledata.bytes" "$packaged"
  "$bin" --headless --autoplay 1 --data-dir "$data" >"$work/$source-play.out" 2>/dev/null || true
  check "$source: the next launch plays" grep -q "^stage 1 ($first): passed" "$work/$source-play.out"
done
check "garbage: reported as unreadable" grep -q '"DbDownload_ReadDownloadedFile_Failed"' "$work/data-garbage/analytics.jsonl"

# 3. Killed at random instants while a slow server sends the database (about 0.6 s).
serve "$work/slow" slow 8192 5
"$bindir/quillora_content" --assets "$work/edited" publish "$work/slow" "http://127.0.0.1:$port/" >/dev/null
remote_config "$work/slow.json" "http://127.0.0.1:$port/database.json"
"$bin" --headless --autoplay 1 --data-dir "$work/template" >/dev/null 2>&1
check "the launch before the kills has its working database" cmp -s "$work/template/simpledata.bytes" "$packaged"
# Release builds serve a fetch younger than 12 hours from their cache; the kills need a fetch.
rm -f "$work/template/remote_config.json"
old=0 new=0 partial=0 checking=0 bad=0
for i in $(seq "$kills"); do
  data="$work/kill"
  rm -rf "$data"
  cp -r "$work/template" "$data"
  "$bin" --headless --manual-clock --frames 1000000 --remote-config "$work/slow.json" --data-dir "$data" 2>/dev/null &
  pid=$!
  servers+=("$pid")
  sleep "0.$(printf %03d $((RANDOM % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -e "$data/simpledata.bytes.download.tmp" ]; then
    if cmp -s "$data/simpledata.bytes.download.tmp" "$work/slow/simpledata.bytes"; then
      checking=$((checking + 1))
    else
      partial=$((partial + 1))
    fi
  fi
  if cmp -s "$data/simpledata.bytes" "$work/slow/simpledata.bytes"; then
    new=$((new + 1))
  elif cmp -s "$data/simpledata.bytes" "$packaged"; then
    old=$((old + 1))
  else
    bad=$((bad + 1)); echo "      kill $i: the database is neither the old nor the new one"
  fi
  # The next launch plays stage 1 from the database found, without repairing it.
  expected=$first
  cmp -s "$data/simpledata.bytes" "$work/slow/simpledata.bytes" && expected=$second
  if ! "$bin" --headless --autoplay 1 --data-dir "$data" >"$work/after-kill.out" 2>"$work/after-kill.log" ||
     ! grep -q "^stage 1 ($expected): passed" "$work/after-kill.out" || grep -q "damaged" "$work/after-kill.log"; then
    bad=$((bad + 1)); echo "      kill $i: the next launch did not play from the database it found"
  fi
done
echo "      $kills kills: $old found the old database ($partial of them mid-download, $checking with the download whole, before the move), $new the new one"
check "every kill left a whole database the next launch opens" test "$bad" -eq 0

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
