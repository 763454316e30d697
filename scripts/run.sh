#!/usr/bin/env bash
# Builds the program and starts it against the local stand-in backend.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" pexa app devserver

log=$(mktemp)
"$build/bin/devserver" --port "${PORT:-0}" > "$log" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
trap 'exit 130' INT TERM # through the EXIT trap
for _ in $(seq 100); do
    port=$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "${port:-}" ] || { echo "the stand-in did not start" >&2; exit 1; }
echo "stand-in backend on http://127.0.0.1:$port/public/api/"

export PEXA_API_ROOT="http://127.0.0.1:$port/public/api/"
export PEXA_RTDB_ROOT="http://127.0.0.1:$port/rtdb/"
export PEXA_TILE_URL="http://127.0.0.1:$port/tiles/{z}/{x}/{y}.png"
export PEXA_IMAGE_HOST="http://127.0.0.1:$port/public/api/images/"
export PEXA_DATA_DIR=${PEXA_DATA_DIR:-$HOME/.local/share/pexa-dev}
# The web engine refuses to start as root with its sandbox on (the host does the same).
if [ "$(id -u)" = 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # Not exec: the EXIT trap must still stop the stand-in when the window closes.
    xvfb-run -a "$build/bin/pexa" "$@"
else
    "$build/bin/pexa" "$@"
fi
