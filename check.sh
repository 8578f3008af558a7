#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
# ZOLT_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

build=build
flags=()
if [ "${ZOLT_SANITIZE:-0}" = 1 ]; then
  build=build-sanitize
  flags+=(-DZOLT_SANITIZE=ON -DZOLT_BENCH=OFF)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
