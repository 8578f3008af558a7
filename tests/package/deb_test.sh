#!/usr/bin/env bash
# deb_test.sh SOURCE WORK VERSION: makes the Debian package from SOURCE in
# WORK, checks it with lintian, desktop-file-validate and appstreamcli, checks
# that it holds what `cmake --install` installs, unpacks it into a scratch root
# and plays the first level there with the installed zolt, headless.
set -euo pipefail
source=$1 work=$2 version=$3

for tool in help2man dpkg-shlibdeps file lintian desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: no $tool (scripts/install-deps.sh --tests installs it)"
    exit 77
  fi
done

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work"
deb=$("$source/scripts/package-deb.sh" "$work/build" | tail -n 1)
[ "$(basename "$deb")" = "zolt_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$deb")"

# Errors and warnings fail; the infos are shown.
lintian --display-info --fail-on error,warning "$deb" || fail "lintian"

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0; do
  [[ ", $depends," =~ ", $library"[\ ,] ]] || fail "Depends ($depends) lacks $library"
done

root=$work/root
rm -rf "$root" "$work/installed"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/zolt.desktop" || fail "desktop-file-validate"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli validate"

# The package holds exactly what cmake --install puts under a prefix.
cmake --install "$work/build" --prefix "$work/installed/usr" >/dev/null
diff <(cd "$root" && find . -not -type d | sort) \
  <(cd "$work/installed" && find . -not -type d | sort) ||
  fail "the package and cmake --install differ (< package, > install)"

for file in games/zolt games/zolt-solve share/applications/zolt.desktop \
  share/icons/hicolor/48x48/apps/zolt.png share/doc/zolt/copyright share/doc/zolt/changelog.gz; do
  [ -f "$root/usr/$file" ] || fail "the package has no /usr/$file"
done
for page in zolt zolt-solve; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q "^$page \\\\- " ||
    fail "no manual page for $page"
done
# The licences of what zolt has compiled in.
for part in stb_image.h stb_truetype.h DejaVuSans.ttf "License: Bitstream-Vera"; do
  grep -q "$part" "$root/usr/share/doc/zolt/copyright" || fail "the copyright file lacks $part"
done

games=$root/usr/games
[ "$("$games/zolt" --version)" = "Zolt $version" ] || fail "zolt --version"
[ "$("$games/zolt-solve" --version)" = "zolt-solve (Zolt) $version" ] || fail "zolt-solve --version"
"$games/zolt-solve" "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9" >/dev/null ||
  fail "zolt-solve did not prove a solvable level"

# The first level's four moves, dragged with the stylus, from the title on.
cell() { echo "$1 $((96 + $2 * 32 + 16)) $((108 + $3 * 32 + 16))"; }
drag() {
  cell down "$1" "$2"
  cell move $(($1 + $3)) "$2"
  cell up $(($1 + $3)) "$2"
}
{
  echo "key SPACE"
  drag 2 1 3
  drag 5 3 -2
  drag 3 5 2
  drag 2 7 2
  echo dump
  echo "shot $work/shot.png"
} >"$work/script"
rm -f "$work/store.reg" "$work/shot.png"
"$games/zolt" --headless --store "$work/store.reg" --script "$work/script" >"$work/run.jsonl" ||
  fail "the installed zolt failed: $(cat "$work/run.jsonl")"
grep -q '"text":"Level 1 completed!' "$work/run.jsonl" || fail "level 1 not completed"
grep -q '"event":"state".*"level":1,"highest":1,' "$work/run.jsonl" || fail "not on level 2"
grep -q '"event":"exit","code":0' "$work/run.jsonl" || fail "no clean exit"
grep -q '"Save"=hex:01,00,00,00' "$work/store.reg" || fail "the progress was not kept"
file "$work/shot.png" | grep -q "PNG image data, 480 x 640" || fail "no screen shot"
echo "package: $deb"
