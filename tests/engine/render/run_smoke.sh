#!/bin/sh
# Runs the GL tests of the render test program inside a virtual X display (Mesa's software
# renderer), so that they run, rather than skip, on machines without a screen.
# Usage: run_smoke.sh TEST_PROGRAM [gtest arguments...]
set -eu
program="$1"
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: the render smoke test cannot run" >&2
    exit 77
fi
# Fail rather than skip: under Xvfb a missing GL context is a real fault.
export SR_REQUIRE_DISPLAY=1
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
