#!/usr/bin/env bash
# A real install: `cmake --install` into a prefix that is then moved elsewhere, where the game
# runs on the assets installed beside it (and refuses to start without them, rather than reading
# the source tree's); then the Debian package that cpack makes: its files, the desktop entry and
# the AppStream metainfo as the validators see them, its version and dependencies.
#   tests/e2e/release/install_e2e.sh BUILD_DIR        (the release build's folder)
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
cd "$(dirname "$0")/../../.."
source tests/e2e/lib/checks.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=io.github.quillora.Quillora
no_alarm() { ! grep -E '^\[(warning|error|assert|exception)\]' "$1"; }

# 1. Installed, then moved: nothing may point back into the prefix or the build tree.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.out"
mv "$work/prefix" "$work/moved"
game="$work/moved/bin/quillora"
status=0
"$game" --headless --frames 30 --verbose --data-dir "$work/data" >"$work/run.log" 2>&1 || status=$?
check "the installed game runs (exit 0)" test "$status" -eq 0
check "on the assets installed beside it" grep -qx "\[info\] Assets from $work/moved/share/quillora/assets" "$work/run.log"
check "without a warning or an error" no_alarm "$work/run.log"
mv "$work/moved/share/quillora/assets" "$work/hidden"
status=0
"$game" --headless --frames 30 --data-dir "$work/data" >"$work/hidden.log" 2>&1 || status=$?
check "without them it refuses to start (exit 2), not reading the source tree's" test "$status" -eq 2
check "and names the folder" grep -q "assets are not in $work/moved/share/quillora/assets" "$work/hidden.log"

# 2. The Debian package, made outside the build tree.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.out" 2>&1) ||
  { cat "$work/cpack.out"; exit 1; }
deb=$(ls "$work"/pkg/quillora_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for file in usr/bin/quillora usr/share/applications/$id.desktop \
    usr/share/icons/hicolor/256x256/apps/$id.png usr/share/metainfo/$id.metainfo.xml \
    usr/share/quillora/assets/simpledata.bytes; do
  check "the package holds /$file" grep -qx "./$file" "$work/files"
done
dpkg-deb -x "$deb" "$work/root"
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml"
size=$(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/256x256/apps/$id.png")
check "the icon is a 256x256 PNG ($size)" test "$size" = 256x256

version=$(dpkg-deb -f "$deb" Version)
printed=$("$work/root/usr/bin/quillora" --version)
check "--version names the package's version ($version: $printed)" grep -q "^Quillora $version (" <<<"$printed"
check "so does the metainfo's release" grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/$id.metainfo.xml"
depends=$(dpkg-deb -f "$deb" Depends)
depends_on() { grep -q "\(^\|, \)$1\b" <<<"$depends"; }
check "it depends on the SDL libraries ($depends)" depends_on libsdl2-2.0-0
check "and on the fonts" depends_on fonts-noto-core
status=0
"$work/root/usr/bin/quillora" --headless --frames 30 --data-dir "$work/data2" >"$work/packaged.log" 2>&1 || status=$?
check "the packaged game runs on its packaged assets" test "$status" -eq 0

[ "$failed" -ne 0 ] && for f in run.log hidden.log packaged.log; do echo "--- $f"; tail -n 8 "$work/$f"; done
summary
[ "$failed" -eq 0 ]
