#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer targets with clang in build-fuzz
# and runs each for a bounded time (default 20 s) from the seeds in
# fuzz/corpus. Exits non-zero when a target finds a fault; the input that
# caused it is left in build-fuzz/artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-20}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DREMINDER_BUILD_FUZZ=ON -DREMINDER_BUILD_TESTS=OFF -DREMINDER_BUILD_BENCH=OFF -DREMINDER_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz

mkdir -p build-fuzz/artifacts
status=0
for name in saveevent evtrecord monthmarks icsimport; do
    work=$(mktemp -d)
    log=build-fuzz/fuzz_$name.log
    # New inputs go to the scratch folder; the seeds in the repo stay as they are.
    if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        QT_LOGGING_RULES="reminderCtrl.debug=false" \
        "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -runs=5000000 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$name"- \
        "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz $name: passed, ${runs:-?} inputs in at most ${seconds} s, no fault"
    else
        echo "fuzz $name: FAILED, see $log and build-fuzz/artifacts/"
        tail -40 "$log"
        status=1
    fi
    rm -rf "$work"
done
exit $status
