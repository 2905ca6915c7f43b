#!/usr/bin/env bash
# Sets up, builds in Release and runs every benchmark. Not part of the test
# command: timings need a quiet machine. Extra arguments go to each program
# (e.g. --benchmark_filter=Refresh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DREMINDER_BUILD_TESTS=OFF -DREMINDER_BUILD_BENCH=ON
export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
for b in build-bench/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_color=false "$@"
done
