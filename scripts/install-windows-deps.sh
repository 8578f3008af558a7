#!/usr/bin/env bash
# Installs the Debian packages the Windows build needs (the MinGW-w64 cross
# compilers, zip, and wixl for the installer); with --tests also Wine, which
# runs the Windows tests.
set -euo pipefail
cd "$(dirname "$0")"

build=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev zip wixl)
tests=(wine wine64)

case "${1:-}" in
  "") ./install-packages.sh "${build[@]}" ;;
  --tests) ./install-packages.sh "${build[@]}" "${tests[@]}" ;;
  *) echo "usage: scripts/install-windows-deps.sh [--tests]" >&2; exit 2 ;;
esac
