#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's emscripten,
# chromium and fonttools (to cut the page's fonts down), node with npm, and the
# test's npm packages; does nothing when they are all there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium python3 fonttools fontconfig)
# A node installed from elsewhere carries its own npm; only ask Debian when
# the commands are missing.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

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

# The test's npm packages, when the installed ones differ from the lock file.
cd tests/web
node -e '
  const want = require("./package-lock.json").packages["node_modules/playwright-core"].version;
  let have = "";
  try { have = require("./node_modules/playwright-core/package.json").version; } catch {}
  process.exit(have === want ? 0 : 1);' ||
  npm ci --no-audit --no-fund --loglevel=error
