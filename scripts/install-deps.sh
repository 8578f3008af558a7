#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run; with
# --package also those that make the Debian package (package-deb.sh); with
# --tests those and the ones of the test suite, the benchmarks, the fuzzer
# and the package's checks.
set -euo pipefail
cd "$(dirname "$0")"

game=(cmake ninja-build g++ pkg-config libsdl2-dev libstb-dev fonts-dejavu-core fontconfig)
package=(help2man dpkg-dev file)
tests=(clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool evilwm lintian desktop-file-utils appstream strace)

case "${1:-}" in
  "") ./install-packages.sh "${game[@]}" ;;
  --package) ./install-packages.sh "${game[@]}" "${package[@]}" ;;
  --tests) ./install-packages.sh "${game[@]}" "${package[@]}" "${tests[@]}" ;;
  *) echo "usage: scripts/install-deps.sh [--package | --tests]" >&2; exit 2 ;;
esac
