#!/usr/bin/env bash
# Builds the named targets in build/, the one native build that ./play.sh,
# ./check.sh and the browser and Windows builds share: the cross builds run
# its resource compiler, the browser test compares with its headless zolt,
# and the Windows tests run from it. A folder not configured yet is
# configured without the tests; one configured before keeps its settings.
# Usage: scripts/native-build.sh TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
flags=()
[ -f build/CMakeCache.txt ] || flags=(-DBUILD_TESTING=OFF)
cmake -S . -B build -G Ninja "${flags[@]}" >/dev/null
cmake --build build --target "$@"
