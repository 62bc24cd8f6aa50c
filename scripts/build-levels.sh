#!/usr/bin/env bash
# Builds the level scenes from their command files: assets/levels/Level N.txt gives
# assets/scenes/Level N.json. With names, only those levels ("Level 3" "Level 7").
# The level tool is the debug build's unless LEVELTOOL names another.
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${LEVELTOOL:-build/debug/apps/leveltool}"
if [ "$#" -eq 0 ]; then
    set -- $(cd assets/levels && ls *.txt | sed 's/\.txt$//' | sed 's/ /%/g')
fi
for raw in "$@"; do
    name="${raw//%/ }"
    rm -f "assets/scenes/$name.json"
    "$tool" "$name" --commands "assets/levels/$name.txt" > "/tmp/build-level-$$.log" 2>&1 || {
        cat "/tmp/build-level-$$.log"; rm -f "/tmp/build-level-$$.log"; echo "build-levels: $name failed" >&2; exit 1; }
    echo "built $name"
done
rm -f "/tmp/build-level-$$.log"
