#!/usr/bin/env bash
# Builds into build/ (BUILD_DIR overrides): everything, or only the targets
# given (scripts/build.sh pexa app devserver). Configures only when the folder
# has no CMake cache yet or BUILD_TYPE asks for another type; after that the
# build re-runs CMake itself when a CMake file changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
cache=$build/CMakeCache.txt
type=${BUILD_TYPE:-}
configure=
if [ ! -f "$cache" ]; then
    configure=yes
elif [ -n "$type" ] && ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$cache"; then
    configure=yes
fi
if [ -n "$configure" ]; then
    mkdir -p "$build"
    # RelWithDebInfo by default: optimised code compiles some faults that -O0
    # lets through, and -g1 (lines only) compiles and links as fast as a Debug
    # build. BUILD_TYPE=Debug for a debugger session.
    args=(-G Ninja -DCMAKE_BUILD_TYPE="${type:-RelWithDebInfo}" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
    # ccache pays off from the second build of a tree (and across work trees).
    if command -v ccache >/dev/null; then
        args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$build" "${args[@]}" > "$build/configure.log" 2>&1 \
        || { cat "$build/configure.log"; exit 1; }
    grep -h 'fuzz_records: skipped' "$build/configure.log" || true
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
