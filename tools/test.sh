#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the whole test suite twice: a debug build, and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; then runs each fuzz target for a short
# while on its seed corpus (clang's libFuzzer, with both sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test
jobs="$(nproc)"
for preset in debug asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "$preset" -j"$jobs"
done
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"
