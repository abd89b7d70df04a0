#!/usr/bin/env bash
# qz7_build hands cmake the names it is given as targets (so scripts/play builds only the game and
# its program folder), and builds everything when it is given none (scripts/test).
# Usage: build_targets.sh SOURCE_DIR
source "$1/scripts/setup.sh"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
cmake() { echo "$*" >>"$log"; }
QZ7_JOBS=3

expect() {
    local got
    got="$(tail -n 1 "$log")"
    if [ "$got" != "$1" ]; then
        echo "cmake was called with: $got" >&2
        echo "expected:              $1" >&2
        exit 1
    fi
}

qz7_build release qz7-tuv game_folder
expect "--build --preset release -j 3 --target qz7-tuv game_folder"
qz7_build fuzz fuzz_store_reader
expect "--build --preset fuzz -j 3 --target fuzz_store_reader"
qz7_build dev
expect "--build --preset dev -j 3"
echo "qz7_build passes its targets"
