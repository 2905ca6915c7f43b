#!/usr/bin/env bash
# cross.sh arm64 [bench [args...]]: cross-builds for the device's CPU (aarch64)
# in build-arm64 and runs the whole test suite under qemu-user; "bench" runs
# the benchmarks under qemu instead, the args given to each (e.g.
# --benchmark_filter=HostBoot) (figures in bench/CROSS.md; emulation is
# no clock, so only their ratios mean anything). Installs what is missing
# first (Debian multiarch, as root or with sudo); does nothing there when
# everything is in place.
#
# Left out of the emulated run, each with its reason:
# - the sanitized build: LeakSanitizer cannot run under qemu-user (it stops
#   the threads with ptrace), and AddressSanitizer without it was tried and
#   does not finish: a test of 0.1 s natively was still in its first case
#   after 2 minutes under qemu 7.2. The sanitized run is native
#   (scripts/test.sh).
# - the fuzz targets: libFuzzer comes with clang's runtime for the build
#   machine only; they run natively too.
# - the QML engine's JIT: under qemu-user the code it writes at run time
#   crashes the page tests now and then (signal 11 at a different test each
#   run; none natively, none under the sanitizers), so the emulated run
#   interprets QML (QV4_FORCE_INTERPRETER). The device runs the JIT natively.
# Every ctest entry of the plain build runs; none is skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

arch=${1:-}
mode=${2:-test}
shift $(( $# < 2 ? $# : 2 ))
case "$arch" in
    arm64) triplet=aarch64-linux-gnu ;;
    *) echo "usage: scripts/cross.sh arm64 [bench [args...]]" >&2; exit 2 ;;
esac
dir=build-$arch

bash scripts/setup.sh

packages=(
    crossbuild-essential-$arch qemu-user-static
    qtbase5-dev:$arch qtdeclarative5-dev:$arch qtquickcontrols2-5-dev:$arch
    qml-module-qtquick2:$arch qml-module-qtquick-controls2:$arch qml-module-qtquick-templates2:$arch
    qml-module-qtquick-window2:$arch qml-module-qtquick-layouts:$arch qml-module-qtqml-models2:$arch
    qml-module-qtmultimedia:$arch libqt5multimedia5-plugins:$arch qml-module-qt-labs-settings:$arch
    libsqlite3-dev:$arch libicu-dev:$arch libbenchmark-dev:$arch
    # libical's runtime only: libical-dev:$arch would remove the build
    # machine's libical-dev (their libdb-dev conflict); its headers serve both.
    libical3:$arch
    qtvirtualkeyboard-plugin:$arch qml-module-qtquick-virtualkeyboard:$arch qml-module-qt-labs-folderlistmodel:$arch
    libpinyin15-dev:$arch libpinyin-data:$arch libglib2.0-dev:$arch
    libespeak-ng-dev:$arch espeak-ng-data:$arch
)
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
update=
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $SUDO dpkg --add-architecture "$arch"
    update=yes
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
. scripts/apt-wait.sh
if [ ${#missing[@]} -gt 0 ] || [ -n "$update" ]; then
    apt_get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

start=$(date +%s)
if [ "$mode" = bench ]; then
    bash scripts/build.sh "$dir-bench" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DREMINDER_BUILD_TESTS=OFF -DREMINDER_BUILD_BENCH=ON
    export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
    # bench_hostboot starts the arm64 host through qemu too (no binfmt
    # needed); its QML interpreted, as in the test run.
    export REMINDER_BENCH_LAUNCHER=qemu-aarch64-static QV4_FORCE_INTERPRETER=1
    for b in "$dir-bench"/bench/bench_*; do
        [ -f "$b" ] && [ -x "$b" ] || continue
        echo "== $(basename "$b") ($arch under qemu)"
        qemu-aarch64-static "$b" --benchmark_color=false "$@"
    done
    exit 0
fi

bash scripts/build.sh "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.cmake" -DREMINDER_BUILD_BENCH=OFF -DREMINDER_WERROR=ON
built=$(date +%s)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd "$dir" && QV4_FORCE_INTERPRETER=1 ctest --output-on-failure -j"$(nproc)") 2>&1 | tee "$log" || true
tested=$(date +%s)

# The counts are ctest's own: "N% tests passed, F tests failed out of T".
counts=$(sed -n -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log" | tail -1)
echo "$arch: build $((built - start)) s, tests under qemu $((tested - built)) s"
if [ -z "$counts" ]; then
    echo "$arch: 0 passed, 1 failed (ctest gave no summary)"
    exit 1
fi
read -r failed total <<<"$counts"
echo "$arch: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
