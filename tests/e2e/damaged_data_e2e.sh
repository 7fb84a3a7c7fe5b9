#!/usr/bin/env bash
# A data folder damaged in every way the game's own files can be still plays:
#   - every solution copy damaged (empty, nested 100,000 deep, random bytes, a dot far outside
#     the picture), with and without the record of the package it came from: stages 1-60 all
#     pass, the damaged copies are copied again from the package and the log names them;
#   - no copy can be written at all (files where the folders of copies belong, as on a full
#     disk): the packaged solutions serve and stages 1-60 still pass;
#   - temporary files left by writes cut short are gone after the start.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}/quillora"
[ -x "$bin" ] || { echo "damaged_data_e2e: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "tests/e2e/lib/checks.sh"
source "tests/e2e/lib/content.sh"
packaged=assets/Resources

# The kinds of damage, one file each.
: >"$work/empty"
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "<a>"; for (i = 0; i < 100000; i++) printf "</a>" }' >"$work/deep"
head -c 4000 /dev/urandom >"$work/random"
echo '<lib><gesture><point x="1e6" y="0"/><point x="0" y="0"/></gesture></lib>' >"$work/far"
damages=(empty deep random far)

# 1. A first play makes the copies; then every copy, made or not, is damaged.
data="$work/data"
"$bin" --headless --autoplay 1-60 --data-dir "$data" >/dev/null 2>&1
i=0
for kind in Gestures_V3 Gestures_V4; do
  mkdir -p "$data/$kind"
  for file in "$packaged/$kind"/*.xml; do
    cp "$work/${damages[i % 4]}" "$data/$kind/$(basename "$file")"
    i=$((i + 1))
  done
done
status=0
"$bin" --headless --autoplay 1-60 --data-dir "$data" >"$work/damaged.out" 2>"$work/damaged.log" || status=$?
check "damaged copies: autoplay exits 0" test "$status" -eq 0
check "damaged copies: 60 passed" test "$(tail -n1 "$work/damaged.out")" = "autoplay: 60 passed, 0 failed"
check "the log names a damaged v3 copy" \
  grep -q "Gesture library $data/Gestures_V3/[A-Z_0-9]*\.xml .*; copying it again from the package" "$work/damaged.log"
# A gesture stage's picture has a v3 copy, kept between plays, so only the repair mends it.
v3_picture=$(stage_picture "$(first_stage gesture)")
check "the v3 copy of the first gesture stage holds the package again" \
  cmp -s "$data/Gestures_V3/$v3_picture.xml" "$packaged/Gestures_V3/$v3_picture.xml"
check "no crash report of a sanitizer" bash -c "! grep -q 'ERROR: AddressSanitizer\|runtime error' '$work/damaged.log'"
if [ "$status" -ne 0 ]; then grep -v ': passed' "$work/damaged.out" | head -20; fi

# 2. No copy can be written.
blocked="$work/blocked"
mkdir -p "$blocked"
: >"$blocked/Gestures_V3"
: >"$blocked/Gestures_V4"
status=0
"$bin" --headless --autoplay 1-60 --data-dir "$blocked" >"$work/blocked.out" 2>"$work/blocked.log" || status=$?
check "no copy writable: 60 passed" test "$(tail -n1 "$work/blocked.out")" = "autoplay: 60 passed, 0 failed"
check "and says the packaged file is read instead" grep -q "could not be written; the packaged" "$work/blocked.log"

# 3. Leftovers of interrupted atomic writes and downloads, also of files written for the first
# time (nothing of that name beside them) and with the writers' unique names.
fresh="$work/fresh"
mkdir -p "$fresh/Gestures_V3" "$fresh/Gestures_V4"
echo '{"int": {}' >"$data/prefs.json.tmp"
echo '<lib>' >"$data/Gestures_V4/$(stage_picture 1).xml.tmp"
echo '{"int": {}' >"$fresh/prefs.json.tmp"
echo '[' >"$fresh/notifications.json.a8Xk2q.tmp"
echo '{' >"$fresh/remote_config.json.tmp"
echo '<lib>' >"$fresh/Gestures_V3/NEVER_01.xml.tmp"
head -c 100000 /dev/zero >"$fresh/simpledata.bytes.download.tmp"
"$bin" --headless --frames 2 --data-dir "$data" >/dev/null 2>"$work/tidy.log"
check "stray temporary files are removed at start" \
  test -z "$(find "$data" -name '*.tmp')"
check "and the start says so" grep -q "Removed 2 unfinished temporary files from $data" "$work/tidy.log"
"$bin" --headless --frames 2 --data-dir "$fresh" >/dev/null 2>"$work/tidy-fresh.log"
check "also those of first writes and of a download" test -z "$(find "$fresh" -name '*.tmp')"
check "every one of them" grep -q "Removed 5 unfinished temporary files from $fresh" "$work/tidy-fresh.log"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
