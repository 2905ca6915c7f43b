#!/usr/bin/env bash
# Sets up, builds (warnings are errors) and runs every test: once as built for the device, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz
# targets for a short bounded time, then cross-built for the device's CPU
# under emulation (scripts/cross.sh arm64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

bash scripts/build.sh build -DREMINDER_WERROR=ON
(cd build && ctest --output-on-failure -j"$(nproc)")

bash scripts/build.sh build-asan -DREMINDER_SANITIZE=ON -DREMINDER_BUILD_BENCH=OFF -DREMINDER_WERROR=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j"$(nproc)")

bash scripts/fuzz.sh 20

bash scripts/cross.sh arm64

# Reached only when every step above passed (set -e).
plain=$(cd build && ctest -N | sed -n 's/^Total Tests: //p')
sanitized=$(cd build-asan && ctest -N | sed -n 's/^Total Tests: //p')
fuzzed=$(ls fuzz/fuzz_*.cpp | wc -l)
emulated=$(cd build-arm64 && ctest -N | sed -n 's/^Total Tests: //p')
echo "all: $((plain + sanitized + fuzzed + emulated)) passed, 0 failed"
