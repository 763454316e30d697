#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine and checks what it did.
#   run-wine.sh --init                      create the shared prefix when it is missing
#   run-wine.sh [--dpi N] [--engine MODE] [--expect-exit N] [--expect-stderr TEXT]
#               [--expect-line LINE]... -- PROGRAM [ARGS...]
# --dpi sets the DPI the next program sees; --engine sets the stand-in engine's
# mode and collects its report, which must hold every --expect-line as a line.
# WINEPREFIX names the prefix; PEXA_WINE and PEXA_WINESERVER the Wine programs.
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
wine=${PEXA_WINE:-/usr/lib/wine/wine64}
wineserver=${PEXA_WINESERVER:-/usr/lib/wine/wineserver}
export WINEDEBUG=-all LC_ALL=C.UTF-8
# No .NET or browser engine in the prefix: nothing here needs them, and their
# set-up would double the time of the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="

# A display of our own, larger than any window the cases make: Wine keeps a
# new window inside the screen.
if [ -z "${PEXA_WINE_DISPLAY:-}" ]; then
    export PEXA_WINE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 2560x1600x24" "$0" "$@"
fi

if [ "${1:-}" = "--init" ]; then
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$wine" wineboot -i >/dev/null 2>&1
    fi
    "$wineserver" -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix made in $WINEPREFIX"; exit 1; }
    echo "Wine prefix ready: $WINEPREFIX"
    exit 0
fi

dpi= engine= expect_exit=0 expect_stderr=
lines=()
while [ $# -gt 0 ]; do
    case "$1" in
    --dpi) dpi=$2; shift 2 ;;
    --engine) engine=$2; shift 2 ;;
    --expect-exit) expect_exit=$2; shift 2 ;;
    --expect-stderr) expect_stderr=$2; shift 2 ;;
    --expect-line) lines+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "run-wine.sh: unknown option $1"; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "run-wine.sh: no program given"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$dpi" ]; then
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    # The registry reaches the next program once the server has written it.
    "$wineserver" -w
fi
if [ -n "$engine" ]; then
    export PEXA_TEST_ENGINE=$engine
    # Z: is the Unix root in a Wine prefix.
    export PEXA_TEST_REPORT="Z:$work/report.txt"
fi

# A program that never ends its loop fails here, not at the test's time-out.
timeout 120 "$wine" "$@" 2>"$work/stderr.txt"
code=$?
[ $code = 124 ] && "$wineserver" -k
"$wineserver" -w

failed=0
fail() { echo "FAIL: $*"; failed=1; }
cat "$work/stderr.txt" >&2
[ "$code" = "$expect_exit" ] || fail "exit code $code, expected $expect_exit"
if [ -n "$expect_stderr" ] && ! grep -Fq -- "$expect_stderr" "$work/stderr.txt"; then
    fail "standard error lacks \"$expect_stderr\""
fi
if [ ${#lines[@]} -gt 0 ]; then
    if [ ! -f "$work/report.txt" ]; then
        fail "the engine wrote no report"
    else
        echo "report:"
        sed 's/^/  /' "$work/report.txt"
        for line in "${lines[@]}"; do
            grep -Fxq -- "$line" "$work/report.txt" || fail "report lacks the line \"$line\""
        done
    fi
fi
[ $failed = 0 ] && echo "PASS: $*"
exit $failed
