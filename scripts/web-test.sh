#!/usr/bin/env bash
# Builds the browser version and tries it in Chromium (tests/web): played
# against the native headless program (e2e), and as a web app (site: its
# server, the fit to every window, installing, offline, a new build, failures).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --web
scripts/build-web.sh

# Built once, the site stays built: a build with nothing changed does nothing.
for build in "build zolt-rc zolt zolt-solve" "build-web/wasm zolt-site"; do
  read -r dir targets <<<"$build"
  # shellcheck disable=SC2086
  if ! cmake --build "$dir" --target $targets -- -n | grep -q '^ninja: no work to do'; then
    echo "web-test: a second build of $dir would build again:" >&2
    cmake --build "$dir" --target $targets -- -n -d explain 2>&1 | head -20 >&2
    exit 1
  fi
done

cd tests/web
node --test ./*.test.mjs
