#!/usr/bin/env bash
# Builds the browser version and plays it in Chromium: the end-to-end test of
# tests/web against build-web/site and the native headless program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
cd tests/web
node --test e2e.test.mjs
