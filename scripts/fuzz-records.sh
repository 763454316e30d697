#!/usr/bin/env bash
# Builds the record fuzzer (the `fuzz_records` build target) and runs it for
# FUZZ_SECONDS (60 by default). Fails on a crash or any sanitizer report.
# Usage: scripts/fuzz-records.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" fuzz_records
work=$build/fuzz
[ -x "$work/fuzz_records" ] || { echo "fuzz_records: not built here (needs clang-14 and libclang-rt-14-dev)" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$work"
./fuzz_records -max_total_time="${FUZZ_SECONDS:-60}" -max_len=65536 -print_final_stats=1 corpus seeds
