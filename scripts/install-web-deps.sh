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

scripts/install-packages.sh "${packages[@]}"

# The test's npm packages, when the installed ones differ from the lock file.
cd tests/web
node -e '
  const want = require("./package-lock.json").packages["node_modules/playwright-core"].version;
  let have = "";
  try { have = require("./node_modules/playwright-core/package.json").version; } catch {}
  process.exit(have === want ? 0 : 1);' ||
  npm ci --no-audit --no-fund --loglevel=error
