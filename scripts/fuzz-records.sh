#!/usr/bin/env bash
# Builds the record fuzzer with clang (libFuzzer, ASan, UBSan) and runs it for
# FUZZ_SECONDS (60 by default). Fails on a crash or any sanitizer report.
# Usage: scripts/fuzz-records.sh [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/fuzz}
cxx=${CXX_FUZZ:-clang++-14}
seconds=${FUZZ_SECONDS:-60}
mkdir -p "$work/obj" "$work/corpus"

flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
       -I"$root/app" $(pkg-config --cflags Qt6Core))
objs=()
for src in "$root"/app/models/*.cpp "$root"/app/models/teacherModels/*.cpp "$root/tests/fuzz/fuzz_records.cpp"; do
    obj="$work/obj/$(basename "$src" .cpp).o"
    if [[ ! -f $obj || $src -nt $obj || -n $(find "$root/app/models" -name '*.h' -newer "$obj") ]]; then
        # At most JOBS (3) compilers at once; the machine is shared.
        while (( $(jobs -rp | wc -l) >= ${JOBS:-3} )); do wait -n; done
        "$cxx" "${flags[@]}" -c "$src" -o "$obj" &
    fi
    objs+=("$obj")
done
while (( $(jobs -rp | wc -l) > 0 )); do wait -n; done
"$cxx" -fsanitize=fuzzer,address,undefined "${objs[@]}" $(pkg-config --libs Qt6Core) -lsimdjson -o "$work/fuzz_records"

# Seeds: the test fixtures, each once for every reader (the cases of the
# target's switch).
readers=56
for f in "$root"/tests/unit/models/data/*.json "$root"/devserver/data/*.json; do
    for i in $(seq 0 $((readers - 1))); do
        { printf "\\x$(printf %02x "$i")"; cat "$f"; } > "$work/corpus/seed-$i-$(basename "$f")"
    done
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$work"
./fuzz_records -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 corpus
