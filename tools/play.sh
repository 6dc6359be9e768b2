#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it in a window. Arguments go to escape1.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release -DESCAPE1_TESTS=OFF -DESCAPE1_BENCH=OFF >/dev/null
cmake --build --preset release --target escape1 -j"$(nproc)"
exec build/release/src/escape1 --assets "$PWD/assets" "$@"
