#!/usr/bin/env bash
# Builds the Debian package zolt_<version>_<architecture>.deb from a Release
# build in build-deb/ (or the folder named) and prints the package's path.
# Install it with: sudo apt install ./build-deb/zolt_<version>_<architecture>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
scripts/install-deps.sh --package

# The hardening every Debian package gets from dpkg-buildflags, bindnow
# included; not its -g, since the package's programs are stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
cppflags=$(dpkg-buildflags --get CPPFLAGS)
# Every option stated, so that a folder configured otherwise before makes
# the same package: no tests, no sanitizers, the desktop host.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DZOLT_BENCH=OFF -DZOLT_SANITIZE=OFF -DZOLT_FUZZ=OFF -DZOLT_DESKTOP=ON \
  -DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" >&2
rm -f "$build"/zolt_*.deb
(cd "$build" && cpack -G DEB >&2)
(cd "$build" && ls "$PWD"/zolt_*.deb)
