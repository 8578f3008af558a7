#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing
# when they are all there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libstb-dev fonts-dejavu-core fontconfig
  xvfb xauth xdotool evilwm
)

missing=()
for p in "${packages[@]}"; do
  # No pipe into grep -q: under pipefail its early exit can fail the writer.
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
