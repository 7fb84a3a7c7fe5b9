#!/usr/bin/env bash
# The shipped content passes the content checker: 490 stages, their art, solutions, texts and
# sounds, and every stage judged fairly by the game's own judges.
set -euo pipefail
bin="$1"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
if ! "$bin/quillora_content" check >"$out" 2>&1; then
  cat "$out" >&2
  exit 1
fi
tail -n 1 "$out"
grep -q "^content: 490 stages ok, 0 problems$" "$out"
