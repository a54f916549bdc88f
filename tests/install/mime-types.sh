#!/usr/bin/env bash
# Installs the build into a scratch prefix, builds one MIME database from the system's
# types and ours (as a distribution's update-mime-database does), and asks xdg-mime what
# a Polish map, a plain text and an OziExplorer track are, and which program opens a map;
# checks the desktop entry with desktop-file-validate.
#   mime-types.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in xdg-mime update-mime-database gio; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" --strip >/dev/null
mkdir -p "$prefix/share/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$prefix/share/mime/packages/"
update-mime-database "$prefix/share/mime" 2>/dev/null

# xdg-mime asks GIO, which reads the database of XDG_DATA_DIRS, under a GNOME session.
export XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share" \
  XDG_CONFIG_HOME="$prefix/config" XDG_CONFIG_DIRS="$prefix/config"
files="$prefix/files"
mkdir -p "$files"
map=$'; Polish map\r\n[IMG ID]\r\nID=1\r\nName=Town\r\n[END-IMG ID]\r\n'
printf '%s' "$map" >"$files/town.txt"
printf '%s' "$map" >"$files/town.mp"
printf '%s' "$map" >"$files/TOWN.MP"
printf '[img id]\nname=x\n[end-img id]\n' >"$files/lower.txt"
printf 'Shopping list\nbread\n' >"$files/notes.txt"
printf 'OziExplorer Track Point File Version 2.1\r\nWGS 84\r\n' >"$files/morning.plt"
printf 'OziExplorer Track Point File Version 2.1\r\nWGS 84\r\n' >"$files/morning.track"
printf 'not a track\r\n' >"$files/other.plt"
printf '<?xml version="1.0"?>\n<gpx version="1.1" creator="x" xmlns="http://www.topografix.com/GPX/1/1"></gpx>\n' >"$files/walk.gpx"
printf '{"type":"FeatureCollection","features":[]}\n' >"$files/town.geojson"

failed=0
expect() {
  local file=$1 want=$2 got
  got=$(xdg-mime query filetype "$files/$file")
  if [ "$got" = "$want" ]; then
    echo "ok   $file: $got"
  else
    echo "FAIL $file: $got, expected $want"
    failed=1
  fi
}
expect town.txt application/x-polish-map
expect town.mp application/x-polish-map
expect TOWN.MP application/x-polish-map
expect lower.txt application/x-polish-map
expect notes.txt text/plain
expect morning.plt application/x-oziexplorer-track
expect morning.track application/x-oziexplorer-track
expect other.plt application/x-oziexplorer-track
expect walk.gpx application/gpx+xml
expect town.geojson application/geo+json

# The desktop entry passes the validator without even a hint (one main category).
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$prefix/share/applications/karteo.desktop" 2>&1) || true
  if [ -z "$report" ]; then echo "ok   desktop entry valid"; else echo "FAIL desktop entry: $report"; failed=1; fi
fi

for type in application/x-polish-map application/gpx+xml application/geo+json; do
  default=$(xdg-mime query default "$type")
  if [ "$default" = karteo.desktop ]; then echo "ok   $type opens with $default"; else echo "FAIL $type opens with '$default'"; failed=1; fi
done
exit $failed
