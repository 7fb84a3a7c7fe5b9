#!/usr/bin/env bash
# The player's data folder keeps their progress whatever else runs on it:
#   - a second copy of the game on the same folder says why it stops and exits 2, and the
#     progress of the copy that played is intact;
#   - on a full disk (a 2 MiB tmpfs, when this may mount one) `--autoplay 1-490` either stores
#     every win it reports or exits non-zero saying progress could not be saved, and the next
#     start on a roomy disk continues from the last stored win;
#   - the same with a limit on file size (no root needed): the win that cannot be stored is not
#     counted, the player is told once, the run fails, and the next start continues.
#   tests/e2e/data_folder_e2e.sh [BIN_DIR]        (default: build/bin)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "data_folder_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
mounted=""
cleanup() {
  if [ -n "$mounted" ]; then umount "$mounted" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source "tests/e2e/lib/checks.sh"

int_pref() {  # int_pref FILE KEY: the integer preference, or nothing
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["int"].get(sys.argv[2], ""))' "$1" "$2" 2>/dev/null || true
}
wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
# The picture the next plain start opens, from its verbose log; `continues_at DATA STAGE`
# checks it is that stage's picture (the name autoplay printed for it).
continues_at() {
  local data=$1 stage=$2 picture
  picture=$(grep -o "^stage $stage ([A-Z0-9_]*)" "$work/pictures.out" | sed 's/.*(\(.*\))/\1/')
  "$bin" --headless --verbose --manual-clock --frames 600 --data-dir "$data" >/dev/null 2>"$work/next.log"
  [ -n "$picture" ] && grep -q "^\[info\] $picture$" "$work/next.log"
}

# The picture of every stage, for continues_at.
"$bin" --headless --autoplay 1-490 --data-dir "$work/pictures" >"$work/pictures.out" 2>/dev/null

# 1. Two copies on one folder.
shared="$work/shared"
"$bin" --headless --autoplay 1-490 --data-dir "$shared" >"$work/first.out" 2>"$work/first.log" &
first=$!
wait_for 60 grep -q '^stage 2 ' "$work/first.out"
status=0
"$bin" --headless --autoplay 1-3 --data-dir "$shared" >"$work/second.out" 2>"$work/second.log" || status=$?
check "the second copy stops with exit code 2" test "$status" -eq 2
check "and says another copy is using the folder" \
  grep -q "data folder $shared cannot be used: another copy of the game is using it (process $first)" "$work/second.log"
check "the first was still playing then" kill -0 "$first"
status=0
wait "$first" || status=$?
check "the first copy finishes its run" test "$status" -eq 0
check "with all its progress" test "$(int_pref "$shared/prefs.json" UnlockedStage)" = 491
check "once it has quit the folder can be used again" \
  "$bin" --headless --frames 2 --data-dir "$shared" >/dev/null 2>&1

# 2. A full disk: a 2 MiB tmpfs.
full="$work/full"
mkdir -p "$full"
if mount -t tmpfs -o size=2m tmpfs "$full" 2>"$work/mount.log"; then
  mounted="$full"
  status=0
  "$bin" --headless --autoplay 1-490 --data-dir "$full" >"$work/full.out" 2>"$work/full.log" || status=$?
  reported=$(grep -c '^stage [0-9]* (.*): passed' "$work/full.out" || true)
  unlocked=$(int_pref "$full/prefs.json" UnlockedStage)
  echo "      2 MiB: exit $status, $reported passed, UnlockedStage ${unlocked:-none}"
  check "every win reported is stored" test "${unlocked:-1}" -ge $((reported + 1))
  if [ "$status" -eq 0 ]; then
    check "a run that succeeds stored all 490" test "$unlocked" = 491
  else
    check "a run that fails says progress could not be saved" grep -q "could not be saved" "$work/full.log" "$work/full.out"
  fi
  check "no journal ends in half a record" bash -c 'for f in "$0"/*.jsonl; do [ ! -s "$f" ] || [ "$(tail -c1 "$f" | od -An -c | tr -d " ")" = "\n" ] || exit 1; done' "$full"
  roomy="$work/roomy-full"
  mkdir -p "$roomy"
  cp "$full/prefs.json" "$roomy/"
  check "the next start on a roomy disk continues from the last stored win" \
    continues_at "$roomy" $(( unlocked > 490 ? 490 : unlocked ))
else
  echo "skip  2 MiB tmpfs: mounting is not allowed here ($(head -n1 "$work/mount.log"))"
fi

# 3. A limit on file size: 1 KiB, less than the padded preferences.
limited="$work/limited"
"$bin" --headless --autoplay 1-5 --data-dir "$limited" >/dev/null 2>&1
python3 - "$limited/prefs.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
prefs["string"]["padding"] = "x" * 2000
json.dump(prefs, open(sys.argv[1], "w"))
PY
# The limit holds for every file the game writes, so its output goes through a pipe.
set +e
(ulimit -f 1; exec "$bin" --headless --autoplay 6-10 --data-dir "$limited") 2>&1 | cat >"$work/limited.log"
status=${PIPESTATUS[0]}
set -e
check "a run whose wins cannot be stored fails" test "$status" -eq 1
check "its first win is not counted as passed" grep -q '^stage 6 (.*): FAILED (the win could not be saved' "$work/limited.log"
check "nor any after it" test "$(grep -c ': passed' "$work/limited.log" || true)" -eq 0
check "the player is told once" test "$(grep -c 'Progress could not be saved' "$work/limited.log")" -eq 1
check "and the run ends saying so" grep -q "quillora: progress could not be saved" "$work/limited.log"
check "the stored progress is as before" test "$(int_pref "$limited/prefs.json" UnlockedStage)" = 6
check "the next start continues from the last stored win" continues_at "$limited" 6

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
