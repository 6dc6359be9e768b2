#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the whole test suite twice: a debug build, and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; then runs each fuzz target for a short
# while on its seed corpus (clang's libFuzzer, with both sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
# The last line says how it went: everything passed, or which stage failed (its own output above
# names the tests).
stage="the set-up"
trap 'status=$?; if [ "$status" -eq 0 ]; then echo "tools/test.sh: everything passed (debug, asan, fuzz)";
      else echo "tools/test.sh: FAILED in $stage (status $status); see above"; fi' EXIT
tools/setup.sh test
jobs="$(nproc)"
for preset in debug asan; do
  echo "== $preset"
  stage="the $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  stage="the $preset tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "$preset" -j"$jobs"
done
echo "== fuzz"
stage="the fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
stage="the fuzzing"
ctest --preset fuzz -j"$jobs"
