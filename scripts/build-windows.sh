#!/usr/bin/env bash
# Cross-compiles the Windows program (build-windows/win64/zolt.exe, no DLL
# beside it) and zolt-solve.exe, and packs them with the README (README.txt)
# and the licence texts of what they hold: the installer build-windows/zolt-windows-x86_64.msi (made
# by scripts/make-msi.sh), the same files in
# build-windows/zolt-windows-x86_64.zip, and the installer's winget manifest
# in build-windows/winget. The resource compiler comes from the native build
# in build/ (scripts/native-build.sh).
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
cmake --build "$win" --target zolt zolt-solve

# The package: what the program holds besides our own code is stb, the DejaVu
# fonts and the MinGW-w64 and GCC runtimes; each licence as Debian gives it.
# windows/zolt.wxs names each of these files.
package=build-windows/package
out=build-windows/zolt-windows-x86_64
rm -rf "$package" build-windows/winget "$out.zip" "$out.msi"
mkdir -p "$package/licences"
cp "$win/zolt.exe" "$win/tools/solve/zolt-solve.exe" "$win/README.txt" "$package/"
for licence in stb:libstb-dev dejavu-fonts:fonts-dejavu-core \
  mingw-w64-runtime:mingw-w64-x86-64-dev gcc-runtime:gcc-mingw-w64-base; do
  cp "/usr/share/doc/${licence#*:}/copyright" "$package/licences/${licence%%:*}.txt"
done
(cd "$package" && zip -q -X -r "../${out##*/}.zip" .)

version=$(cat "$win/installer-version.txt")
scripts/make-msi.sh "$package" "$version" "$out.msi"

# The manifest states the installer's checksum and its upgrade code.
sha=$(sha256sum "$out.msi" | cut -d' ' -f1)
upgrade=$(sed -n 's/.*<Upgrade Id="\([0-9A-F-]*\)".*/\1/p' windows/zolt.wxs)
mkdir -p build-windows/winget
for manifest in packaging/winget/*.yaml.in; do
  name=${manifest##*/}
  sed -e "s/@VERSION@/$version/g" -e "s/@SHA256@/${sha^^}/g" -e "s/@UPGRADE_CODE@/$upgrade/g" \
    "$manifest" >"build-windows/winget/${name%.in}"
done

echo "Built build-windows/zolt-windows-x86_64.msi and .zip, and build-windows/winget:"
printf '  %-14s %8d bytes\n' zolt.exe "$(stat -c %s "$win/zolt.exe")"
printf '  %-14s %8d bytes\n' zolt-solve.exe "$(stat -c %s "$win/tools/solve/zolt-solve.exe")"
printf '  %-14s %8d bytes\n' msi "$(stat -c %s "$out.msi")"
printf '  %-14s %8d bytes\n' zip "$(stat -c %s "$out.zip")"
