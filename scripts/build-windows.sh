#!/usr/bin/env bash
# Cross-compiles the Windows program (build-windows/win64/zolt.exe, no DLL
# beside it) and zolt-solve.exe, and packs build-windows/zolt-windows-x86_64.zip:
# the programs, the README and the licence texts of what the programs hold. The resource
# compiler comes from a native build in build-windows/native.
# ZOLT_WERROR=1 treats compiler warnings as errors (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-windows-deps.sh

native=build-windows/native
cmake -S . -B "$native" -G Ninja -DZOLT_DESKTOP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$native" --target zolt-rc

win=build-windows/win64
werror=OFF
[ "${ZOLT_WERROR:-0}" = 1 ] && werror=ON
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/windows/toolchain-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DZOLT_WERROR="$werror" \
  -DZOLT_NATIVE_TOOLS="$PWD/$native/tools/rescomp" >/dev/null
cmake --build "$win" --target zolt zolt-solve

# The package: what the program holds besides our own code is stb, the DejaVu
# fonts and the MinGW-w64 and GCC runtimes; each licence as Debian gives it.
package=build-windows/package
rm -rf "$package" build-windows/zolt-windows-x86_64.zip
mkdir -p "$package/licences"
cp "$win/zolt.exe" "$win/tools/solve/zolt-solve.exe" README.md "$package/"
for licence in stb:libstb-dev dejavu-fonts:fonts-dejavu-core \
  mingw-w64-runtime:mingw-w64-x86-64-dev gcc-runtime:gcc-mingw-w64-base; do
  cp "/usr/share/doc/${licence#*:}/copyright" "$package/licences/${licence%%:*}.txt"
done
(cd "$package" && zip -q -X -r ../zolt-windows-x86_64.zip .)
echo "Built build-windows/zolt-windows-x86_64.zip:"
printf '  %-14s %8d bytes\n' zolt.exe "$(stat -c %s "$win/zolt.exe")"
printf '  %-14s %8d bytes\n' zolt-solve.exe "$(stat -c %s "$win/tools/solve/zolt-solve.exe")"
printf '  %-14s %8d bytes\n' zip "$(stat -c %s build-windows/zolt-windows-x86_64.zip)"
