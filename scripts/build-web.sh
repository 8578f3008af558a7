#!/usr/bin/env bash
# Builds the browser version into build-web/site/: index.html, zolt.js and
# zolt.wasm, a static folder any web server can serve. The resource compiler
# and the headless program the web test compares with come from a native
# build in build-web/native.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-web-deps.sh

native=build-web/native
cmake -S . -B "$native" -G Ninja -DZOLT_DESKTOP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$native" --target zolt-rc zolt

# The folder that holds the system's stb/ headers, as the native compiler sees it.
stb_header=$(echo '#include <stb/stb_truetype.h>' | c++ -x c++ -M - | tr ' ' '\n' | grep 'stb/stb_truetype.h$')
stb_parent=$(dirname "$(dirname "$stb_header")")

# Debian's emscripten runs its JavaScript optimiser with Debian's node
# modules (acorn), which a node from elsewhere does not search by itself.
# grep reads the whole list: stopping at the first match would kill dpkg with
# SIGPIPE, which pipefail turns into a failed build.
acorn=$(dpkg -L node-acorn | grep '/acorn/package.json$')
acorn=${acorn%%$'\n'*}
NODE_PATH=$(dirname "$(dirname "$acorn")")
export NODE_PATH
wasm=build-web/wasm
emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZOLT_NATIVE_TOOLS="$PWD/$native/tools/rescomp" -DZOLT_STB_PARENT="$stb_parent" \
  -DZOLT_SITE_DIR="$PWD/build-web/site" >/dev/null
cmake --build "$wasm" --target zolt-site

echo "Built build-web/site:"
for f in index.html zolt.js zolt.wasm; do
  printf '  %-10s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "build-web/site/$f")" \
    "$(gzip -9c "build-web/site/$f" | wc -c)"
done
