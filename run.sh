#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it. Extra arguments go to
# the runner, for example: ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSR_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target runner -- -j"$(nproc)" >/dev/null
# Without a display the plain run cannot open its window: it plays the whole level set
# headless with the autoplay player instead, so the command still shows the game works.
if [ "$#" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display found; playing every level headless with the autoplay player instead (--autoplay --all-levels --headless)"
    exec ./build/release/apps/runner --autoplay --all-levels --headless --quiet
fi
exec ./build/release/apps/runner "$@"
