#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it. Extra arguments go to
# the runner, for example: ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSR_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target runner -- -j"$(nproc)" >/dev/null
exec ./build/release/apps/runner "$@"
