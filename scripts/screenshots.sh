#!/usr/bin/env bash
# Redraws the README's screenshots through the game's scripted run, in both
# display modes: the title, a block aimed in move mode, and an erasure caught
# part-way (a shot that waits for its frame).
# Usage: scripts/screenshots.sh [ZOLT_BINARY]   (default: build/zolt)
set -euo pipefail
cd "$(dirname "$0")/.."
zolt=${1:-build/zolt}
out=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The third level (index 2): slide (2,4) right two columns, then (7,4) left two.
shoot() {  # mode flags, tile, origin x, origin y, erase frame, suffix
  local flags=$1 tile=$2 ox=$3 oy=$4 frame=$5 name=$6
  x() { echo $((ox + $1 * tile + tile / 2)); }
  y=$((oy + 4 * tile + tile / 2))
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"Save"=hex:02,00,00,00\n' >"$work/store.reg"
  cat >"$work/script" <<SCRIPT
shot $out/title-$name.png
tap $(x 4) $y
down $(x 2) $y
move $(x 4) $y
shot $out/move-$name.png
up $(x 4) $y
shot $out/erase-$name.png $frame
down $(x 7) $y
move $(x 5) $y
up $(x 5) $y
SCRIPT
  # shellcheck disable=SC2086
  "$zolt" --headless $flags --store "$work/store.reg" --script "$work/script" >/dev/null
}

shoot --vga 32 96 108 28 vga
shoot --qvga 16 48 54 52 qvga
echo "wrote $out/{title,move,erase}-{vga,qvga}.png"
