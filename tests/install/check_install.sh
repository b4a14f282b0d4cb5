#!/bin/sh
# Installs the build into a fresh prefix and checks that a desktop would
# find the game there: the program, its launcher, its icon and its metadata,
# each valid by the desktop's own validators.
# Usage: check_install.sh BUILD_DIR APP_ID SOUND_MODULE
set -eu
build=$1
id=$2
module=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/tesserin-dominoes
$module
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml"
found=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$found" = "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ] || fail "installed files differ:
$found"

[ -x "$prefix/bin/tesserin-dominoes" ] || fail "the program is not executable"
"$prefix/bin/tesserin-dominoes" --version | grep -q '^Tesserin Dominoes ' || fail "the installed program does not run"

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

# The pieces name each other: launcher to program and icon, metadata to launcher.
grep -qx 'Exec=tesserin-dominoes' "$desktop" || fail "the launcher does not start the program"
grep -qx "Icon=$id" "$desktop" || fail "the launcher names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata names another launcher"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is no SVG"
echo "installed and valid"
