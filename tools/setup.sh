#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, when any is missing.
# Safe to run again: it asks apt only for what dpkg does not already have.
# `tools/setup.sh --assets` also installs what making the sound files takes (tools/make_sounds.sh);
# playing and testing use the rendered files in assets/sound/ and need none of it.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  fonts-wqy-microhei
  python3 xvfb xdotool
  librsvg2-bin pngquant
)
# The sound renderer: a synthesiser with a General MIDI soundfont for the music, sox for the effects
# and the levels, lame to encode.
if [ "${1:-}" = "--assets" ]; then
  packages+=(fluidsynth timgm6mb-soundfont sox lame)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
