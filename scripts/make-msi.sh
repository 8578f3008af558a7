#!/usr/bin/env bash
# Makes the Windows installer from windows/zolt.wxs with Debian's wixl:
#   scripts/make-msi.sh PACKAGE VERSION OUTPUT
# PACKAGE is the folder of the files it installs (zolt.exe, README.txt,
# licences/), VERSION three numbers. scripts/build-windows.sh calls it; the
# Windows tests make other versions with it to try upgrades.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: scripts/make-msi.sh PACKAGE VERSION OUTPUT" >&2; exit 2; }
package=$(realpath "$1") version=$2 output=$(realpath -m "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wixl takes the sources' paths relative to the folder it runs in.
cd "$(dirname "$0")/.."

wixl --arch x64 --define Version="$version" --define Package="$(realpath --relative-to=. "$package")" \
  --define Icon=res/art/windows/zolt.ico --output "$work/zolt.msi" windows/zolt.wxs
# wixl leaves IncludeMaximum out of the Upgrade table: a rebuild of the same
# version would go in beside the one installed instead of replacing it.
msiinfo export "$work/zolt.msi" Upgrade | tr -d '\r' |
  awk -F'\t' -v OFS='\t' '$7 == "OLDER_ZOLT" { $5 = 768 } 1' >"$work/Upgrade.idt"
msibuild "$work/zolt.msi" -i "$work/Upgrade.idt"
mv "$work/zolt.msi" "$output"
