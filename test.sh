#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug, warnings as errors) and runs every
# test with CTest. Set SR_SANITIZE=ON to build and test with the address and
# undefined-behaviour sanitizers instead (in its own build folder).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
sanitize="${SR_SANITIZE:-OFF}"
dir=build/debug
[[ "$sanitize" == "ON" ]] && dir=build/sanitize
jobs="$(nproc)"
# The benchmarks are compiled in the plain pass only (they are not run here): the sanitizer
# pass has the same sources and CI's time to spare for its tests.
bench=ON
[[ "$sanitize" == "ON" ]] && bench=OFF
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSR_SANITIZE="$sanitize" -DSR_BUILD_BENCH="$bench" >/dev/null
echo "building in $dir ..."
cmake --build "$dir" -- -j"$jobs" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
# The build must have succeeded for the tests to mean anything.
cmake --build "$dir" -- -j"$jobs" >/dev/null
log="$dir/ctest.log"
set +e
ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600 2>&1 | tee "$log" | grep -vE '^ *(Start|[0-9]+/[0-9]+ Test) ' 
status=${PIPESTATUS[0]}
set -e
# Close on CTest's summary line.
grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1
exit "$status"
