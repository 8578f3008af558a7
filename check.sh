#!/usr/bin/env bash
# Builds everything, benchmarks included, with warnings as errors, checks the
# formatting and runs the whole test suite.
# ZOLT_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (no benchmarks: they would measure the sanitizers), then
# builds every fuzz target and runs each a short while (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
scripts/check-format.sh

build=build
# The Windows tests only while scripts/windows-test.sh runs them.
flags=(-DBUILD_TESTING=ON -DZOLT_WERROR=ON -DZOLT_SANITIZE=OFF -DZOLT_BENCH=ON -DZOLT_WINDOWS_EXE=)
if [ "${ZOLT_SANITIZE:-0}" = 1 ]; then
  build=build-sanitize
  flags+=(-DZOLT_SANITIZE=ON -DZOLT_BENCH=OFF)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# The sanitizer pass also runs each fuzz target for a short fixed time.
if [ "${ZOLT_SANITIZE:-0}" = 1 ]; then scripts/fuzz.sh; fi
