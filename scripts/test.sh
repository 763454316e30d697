#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the tests start the
# stand-in backend themselves, each on a free port).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build"
# Tests that need a real X server (web views, window checks) run under Xvfb.
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "${JOBS:-$(nproc)}" -LE bench "$@" || status=$?
if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    # The failed checks again, last: a long log's tail is what gets read.
    echo "Failed checks:"
    grep -E -A2 '^(FAIL!|QFATAL|XPASS) ' Testing/Temporary/LastTest.log | grep -vE '^(QDEBUG|QINFO)' | head -60 || true
fi
exit "$status"
