#!/usr/bin/env bash
# Installs the Debian packages (and the web test's npm packages) that are
# missing; does nothing when they are all there.
# Usage: scripts/install-deps.sh [--tests] [--web] [--windows] [--package]
#   (none)     what the game needs to build and run
#   --package  also what makes the Debian package (scripts/package-deb.sh)
#   --web      also the browser build: Debian's emscripten, fonttools (to cut
#              the page's fonts down) and node
#   --windows  also the Windows build: the MinGW-w64 cross compilers, zip, and
#              wixl and msitools for the installer
#   --tests    also the test suite's, the benchmarks', the fuzzer's and the
#              package checks'; with --web Chromium and the npm packages of
#              tests/web, with --windows Wine
set -euo pipefail
cd "$(dirname "$0")/.."

game=(cmake ninja-build g++ pkg-config libsdl2-dev libstb-dev zlib1g-dev fonts-dejavu-core fontconfig)
package=(help2man dpkg-dev file)
tests=(clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool evilwm lintian desktop-file-utils appstream strace)
web=(emscripten python3 fonttools)
web_tests=(chromium)
windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev zip wixl
  msitools)
windows_tests=(wine wine64)

with_tests=0 with_web=0 with_windows=0
packages=("${game[@]}")
for option in "$@"; do
  case $option in
    --tests) with_tests=1 packages+=("${package[@]}" "${tests[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    --web) with_web=1 packages+=("${web[@]}") ;;
    --windows) with_windows=1 packages+=("${windows[@]}") ;;
    *) echo "usage: scripts/install-deps.sh [--tests] [--web] [--windows] [--package]" >&2; exit 2 ;;
  esac
done
if [ $with_web = 1 ]; then
  # A node installed from elsewhere carries its own npm; only ask Debian when
  # the commands are missing.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
  if [ $with_tests = 1 ]; then packages+=("${web_tests[@]}"); fi
fi
if [ $with_windows = 1 ] && [ $with_tests = 1 ]; then packages+=("${windows_tests[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  # No pipe into grep -q: under pipefail its early exit can fail the writer.
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web test's npm packages, when the installed ones differ from the lock file.
if [ $with_web = 1 ] && [ $with_tests = 1 ]; then
  cd tests/web
  node -e '
    const want = require("./package-lock.json").packages["node_modules/playwright-core"].version;
    let have = "";
    try { have = require("./node_modules/playwright-core/package.json").version; } catch {}
    process.exit(have === want ? 0 : 1);' ||
    npm ci --no-audit --no-fund --loglevel=error
fi
