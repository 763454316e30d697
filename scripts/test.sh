#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the tests start the
# stand-in backend themselves, each on a free port).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build"
mkdir -p Testing
# Tests that need a real X server (web views, window checks) run under Xvfb.
# A window test can miss a deadline on a loaded machine: a failed test runs once
# more, and one that fails twice fails the run. Both runs' output is kept.
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --repeat until-pass:2 \
    -j "${JOBS:-$(nproc)}" -LE bench "$@" 2>&1 | tee Testing/run.log || status=$?
retried=$(grep -oE 'Test +#[0-9]+: [^ ]+ \.+\*\*\*' Testing/run.log | awk '{print $3}' | sort -u || true)
if [ -n "$retried" ]; then
    echo "Failed once (each was run again):"
    echo "$retried" | sed 's/^/  /'
fi
if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    # The failed checks again, last: a long log's tail is what gets read.
    echo "Failed checks:"
    grep -E -A2 '^(FAIL!|QFATAL|XPASS) ' Testing/Temporary/LastTest.log | grep -vE '^(QDEBUG|QINFO)' | head -60 || true
fi
exit "$status"
