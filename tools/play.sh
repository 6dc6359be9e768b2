#!/usr/bin/env bash
# Sets up what is missing, builds the game (the release binary, build/release/src/escape1) and starts
# it in a window. Arguments go to escape1.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh play
cmake --preset game >/dev/null
cmake --build --preset game -j"$(nproc)"
exec build/release/src/escape1 --assets "$PWD/assets" "$@"
