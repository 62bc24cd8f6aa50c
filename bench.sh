#!/usr/bin/env bash
# Installs what is missing, builds Release, runs every benchmark program of bench/ (those that
# draw under a virtual display), times the runner's start and its headless speed, and prints
# one table of the figures. Extra arguments go to scripts/bench.py (--help lists them), for
# example: ./bench.sh --only LevelListBench
# SR_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release
echo "bench: configuring and building Release in $build ..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSR_BUILD_TESTS=OFF \
  -DSR_BUILD_BENCH=ON >/dev/null
if ! cmake --build "$build" -- -j"${SR_JOBS:-$(nproc)}" >"$build/bench-build.log" 2>&1; then
  tail -40 "$build/bench-build.log"
  echo "bench: the build failed (the whole log: $build/bench-build.log)" >&2
  exit 1
fi
exec python3 scripts/bench.py --build "$build" "$@"
