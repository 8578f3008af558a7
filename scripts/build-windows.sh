#!/usr/bin/env bash
# Cross-compiles the Windows program (build-windows/win64/zolt.exe, no DLL
# beside it) and packs build-windows/zolt-windows-x86_64.zip: the program,
# the README and the licence texts of what the program holds. The resource
# compiler comes from the native build in build/ (scripts/native-build.sh).
# ZOLT_WERROR=1 treats compiler warnings as errors (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
scripts/native-build.sh zolt-rc

win=build-windows/win64
werror=OFF
[ "${ZOLT_WERROR:-0}" = 1 ] && werror=ON
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/windows/toolchain-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DZOLT_WERROR="$werror" \
  -DZOLT_NATIVE_TOOLS="$PWD/build/tools/rescomp" >/dev/null
cmake --build "$win" --target zolt

# The package: what the program holds besides our own code is stb, the DejaVu
# fonts and the MinGW-w64 and GCC runtimes; each licence as Debian gives it.
package=build-windows/package
rm -rf "$package" build-windows/zolt-windows-x86_64.zip
mkdir -p "$package/licences"
cp "$win/zolt.exe" README.md "$package/"
for licence in stb:libstb-dev dejavu-fonts:fonts-dejavu-core \
  mingw-w64-runtime:mingw-w64-x86-64-dev gcc-runtime:gcc-mingw-w64-base; do
  cp "/usr/share/doc/${licence#*:}/copyright" "$package/licences/${licence%%:*}.txt"
done
(cd "$package" && zip -q -X -r ../zolt-windows-x86_64.zip .)
echo "Built build-windows/zolt-windows-x86_64.zip:"
printf '  %-10s %8d bytes\n' zolt.exe "$(stat -c %s "$win/zolt.exe")"
printf '  %-10s %8d bytes\n' zip "$(stat -c %s build-windows/zolt-windows-x86_64.zip)"
