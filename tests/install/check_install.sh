#!/bin/sh
# Installs the build into a fresh prefix and checks that a desktop would
# find the game there: the program, its launcher, its icon and its metadata,
# each valid by the desktop's own validators; then that the installed
# program keeps the player's files out of its bin folder.
# Usage: check_install.sh BUILD_DIR APP_ID SOUND_MODULE
set -eu
build=$1
id=$2
module=$3
prefix=$(mktemp -d)
user=$(mktemp -d)
trap 'rm -rf "$prefix" "$user"' EXIT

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

# The installed copy keeps the player's files in the per-user folders and
# writes nothing into its bin folder: a solo game saves the settings at the
# login and the tally at the end.
mkdir -p "$user/run" && chmod 700 "$user/run"
HOME="$user" XDG_RUNTIME_DIR="$user/run" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/tesserin-dominoes" >/dev/null 2>&1 &
game=$!
# Waits, a tenth of a second at a time for at most a minute, until "$@" holds.
within_a_minute() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -le 600 ] || return 1
        sleep 0.1
    done
}
running() { kill -0 $game 2>/dev/null; }
ended() { ! running; }
settings_saved() { [ -f "$user/config/vorlanlobby.ini" ] || ! running; }
within_a_minute settings_saved || { kill -KILL $game; fail "the installed program saved no settings"; }
running || fail "the installed program ended early"
kill -TERM $game
within_a_minute ended || { kill -KILL $game; fail "the installed program did not end on SIGTERM"; }
[ -f "$user/data/Tesserin Dominoes/Tesserindominoestally.tld" ] || fail "no tally in the user's data folder"
[ "$(ls -A "$prefix/bin")" = "tesserin-dominoes" ] || fail "the program wrote into its bin folder: $(ls -A "$prefix/bin")"
echo "installed and valid"
