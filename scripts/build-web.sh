#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page, zolt.js and
# zolt.wasm, the manifest, icons and service worker, each compressible file
# also as .gz and .br: a static folder any web server can serve. The resource
# compiler, and the headless program and zolt-solve the web test compares
# with, come from the native build in build/ (scripts/native-build.sh). The browser build is
# configured once (it configures itself again when a CMakeLists changes), so
# a build with nothing changed does nothing.
# Usage: scripts/build-web.sh [--serve [PORT]]
#   --serve  then serves the site on http://127.0.0.1:PORT/ (8000 unless
#            given) with web/serve.mjs: precompressed files, caching headers
#            and the page's content security policy
set -euo pipefail
cd "$(dirname "$0")/.."
serve=""
case "${1:-}" in
  "") ;;
  --serve) serve=${2:-8000} ;;
  *) echo "usage: scripts/build-web.sh [--serve [PORT]]" >&2; exit 2 ;;
esac
scripts/install-deps.sh --web
scripts/native-build.sh zolt-rc zolt zolt-solve

# Debian's emscripten runs its JavaScript optimiser with Debian's node
# modules (acorn), which a node from elsewhere does not search by itself.
# grep reads the whole list: stopping at the first match would kill dpkg with
# SIGPIPE, which pipefail turns into a failed build.
acorn=$(dpkg -L node-acorn | grep '/acorn/package.json$')
acorn=${acorn%%$'\n'*}
NODE_PATH=$(dirname "$(dirname "$acorn")")
export NODE_PATH
wasm=build-web/wasm
tools="$PWD/build/tools/rescomp"
# Configured again only when it is new or took its tools from elsewhere.
{ [ -f "$wasm/build.ninja" ] && grep -qxF "ZOLT_NATIVE_TOOLS:PATH=$tools" "$wasm/CMakeCache.txt"; } ||
  emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZOLT_NATIVE_TOOLS="$tools" -DZOLT_SITE_DIR="$PWD/build-web/site" >/dev/null
cmake --build "$wasm" --target zolt-site

echo "Built build-web/site:"
for f in build-web/site/*; do
  case $f in *.gz|*.br) continue ;; esac
  if [ -f "$f.gz" ]; then
    printf '  %-22s %8d bytes, %8d gzip, %8d brotli\n' "${f##*/}" "$(stat -c %s "$f")" \
      "$(stat -c %s "$f.gz")" "$(stat -c %s "$f.br")"
  else
    printf '  %-22s %8d bytes\n' "${f##*/}" "$(stat -c %s "$f")"
  fi
done
[ -z "$serve" ] || exec node web/serve.mjs build-web/site "$serve"
