#!/usr/bin/env bash
# test.sh [STAGE...]: sets up, builds (warnings are errors) and runs every
# test, in four stages: plain (as built for the device), sanitized
# (AddressSanitizer and UndefinedBehaviorSanitizer), fuzz (the fuzz targets
# for a short bounded time) and arm64 (cross-built for the device's CPU,
# under emulation: scripts/cross.sh arm64). Named stages run alone
# ("test.sh plain" is the quick form); no name runs all four, as .ci/run
# does. Every stage runs even when one before failed. Each stage's count
# line gives its time; the last line counts what ran, "all: N passed,
# M failed", and names the failing stages; the exit status is non-zero
# when anything failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
all_stages=(plain sanitized fuzz arm64)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for st in "${stages[@]}"; do
    case " ${all_stages[*]} " in
        *" $st "*) ;;
        *) echo "usage: scripts/test.sh [plain] [sanitized] [fuzz] [arm64] (default: all four)" >&2; exit 2 ;;
    esac
done
wanted() { case " ${stages[*]} " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

lines=() passed=0 failed=0 failing=()
heading() { printf '\n==== %s\n' "$*"; stage_start=$SECONDS; }
# The stage that runs now began at stage_start (seconds of the shell).
stage_start=$SECONDS
# record STAGE PASSED FAILED [WHY]
record() {
    lines+=("$1: $2 passed, $3 failed in $((SECONDS - stage_start)) s${4:+ ($4)}")
    passed=$((passed + $2))
    failed=$((failed + $3))
    [ "$3" -eq 0 ] || failing+=("$1")
}
summary() {
    echo
    printf '%s\n' "${lines[@]}"
    if [ ${#failing[@]} -eq 0 ]; then
        echo "all: $passed passed, $failed failed"
        exit 0
    fi
    local names
    names=$(printf '%s, ' "${failing[@]}")
    echo "all: $passed passed, $failed failed (failing: ${names%, })"
    exit 1
}
# From the stage's own "STAGE: N passed, M failed" line, or ctest's
# "P% tests passed, F tests failed out of T".
record_from() {
    local stage=$1 log=$2 counts f t
    counts=$(sed -n -E "s/^$stage: ([0-9]+) passed, ([0-9]+) failed.*/\\1 \\2/p" "$log" | tail -1)
    if [ -n "$counts" ]; then
        read -r t f <<<"$counts"
        record "$stage" "$t" "$f"
        return
    fi
    counts=$(sed -n -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log" | tail -1)
    if [ -n "$counts" ]; then
        read -r f t <<<"$counts"
        record "$stage" $((t - f)) "$f"
        return
    fi
    record "$stage" 0 1 "no count; see the output above"
}
# ctest_stage STAGE DIR [ENV...] -- [cmake options...]
ctest_stage() {
    local stage=$1 dir=$2; shift 2
    local env=()
    while [ "$1" != -- ]; do env+=("$1"); shift; done
    shift
    heading "$stage: build in $dir, run ctest"
    if ! bash scripts/build.sh "$dir" "$@"; then
        record "$stage" 0 1 "the build failed"
        return
    fi
    (cd "$dir" && env "${env[@]}" ctest --output-on-failure -j"$(nproc)") 2>&1 | tee "$logs/$stage.log"
    record_from "$stage" "$logs/$stage.log"
}

heading "set-up: the packages"
if ! bash scripts/setup.sh; then
    record setup 0 1 "scripts/setup.sh failed"
    summary
fi

wanted plain && ctest_stage plain build -- -DREMINDER_WERROR=ON
wanted sanitized && ctest_stage sanitized build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 -- \
    -DREMINDER_SANITIZE=ON -DREMINDER_BUILD_BENCH=OFF -DREMINDER_WERROR=ON

if wanted fuzz; then
    heading "fuzz: the fuzz targets, 20 s each"
    bash scripts/fuzz.sh 20 2>&1 | tee "$logs/fuzz.log"
    record_from fuzz "$logs/fuzz.log"
fi

if wanted arm64; then
    heading "arm64: cross-build and ctest under qemu"
    bash scripts/cross.sh arm64 2>&1 | tee "$logs/arm64.log"
    record_from arm64 "$logs/arm64.log"
fi

summary
