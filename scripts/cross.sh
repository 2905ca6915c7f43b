#!/usr/bin/env bash
# cross.sh arm64 [bench]: cross-builds for the device's CPU (aarch64) in
# build-arm64 and runs the whole test suite under qemu-user; "bench" runs
# the benchmarks under qemu instead (figures in bench/CROSS.md; emulation is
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
# Every ctest entry of the plain build runs; none is skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

arch=${1:-}
mode=${2:-test}
case "$arch" in
    arm64) triplet=aarch64-linux-gnu ;;
    *) echo "usage: scripts/cross.sh arm64 [bench]" >&2; exit 2 ;;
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
    qtvirtualkeyboard-plugin:$arch qml-module-qtquick-virtualkeyboard:$arch qml-module-qt-labs-folderlistmodel:$arch
    libpinyin15-dev:$arch libpinyin-data:$arch libglib2.0-dev:$arch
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
if [ ${#missing[@]} -gt 0 ] || [ -n "$update" ]; then
    $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

start=$(date +%s)
if [ "$mode" = bench ]; then
    bash scripts/build.sh "$dir-bench" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DREMINDER_BUILD_TESTS=OFF -DREMINDER_BUILD_BENCH=ON
    export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
    for b in "$dir-bench"/bench/bench_*; do
        [ -f "$b" ] && [ -x "$b" ] || continue
        echo "== $(basename "$b") ($arch under qemu)"
        qemu-aarch64-static "$b" --benchmark_color=false
    done
    exit 0
fi

bash scripts/build.sh "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.cmake" -DREMINDER_BUILD_BENCH=OFF -DREMINDER_WERROR=ON
built=$(date +%s)
(cd "$dir" && ctest --output-on-failure -j"$(nproc)")
tested=$(date +%s)

# Reached only when every test passed (set -e).
total=$(cd "$dir" && ctest -N | sed -n 's/^Total Tests: //p')
echo "$arch: build $((built - start)) s, tests under qemu $((tested - built)) s"
echo "$arch: $total passed, 0 failed"
