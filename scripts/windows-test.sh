#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and tests it under
# Wine from the native build in build/: every scenario of tests/app run by
# both builds and compared byte for byte, bad input, the registry, and the
# window and the installer under Xvfb (the tests labelled windows). They are
# there only while this runs: build/ is configured with the program and
# without it after.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --windows
scripts/build-windows.sh

# Prefixes of the run's own, made once: Wine's first start is the slow part.
# The headless runs have no display and one server for all of them, stopped
# at the end; the window test's prefix gets its display from the test.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
headless="$PWD/build-windows/wine" display="$PWD/build-windows/wine-display"
for prefix in "$headless" "$display"; do
  [ -f "$prefix/system.reg" ] || WINEPREFIX="$prefix" wineboot --init
  WINEPREFIX="$prefix" wineserver --wait
done
export WINEPREFIX="$headless"
wineserver --persistent
trap 'wineserver --kill; cmake -S . -B build -DZOLT_WINDOWS_EXE= >/dev/null' EXIT
# The session's services start now, not with a test's run: they would keep
# its output pipes open.
wineboot </dev/null >/dev/null 2>&1

# The native build's own settings stay (./check.sh's warnings as errors and
# benchmarks among them); only what the tests need is added.
flags=(-DBUILD_TESTING=ON -DZOLT_WINDOWS_EXE="$PWD/build-windows/win64/zolt.exe"
  -DZOLT_WINE_PREFIX="$headless" -DZOLT_WINE_DISPLAY_PREFIX="$display"
  -DZOLT_WINDOWS_MSI="$PWD/build-windows/zolt-windows-x86_64.msi"
  -DZOLT_WINDOWS_PACKAGE="$PWD/build-windows/package")
[ "${ZOLT_WERROR:-0}" = 1 ] && flags+=(-DZOLT_WERROR=ON)
cmake -S . -B build -G Ninja "${flags[@]}" >/dev/null
cmake --build build --target zolt app_scenario_test windows_wine_test
ctest --test-dir build -L windows --output-on-failure -j "$(nproc)"
