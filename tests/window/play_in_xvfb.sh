#!/usr/bin/env bash
# Plays the game in a real X window on a display of its own (Xvfb), by real mouse and key events (xdotool):
#
#     tests/window/play_in_xvfb.sh WINDOW_PLAY MODE...
#
# WINDOW_PLAY is the built player (build/<preset>/tests/window/window_play); each MODE runs in a fresh game
# on one shared data directory, which starts empty, so "first-mission restart" is a new player who comes back.
# The pictures are kept in $RODUZA_TEST_PICTURES when it is set. Exits 77, which CTest counts as skipped,
# only when Xvfb or xdotool is not installed.
set -euo pipefail

player=$1
shift
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (apt-get install xvfb xdotool)"
        exit 77
    fi
done

work=$(mktemp -d)
pictures=${RODUZA_TEST_PICTURES:-$work/pictures}
xvfb=
cleanup() {
    if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb takes the first free display number and writes it to the file once it listens.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_VIDEODRIVER=x11

mkdir -p "$work/data"
for mode in "$@"; do
    echo "== $mode"
    "$player" "$mode" "$work/data" "$pictures"
done
echo "pictures: $pictures"
