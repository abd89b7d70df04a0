#!/usr/bin/env bash
# The real program under a private X server, ended from outside: SIGTERM ends it within a few seconds,
# and so does the loss of the display (the server killed under it), with its one line on standard
# error. Exits 0 when both hold, 1 when not, 77 without Xvfb.
# usage: display_ends.sh PROGRAM PROGRAM_FOLDER
set -u
program="$1"
folder="$2"
command -v Xvfb >/dev/null || exit 77
work="$(mktemp -d)"
server=""
game=""
cleanup() {
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null
    [ -n "$server" ] && kill -9 "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The pictures are linked, not copied; the program writes only new files and replaces by renaming.
cp -al "$folder" "$work/game"
rm -rf "$work/game/ERROR"

start_server() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    server=$!
    disown "$server"
    for _ in $(seq 50); do
        [ -s "$work/display" ] && return 0
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    exit 1
}

# Starts the game on the server and gives it the time to reach its main screen.
start_game() {
    (cd "$work/game" && exec env DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS=detect_leaks=0 "$program" 2>"$work/stderr") &
    game=$!
    sleep 6
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game ended by itself:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
}

# Waits up to SECONDS for the game to end; its status in $status.
ended_within() {
    local seconds="$1"
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$game" 2>/dev/null; then
            wait "$game"
            status=$?
            game=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}

failed=0
start_server
start_game
kill -TERM "$game"
if ended_within 10; then
    echo "SIGTERM: ended with status $status"
    [ "$status" -eq 0 ] || { echo "SIGTERM on the main screen must end the game as a quit does" >&2; failed=1; }
else
    echo "SIGTERM: the game is still running after 10 s" >&2
    failed=1
fi
[ -s "$work/game/ERROR/errorlog.txt" ] && { echo "SIGTERM left an error log:" >&2; cat "$work/game/ERROR/errorlog.txt" >&2; failed=1; }

start_game
kill -9 "$server"
server=""
if ended_within 5; then
    echo "display lost: ended with status $status"
    grep -q "connection to the display was lost" "$work/stderr" ||
        { echo "no word of the lost display:" >&2; cat "$work/stderr" >&2; failed=1; }
else
    echo "display lost: the game is still running after 5 s" >&2
    failed=1
fi
exit "$failed"
