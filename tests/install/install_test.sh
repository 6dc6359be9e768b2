#!/usr/bin/env bash
# The game installed three ways, each played from another working folder with the first-launch
# example: `cmake --install` into a prefix, the same under DESTDIR, and the Debian package unpacked
# into a scratch root. The menu entry and the metainfo pass their validators; the package's
# dependencies are read off the binary; a binary moved away from its assets says where it looked.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$source/docs/examples/first_launch.script"
app_id=org.escape1.escape1
fail() { echo "install_test: $*" >&2; exit 1; }

# Plays the first launch with the binary of an install, from a folder that holds nothing of the game.
plays() {
  local binary="$1"
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && "$binary" --headless --script "$script" >"$work/play.out" 2>"$work/play.err") ||
    fail "$binary did not play the first launch: $(cat "$work/play.err")"
  grep -q '"scene":"Escape1GameScene"' "$work/play.out" || fail "$binary did not reach the room"
}

# What an installed tree must hold, below its prefix.
holds() {
  local root="$1"
  for f in bin/escape1 share/escape1/font_map.json share/escape1/story/script.jsonl share/escape1/pictures/logo.png \
           share/doc/escape1/README.md share/man/man6/escape1.6.gz share/applications/$app_id.desktop \
           share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/$app_id.svg; do
    [ -e "$root/$f" ] || fail "$root lacks $f"
  done
  for size in 48 64 128 256 512; do
    [ -e "$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "$root lacks the ${size} px icon"
  done
}

# 1. A prefix of the user's own (~/.local, say).
cmake --install "$build" --prefix "$work/prefix" >/dev/null
holds "$work/prefix"
plays "$work/prefix/bin/escape1"
desktop-file-validate "$work/prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$work/prefix/share/metainfo/$app_id.metainfo.xml"
# The manual page is the --help text: every option of it is there.
zcat "$work/prefix/share/man/man6/escape1.6.gz" >"$work/escape1.6"
for option in $("$work/prefix/bin/escape1" --help | grep -oE '^  --[a-z-]+' ); do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$work/escape1.6" || fail "the manual page lacks $option"
done
grep -q '^\.SH FILES' "$work/escape1.6" || fail "the manual page does not say where the save is"

# 2. A staged install, as a distribution's packaging makes one.
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null
holds "$work/dest/usr"
plays "$work/dest/usr/bin/escape1"

# 3. The Debian package.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(tail -5 "$work/cpack.log")"
deb="$(ls "$work/package"/escape1_*_*.deb)"
[[ "$(basename "$deb")" =~ ^escape1_[0-9][0-9.]*_[a-z0-9]+\.deb$ ]] || fail "the package is named $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6 fonts-wqy-microhei fonts-ebgaramond; do
  [[ "$depends" == *"$lib"* ]] || fail "the package's dependencies lack $lib: $depends"
done
# libcurl is loaded for an ad server alone: recommended, not required.
recommends="$(dpkg-deb -f "$deb" Recommends)"
[[ "$recommends" == *libcurl4* ]] || fail "the package does not recommend libcurl4: $recommends"
dpkg-deb -x "$deb" "$work/root"
holds "$work/root/usr"
plays "$work/root/usr/bin/escape1"

# A binary moved away from its assets names where it looked and how to point at them, and stops.
mkdir -p "$work/moved/bin"
cp "$work/prefix/bin/escape1" "$work/moved/bin/"
status=0
"$work/moved/bin/escape1" --headless --script "$script" >/dev/null 2>"$work/moved.err" || status=$?
[ "$status" = 2 ] || fail "a moved binary exited $status, not 2"
grep -qF "$work/moved/share/escape1" "$work/moved.err" || fail "a moved binary did not say where it looked: $(cat "$work/moved.err")"
grep -qF -- "--assets" "$work/moved.err" || fail "a moved binary did not name --assets"
# ... and --assets still points it at them.
plays_with_assets() { (cd "$work/elsewhere" && "$work/moved/bin/escape1" --headless --script "$script" --assets "$work/prefix/share/escape1" >/dev/null); }
plays_with_assets || fail "--assets did not point a moved binary at its files"
echo "install_test: installed, packaged and played three ways"
