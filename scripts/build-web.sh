#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page, zolt.js and
# zolt.wasm, the manifest, icons and service worker, each compressible file
# also as .gz and .br: a static folder any web server can serve. The resource
# compiler, and the headless program and zolt-solve the web test compares
# with, come from a native build in build-web/native. Each build folder is configured once (the
# build configures itself again when a CMakeLists changes), so a build with
# nothing changed does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-web-deps.sh

native=build-web/native
[ -f "$native/build.ninja" ] ||
  cmake -S . -B "$native" -G Ninja -DZOLT_DESKTOP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$native" --target zolt-rc zolt zolt-solve

# Debian's emscripten runs its JavaScript optimiser with Debian's node
# modules (acorn), which a node from elsewhere does not search by itself.
# grep reads the whole list: stopping at the first match would kill dpkg with
# SIGPIPE, which pipefail turns into a failed build.
acorn=$(dpkg -L node-acorn | grep '/acorn/package.json$')
acorn=${acorn%%$'\n'*}
NODE_PATH=$(dirname "$(dirname "$acorn")")
export NODE_PATH
wasm=build-web/wasm
[ -f "$wasm/build.ninja" ] ||
  emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZOLT_NATIVE_TOOLS="$PWD/$native/tools/rescomp" \
    -DZOLT_SITE_DIR="$PWD/build-web/site" >/dev/null
cmake --build "$wasm" --target zolt-site

echo "Built build-web/site:"
cd build-web/site
for f in *; do
  case $f in *.gz|*.br) continue ;; esac
  if [ -f "$f.gz" ]; then
    printf '  %-22s %8d bytes, %8d gzip, %8d brotli\n' "$f" "$(stat -c %s "$f")" \
      "$(stat -c %s "$f.gz")" "$(stat -c %s "$f.br")"
  else
    printf '  %-22s %8d bytes\n' "$f" "$(stat -c %s "$f")"
  fi
done
