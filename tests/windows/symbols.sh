#!/usr/bin/env bash
# The platform's functions named as Win32's (MessageBox, BitBlt, Sleep,
# RegCreateKeyEx ...) and the system's never meet in one linker symbol: ours
# are C++ names, mangled with their parameter types (MessageBox is
# _Z10MessageBoxP6HWND__PKcS2_j), the system's are C names with an A or W
# suffix where they take text (MessageBoxA, and __imp_MessageBoxA, the
# import's address). Fails naming any symbol our objects define that a
# system library the program imports from defines too.
# Usage: symbols.sh BUILD_DIR (the Windows build's).
set -euo pipefail
build=$1
nm=x86_64-w64-mingw32-nm
exe="$build/zolt.exe"

# What our objects define, less MinGW's own helpers for imported data.
ours=$(find "$build" -path '*/CMakeFiles/zolt*' -name '*.obj' -print0 |
  xargs -0 "$nm" --defined-only --extern-only | awk 'NF >= 3 { print $3 }' |
  grep -v '^\.refptr\.' | sort -u)

# What the libraries of the DLLs the program imports from define.
system=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print tolower($3) }' |
  sed 's/\.dll$//' | while read -r dll; do
    "$nm" --defined-only "$(x86_64-w64-mingw32-gcc -print-file-name="lib$dll.a")" 2>/dev/null
  done | awk 'NF >= 3 { print $3 }' | sort -u)

both=$(comm -12 <(echo "$ours") <(echo "$system"))
if [ -n "$both" ]; then
  echo "defined by the program and by the system: $both" >&2
  exit 1
fi
# The names the note above gives are the ones there are.
for name in _Z10MessageBoxP6HWND__PKcS2_j _Z5Sleepj; do
  grep -qx "$name" <<<"$ours" || { echo "no $name among ours" >&2; exit 1; }
done
for name in MessageBoxA __imp_MessageBoxA Sleep __imp_Sleep; do
  grep -qx "$name" <<<"$system" || { echo "no $name among the system's" >&2; exit 1; }
done
echo "$(wc -l <<<"$ours") symbols of ours, $(wc -l <<<"$system") of the system's, none shared"
