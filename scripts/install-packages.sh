#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing; does nothing
# when they are all there.
set -euo pipefail

missing=()
for p in "$@"; do
  # No pipe into grep -q: under pipefail its early exit can fail the writer.
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
