#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run; with --tests
# also those of the test suite, the benchmarks and the fuzzer.
set -euo pipefail
cd "$(dirname "$0")"

game=(cmake ninja-build g++ pkg-config libsdl2-dev libstb-dev fonts-dejavu-core fontconfig)
tests=(clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool evilwm)

case "${1:-}" in
  "") ./install-packages.sh "${game[@]}" ;;
  --tests) ./install-packages.sh "${game[@]}" "${tests[@]}" ;;
  *) echo "usage: scripts/install-deps.sh [--tests]" >&2; exit 2 ;;
esac
