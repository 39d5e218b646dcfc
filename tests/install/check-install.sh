#!/bin/sh
# The installed game: `cmake --install` into a fresh prefix, the desktop entry
# and the AppStream file through their validators, the icons at their sizes,
# and the installed binary playing from another folder with its data found.
# Usage: check-install.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/org.kickdrive.Kickdrive.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.kickdrive.Kickdrive.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; exit 1; }

# A PNG's width and height are the two big-endian words at bytes 16 and 20.
for size in 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.kickdrive.Kickdrive.png"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || { echo "icon $icon is $dims, not ${size}x${size}" >&2; exit 1; }
done

# By its own name, from a folder that holds nothing of the game.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
summary=$(PATH="$prefix/bin:$PATH" kickdrive --headless --seconds 1 --quiet --data-dir "$work/data")
case "$summary" in
  *'"mode":"soccer"'*'"frames":60'*) ;;
  *) echo "the installed game did not play: $summary" >&2; exit 1 ;;
esac
[ ! -e "$prefix/bin/data" ] || { echo "content installed beside the binary, not in share/" >&2; exit 1; }
