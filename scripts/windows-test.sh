#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and tests it under
# Wine from a native build in build-windows/tests: every scenario of tests/app
# run by both builds and compared byte for byte, bad input, the registry, and
# the window and the installer under Xvfb (the tests labelled windows).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/install-windows-deps.sh --tests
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
trap 'wineserver --kill' EXIT
# The session's services start now, not with a test's run: they would keep
# its output pipes open.
wineboot </dev/null >/dev/null 2>&1

tests=build-windows/tests
werror=OFF
[ "${ZOLT_WERROR:-0}" = 1 ] && werror=ON
cmake -S . -B "$tests" -G Ninja -DBUILD_TESTING=ON -DZOLT_WERROR="$werror" \
  -DZOLT_WINDOWS_EXE="$PWD/build-windows/win64/zolt.exe" -DZOLT_WINE_PREFIX="$headless" -DZOLT_WINE_DISPLAY_PREFIX="$display" \
  -DZOLT_WINDOWS_MSI="$PWD/build-windows/zolt-windows-x86_64.msi" \
  -DZOLT_WINDOWS_PACKAGE="$PWD/build-windows/package" >/dev/null
cmake --build "$tests" --target zolt app_scenario_test windows_wine_test
ctest --test-dir "$tests" -L windows --output-on-failure -j "$(nproc)"
