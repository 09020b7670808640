#!/bin/sh
# package_test.sh BUILD_DIR SCRATCH: builds the .deb of BUILD_DIR, unpacks it into SCRATCH/root and
# plays the installed demo headless to its main menu.
set -eu
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/root" "$scratch/home"
cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/keldmoor_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
fail() { echo "package test: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libfreetype6; do
  echo "$depends" | grep -q "$library" || fail "Depends ($depends) lacks $library"
done
usr="$scratch/root/usr"
for file in bin/keldmoor bin/keldpack bin/scenec share/applications/keldmoor.desktop \
    share/metainfo/keldmoor.metainfo.xml share/man/man6/keldmoor.6 share/man/man1/keldpack.1 \
    share/man/man1/scenec.1 share/doc/keldmoor/LICENSE share/keldmoor/demo/fonts-licence.txt \
    share/icons/hicolor/16x16/apps/keldmoor.png share/icons/hicolor/256x256/apps/keldmoor.png; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
ls "$usr"/share/keldmoor/demo/data/*.dat >/dev/null || fail "the package holds no demo archives"

# The installed game finds its demo by itself, from any working folder, with a fresh home.
cd "$scratch/home"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_RUNTIME_DIR="$scratch/home" \
  "$usr/bin/keldmoor" --headless --fixed-dt 0.02 --seconds 14 --dump-state end.json --screenshot menu.png \
  2>"$scratch/game.err" || fail "the installed game failed: $(cat "$scratch/game.err")"
grep -q '"mainmenu.hm2"' end.json || fail "the installed game did not reach the main menu: $(head -c 300 end.json)"
[ -s menu.png ] || fail "no screenshot"
HOME="$scratch/home" "$usr/bin/keldmoor" --tell-paths | grep -q "^game: $usr/share/keldmoor/demo$" ||
  fail "--tell-paths does not name the installed demo"
echo "package test: $deb plays its demo"
