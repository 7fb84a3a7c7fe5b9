#!/usr/bin/env bash
# The game starts headless on a fresh data folder, runs 120 frames at the real pace and quits
# cleanly, through the same command a newcomer uses, printing nothing at warning level or above.
set -euo pipefail
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

start=$(date +%s%N)
"$bin/quillora" --headless --frames 120 --data-dir "$data" 2>"$data/log.txt"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
grep -q "Quillora .* data in $data" "$data/log.txt"
# An ordinary start has nothing to warn about: a warning here is a fault or a false alarm.
if grep -E '^\[(warning|error|assert|exception)\]' "$data/log.txt"; then
  echo "an ordinary start printed the lines above" >&2
  exit 1
fi
# 120 frames paced at 60 per second take about two seconds, never much less.
if [ "$elapsed_ms" -lt 1800 ]; then
  echo "120 frames took only ${elapsed_ms} ms: the frame pacing is off" >&2
  exit 1
fi
echo "headless run: ok (${elapsed_ms} ms)"
