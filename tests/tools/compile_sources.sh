#!/usr/bin/env bash
# Compiles every campaign source (data/campaigns/*, tests/fixtures/campaigns/*) and the stored sprite
# lists, then checks each written file with qzstore as the game would read it.
# usage: compile_sources.sh CGNC QZSTORE SOURCE_ROOT OUT_DIR
set -euo pipefail
cgnc="$1"
qzstore="$2"
root="$3"
out="$4"
rm -rf "$out"
mkdir -p "$out/Snf" "$out/Campaigns"
files=()
for main in "$root"/data/campaigns/*/main.toml "$root"/tests/fixtures/campaigns/*/main.toml; do
    [ -f "$main" ] || continue
    name="$(basename "$(dirname "$main")")"
    "$cgnc" "$main" -o "$out/Campaigns/$name.cgn"
    files+=("$out/Campaigns/$name.cgn")
done
"$cgnc" --sprites "$root/data/sprite_lists/sprites.toml" -o "$out/Snf"
files+=("$out/Snf/road.snf" "$out/Snf/rail.snf" "$out/Snf/resource.snf" "$out/Snf/unit.snf")
"$qzstore" check "${files[@]}"
