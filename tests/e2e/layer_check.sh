#!/usr/bin/env bash
# The build's layer check (cmake/CheckLayers.cmake) refuses game code that includes SDL, the SDL
# backend or the app, names the file, and lets the app and the backend include SDL.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/e2e/lib/checks.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

layers_ok() { cmake -DSOURCE_ROOT="$1" -P cmake/CheckLayers.cmake >"$work/out" 2>&1; }
# A source tree holding one file with one line.
tree_with() {
  local root
  root=$(mktemp -d "$work/tree.XXXX")
  mkdir -p "$root/$(dirname "$1")"
  printf '%s\n' "$2" >"$root/$1"
  echo "$root"
}

check "this repository keeps to its layers" layers_ok "$PWD"

refused=(
  "src/judging/Stroke.cpp|#include <SDL.h>"
  "src/screens/Art.h|#include <SDL2/SDL_image.h>"
  "src/view/Fade.cpp|  #  include \"platform/backends/sdl/SdlBackend.h\""
  "src/data/Store.cpp|#include \"app/App.h\""
  "src/platform/engine/Clock.cpp|#include <SDL.h>"
)
for entry in "${refused[@]}"; do
  file=${entry%%|*}
  root=$(tree_with "$file" "${entry#*|}")
  check "refused: ${entry#*|} in $file" bash -c "! cmake -DSOURCE_ROOT='$root' -P cmake/CheckLayers.cmake >'$work/out' 2>&1"
  check "the refusal names $file" grep -q "$file" "$work/out"
done

allowed=(
  "src/app/Window.cpp|#include <SDL.h>"
  "src/platform/backends/sdl/Mixer.cpp|#include <SDL_mixer.h>"
  "src/judging/Note.cpp|// #include <SDL.h> is what this file must never do"
)
for entry in "${allowed[@]}"; do
  file=${entry%%|*}
  check "allowed: ${entry#*|} in $file" layers_ok "$(tree_with "$file" "${entry#*|}")"
done

echo "layer check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
