#!/bin/sh
# check_install.sh BUILD SOURCE CXX [EMULATOR] [TOOLCHAIN] [CXXFLAGS]: builds
# the Debian packages of BUILD, unpacks them into a scratch root as dpkg
# would install them, runs the installed host's headless screenshot from
# there, and builds and runs a program against the installed development
# files, once through the CMake package and once through pkg-config.
# EMULATOR runs the target's programs in a cross-build.
set -eu
build=$1 source=$2 cxx=$3 emu=${4:-} toolchain=${5:-} cxxflags=${6:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install: $*"; echo "install: 0 passed, 1 failed"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack failed"; }
root=$scratch/root
for name in libreminderctrl1 reminderctrl-platform reminder-host libreminderctrl-dev; do
    deb=$(ls "$scratch/pkg/${name}_"*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "no package $name in $(ls "$scratch/pkg")"
    dpkg-deb -x "$deb" "$root"
    depends=$(dpkg-deb -f "$deb" Depends)
    case $name in
        libreminderctrl1) want="libqt5core5a libqt5qml5 olk-platform" ;;
        reminderctrl-platform) want="libqt5core5a libsqlite3-0" ;;
        reminder-host) want="libreminderctrl1 libqt5quick5 qml-module-qtquick-controls2 qtvirtualkeyboard-plugin libpinyin15" ;;
        libreminderctrl-dev) want="libreminderctrl1" ;;
    esac
    for w in $want; do
        echo "$depends" | grep -q "$w" || fail "$name does not depend on $w: $depends"
    done
done

plugin=$(find "$root/usr/lib" -name libreminderCtrl.so.1 | head -1)
[ -n "$plugin" ] || fail "no libreminderCtrl.so.1 installed"
libdir=$(dirname "$plugin")
case ${libdir#"$root"} in
    /usr/lib/*-linux-gnu*) ;;
    *) fail "the libraries are not in Debian's multiarch folder: ${libdir#"$root"}" ;;
esac
for f in "$root/usr/bin/reminder-host" "$libdir/libolkplatform.so" "$libdir/libreminderLunar.a" \
    "$libdir/libreminderCtrl.so" "$libdir/cmake/reminderCtrl/reminderCtrlConfig.cmake" \
    "$libdir/cmake/reminderCtrl/reminderCtrlConfigVersion.cmake" "$libdir/pkgconfig/reminderCtrl.pc" \
    "$root/usr/include/reminderCtrl/SolarDate.h" "$root/usr/include/reminderCtrl/ChineseDate.h"; do
    [ -e "$f" ] || fail "not installed: ${f#"$root"}"
done

# The installed host, with nothing of the build tree on its way.
version=$(env -u REMINDER_LIBRARY $emu "$root/usr/bin/reminder-host" --version)
echo "$version" | grep -qx "reminder-host [0-9][0-9.]*" || fail "--version printed: $version"
shot=$scratch/month.png
out=$(env -u REMINDER_LIBRARY LD_LIBRARY_PATH="$libdir" REMINDER_DB_PATH="$scratch/reminder.db" \
    XDG_RUNTIME_DIR="$scratch" $emu "$root/usr/bin/reminder-host" --screenshot "$shot" --date 2024-03-15 2>&1) \
    || fail "installed host failed: $out"
[ -s "$shot" ] || fail "no screenshot: $out"
# PNG signature, then the IHDR width and height: 800 x 480.
header=$(od -An -tx1 -N24 "$shot" | tr -d ' \n')
[ "${header%%0d0a1a0a*}" = "89504e47" ] || fail "not a PNG: $header"
[ "${header#*49484452}" = "00000320000001e0" ] || fail "not 800 x 480: $header"

# A firmware build against the development files.
cmake -S "$source/tests/install" -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
    -DCMAKE_CXX_COMPILER="$cxx" ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} \
    -DCMAKE_CXX_FLAGS="$cxxflags" >"$scratch/consumer.log" 2>&1 \
    && cmake --build "$scratch/consumer" >>"$scratch/consumer.log" 2>&1 \
    || { cat "$scratch/consumer.log"; fail "the CMake package does not build a program"; }
out=$($emu "$scratch/consumer/lunar-consumer")
echo "$out" | grep -qx "2024-02-10 is lunar 2024-1-1" || fail "CMake package program printed: $out"
echo "$out" | grep -qx "plug-in $libdir/libreminderCtrl.so.1[0-9.]*" || fail "plug-in path: $out"

flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs reminderCtrl) \
    || fail "pkg-config does not know reminderCtrl"
$cxx -std=c++17 $cxxflags "$source/tests/install/lunar_consumer.cpp" $flags -o "$scratch/pc-consumer" \
    || fail "pkg-config's flags do not build a program: $flags"
out=$($emu "$scratch/pc-consumer")
echo "$out" | grep -qx "2024-02-10 is lunar 2024-1-1" || fail "pkg-config program printed: $out"

echo "install: 1 passed, 0 failed"
