#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, through apt-get (as root, or through sudo).
#
# usage: tools/setup.sh [play|web|test|--assets]
#   play      what building and playing the game needs (tools/play.sh)
#   web       that, and what the browser build and its tests need: emscripten, chromium, node and
#             npm (tools/web.sh)
#   test      all of those, and what the tests and benchmarks need (tools/test.sh; the default)
#   --assets  that, and what making the sound files takes (tools/make_sounds.sh)
#
# ESCAPE1_SKIP_SETUP=1 skips it all, for people who manage their own packages.
# Without root and without sudo it installs nothing: it prints the apt-get line to run and exits 1.
# Safe to run again: it asks apt only for what dpkg does not already have.
# Playing and testing use the rendered files in assets/sound/ and need none of the --assets set.
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev libwayland-dev libx11-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  fonts-wqy-microhei
  fonts-ebgaramond
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 xvfb xdotool
  librsvg2-bin pngquant
  desktop-file-utils appstream
  clang-14 libclang-rt-14-dev
)
# The browser build (emscripten, offline: its ports are not used) and the page's tests (Debian's
# chromium, driven from node by playwright-core, which npm installs in tests/web); fonttools (and brotli,
# for WOFF2) cuts the Latin face the page serves; esbuild minifies the scripts it serves.
web_packages=(emscripten chromium nodejs python3 fonttools python3-brotli esbuild)
# npm is its own package in Debian, but a node from elsewhere (NodeSource) brings its own npm and
# refuses Debian's: it is asked for only when there is no npm at all.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
# The sound renderer: a synthesiser with the FluidR3 General MIDI soundfont for the music (its voices
# hold their phase, where TimGM6mb's strings cancel folded to mono), sox for the effects and the
# levels, lame to encode the effects, oggenc (vorbis-tools) the music, whose loops Ogg Vorbis joins
# without the tick MP3 leaves.
asset_packages=(fluidsynth fluid-soundfont-gm sox lame vorbis-tools)

say() { echo "setup: $*" >&2; }

if [ -n "${ESCAPE1_SKIP_SETUP:-}" ] && [ "${ESCAPE1_SKIP_SETUP}" != 0 ]; then
  exit 0
fi

case "${1:-test}" in
  play) wanted=("${play_packages[@]}") ;;
  web) wanted=("${play_packages[@]}" "${web_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}") ;;
  --assets) wanted=("${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}" "${asset_packages[@]}") ;;
  *)
    say "unknown set \"$1\": use play, web, test or --assets"
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  say "dpkg-query is not here, so this is not a Debian system and nothing is checked or installed."
  say "Install the equivalents of these Debian 12 packages yourself: ${wanted[*]}"
  say "then set ESCAPE1_SKIP_SETUP=1 to skip this step."
  exit 0
fi

missing=()
for p in "${wanted[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_line="apt-get install -y --no-install-recommends ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    say "missing packages: ${missing[*]}"
    say "installing them needs root, and there is neither root nor sudo here. As root, run:"
    echo "  $install_line"
    say "or set ESCAPE1_SKIP_SETUP=1 if you manage the packages yourself."
    exit 1
  fi
  sudo_cmd=(sudo)
fi

say "installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
