# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Commands run when the script ends, however it ends.
at_exit=()
run_at_exit() { for command in "${at_exit[@]}"; do eval "$command"; done; }
trap run_at_exit EXIT

install_missing() {
    local missing=()
    while read -r pkg; do
        [ -z "$pkg" ] || [ "${pkg#\#}" != "$pkg" ] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done < "$ROOT/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET: configures and builds with that preset of CMakePresets.json,
# which names the build folder; BUILD_DIR is set to that folder.
build() {
    local preset=$1
    BUILD_DIR=$(cd "$ROOT" && cmake --preset "$preset" | sed -n 's/^-- Build files have been written to: //p')
    (cd "$ROOT" && cmake --build --preset "$preset" -j "$(nproc)")
}

# Tests that need a real X server find one: the caller's, or a private Xvfb
# stopped when the script ends.
start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local display=:$((90 + RANDOM % 400))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    at_exit+=("kill $! 2>/dev/null || true")
    export DISPLAY=$display
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
}
