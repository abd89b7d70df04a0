#!/usr/bin/env bash
# Runs a command on a private X server of the given screen ("1024x768x24") and exits with its status.
# The server picks a free display itself and says which once it takes connections, so runs started side
# by side never meet on one display; SDL is held to X11, so a display lost at the start fails the run
# instead of drawing on an off-screen stand-in. 77 without Xvfb.
# usage: with_xvfb.sh SCREEN COMMAND [ARG...]
set -u
screen="$1"
shift
command -v Xvfb >/dev/null || exit 77
work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb ended before it took connections:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not take connections within 30 s" >&2
    exit 1
fi
DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 "$@"
