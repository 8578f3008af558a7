#!/usr/bin/env bash
# Redraws the README's screenshots through the game's scripted run, in all four
# screen modes: the title, a block aimed in move mode, and the About box.
# Usage: scripts/screenshots.sh [ZOLT_BINARY [FOLDER]]
#   (default: build/zolt into docs/images; a test draws them into a folder
#   of its own and compares)
set -euo pipefail
cd "$(dirname "$0")/.."
zolt=${1:-build/zolt}
out=${2:-docs/images}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The third level (index 2): the block at (2,4) pressed and dragged two
# columns right, then let go where it was, so nothing moves.
shoot() {  # mode flags, tile, board origin x, origin y, suffix
  local flags=$1 tile=$2 ox=$3 oy=$4 name=$5
  x() { echo $((ox + $1 * tile + tile / 2)); }
  y=$((oy + 4 * tile + tile / 2))
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"Save"=hex:02,00,00,00\n' >"$work/store.reg"
  cat >"$work/script" <<SCRIPT
shot $out/title-$name.png
tap $(x 4) $y
down $(x 2) $y
move $(x 4) $y
shot $out/move-$name.png
up $(x 2) $y
menu 32782
shot $out/about-$name.png
SCRIPT
  # shellcheck disable=SC2086
  "$zolt" --headless $flags --store "$work/store.reg" --script "$work/script" >/dev/null
}

shoot --vga 32 96 108 vga
shoot --qvga 16 48 54 qvga
shoot "--vga --landscape" 32 176 28 vga-landscape
shoot "--qvga --landscape" 16 88 14 qvga-landscape
echo "wrote $out/{title,move,about}-{vga,qvga,vga-landscape,qvga-landscape}.png"
