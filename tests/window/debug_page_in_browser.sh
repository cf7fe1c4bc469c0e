#!/usr/bin/env bash
# Runs the real game with its debug server and uses the server as a developer would: bad requests first
# (climbing paths, an oversized body, broken commands, requests of other sites), which must be refused while
# the game goes on, then the page in headless Chromium (debug_page.mjs), then a clean stop by SIGTERM.
#
#     tests/window/debug_page_in_browser.sh RODUZA
#
# RODUZA is the built game. Pictures are kept in $RODUZA_TEST_PICTURES when it is set. Exits 77, which CTest
# counts as skipped, only when Chromium or a Node.js with WebSocket is not installed.
set -euo pipefail

game=$1
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v chromium >/dev/null; then
    echo "skipped: chromium is not installed (apt-get install chromium)"
    exit 77
fi
if ! node --experimental-websocket -e 'WebSocket' 2>/dev/null; then
    echo "skipped: no Node.js with WebSocket (20 or later) is installed"
    exit 77
fi

work=$(mktemp -d)
pictures=${RODUZA_TEST_PICTURES:-$work/pictures}
pid=
cleanup() {
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
check() {  # check WHAT EXPECTED ACTUAL
    if [[ $2 == "$3" ]]; then echo "ok: $1"; else echo "FAILED: $1: expected $2, got $3"; failures=$((failures + 1)); fi
}

# A port of its own: the game refuses to start when the port is taken, so try a few.
for _ in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 20000))
    "$game" --data-dir "$work/data" --debug-server "$port" >"$work/game.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
    wait "$pid" 2>/dev/null || true
    pid=
done
[[ -n $pid ]] || { cat "$work/game.log"; echo "FAILED: the game's debug server never answered"; exit 1; }
url="http://127.0.0.1:$port"

status() { curl -s -o /dev/null -w '%{http_code}' "$@"; }
check "a climbing path is missing" 404 "$(status --path-as-is "$url/../prefs.db")"
check "an encoded climbing path is missing" 404 "$(status --path-as-is "$url/%2e%2e/%2e%2e/prefs.db")"
check "a missing page file is missing" 404 "$(status "$url/no_such_file.js")"
check "an oversized command is refused" 413 \
    "$(head -c 3000000 /dev/zero | tr '\0' x | status -H 'Content-Type: application/json' --data-binary @- "$url/method")"
check "a broken command is taken and dropped" 200 "$(status -H 'Content-Type: application/json' -d '{"method":' "$url/method")"
check "a command of no kind is taken and dropped" 200 "$(status -d '[1,2]' "$url/method")"
check "a command from a page of another site is refused" 403 \
    "$(status -H 'Origin: http://evil.example' -d '{"method":"SetKv","params":{"key":"st_game_day","value":"9"}}' "$url/method")"
check "a request by a name that is not this machine is refused" 403 "$(status -H 'Host: evil.example' "$url/game_context.js")"
check "the game goes on" 0 "$(kill -0 "$pid" 2>/dev/null; echo $?)"
check "the screen is served" 200 "$(status "$url/screen.png")"

# The main screen of a new player needs the data built first; the value script lists its money once it has.
for _ in $(seq 600); do
    curl -s "$url/game_context.js" | grep -q "key:'st_game_day'" && break
    sleep 0.2
done
sleep 8  # The loading screen, and the main screen sliding in.

# The play button stands at the bottom right of the main screen.
if ! node --experimental-websocket "$here/debug_page.mjs" "$port" "$pictures" 0.8 0.9; then
    failures=$((failures + 1))
fi

kill -TERM "$pid"
code=0
wait "$pid" || code=$?
pid=
check "the game ends cleanly on SIGTERM" 0 "$code"
if grep -q "ERROR" "$work/game.log"; then
    grep "ERROR" "$work/game.log"
    failures=$((failures + 1))
fi
echo "pictures: $pictures"
[[ $failures == 0 ]]
