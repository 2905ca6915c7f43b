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
for name in libreminderctrl1 reminderctrl-platform reminder-host reminderctrl-tools libreminderctrl-dev; do
    deb=$(ls "$scratch/pkg/${name}_"*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "no package $name in $(ls "$scratch/pkg")"
    dpkg-deb -x "$deb" "$root"
    depends=$(dpkg-deb -f "$deb" Depends)
    case $name in
        libreminderctrl1) want="libqt5core5a libqt5qml5 olk-platform libical3" ;;
        reminderctrl-platform) want="libqt5core5a libsqlite3-0"
            case $depends in *libqt5qml5*) fail "$name depends on libqt5qml5, which it does not link: $depends" ;; esac ;;
        reminderctrl-tools) want="libqt5core5a libqt5qml5 olk-platform libical3" ;;
        reminder-host) want="libreminderctrl1 libqt5quick5 qml-module-qtquick-controls2 qtvirtualkeyboard-plugin libpinyin15 libespeak-ng1 espeak-ng-data" ;;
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
for f in "$root/usr/bin/reminder-host" "$root/usr/bin/reminder-dump" "$root/usr/bin/reminder-ics" "$libdir/libolkplatform.so" "$libdir/libreminderLunar.a" \
    "$libdir/libreminderCtrl.so" "$libdir/cmake/reminderCtrl/reminderCtrlConfig.cmake" \
    "$libdir/cmake/reminderCtrl/reminderCtrlConfigVersion.cmake" "$libdir/pkgconfig/reminderCtrl.pc" \
    "$root/usr/include/reminderCtrl/SolarDate.h" "$root/usr/include/reminderCtrl/ChineseDate.h"; do
    [ -e "$f" ] || fail "not installed: ${f#"$root"}"
done

# Every QML module the pages import comes with a package the host's
# Depends names: a clean root gets the modules of those packages only, and
# each import must resolve there. The modules the library and the host
# register in C++ come with the plug-in.
host_deb=$(ls "$scratch/pkg/reminder-host_"*.deb | head -1)
arch=$(dpkg-deb -f "$host_deb" Architecture)
triplet=${libdir##*/}
qml=/usr/lib/$triplet/qt5/qml
clean=$scratch/clean
mkdir -p "$clean"
for dep in $(dpkg-deb -f "$host_deb" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g'); do
    { dpkg -L "$dep:$arch" 2>/dev/null || dpkg -L "$dep" 2>/dev/null; } | grep "^$qml/.*/qmldir\$" |
        while read -r f; do mkdir -p "$clean$(dirname "$f")" && cp "$f" "$clean$f"; done
done
registered=$(grep -rhoE 'qmlRegister[A-Za-z]*(<[^>]*>)?\("[^"]+"' "$source/reminderCtrl" "$source/host" |
    sed -E 's/.*\("//; s/"$//' | sort -u)
imports=$(find "$source/host/pages" -name '*.qml' -exec sed -n -E \
    's/^[[:space:]]*import[[:space:]]+([A-Za-z][A-Za-z0-9_.]*)[[:space:]]+([0-9]+)(\.[0-9]+)?.*/\1 \2/p' {} + | sort -u)
[ -n "$imports" ] || fail "no QML imports found in $source/host/pages"
missing=
while read -r module major; do
    echo "$registered" | grep -qx "$module" && continue
    path=$(echo "$module" | tr . /)
    [ -f "$clean$qml/$path.$major/qmldir" ] || [ -f "$clean$qml/$path/qmldir" ] || missing="$missing $module"
done <<EOF_IMPORTS
$imports
EOF_IMPORTS
[ -z "$missing" ] || fail "reminder-host's Depends provide no QML module for:$missing ($(dpkg-deb -f "$host_deb" Depends))"

# Installed programs find their libraries relative to themselves, and no
# path of the build machine is in them.
for f in "$root/usr/bin/reminder-host" "$root/usr/bin/reminder-dump" "$root/usr/bin/reminder-ics" \
    "$libdir/libreminderCtrl.so.1"; do
    runpath=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    case $runpath in
        '$ORIGIN'*) ;;
        *) fail "${f#"$root"} has no RUNPATH relative to itself: '$runpath'" ;;
    esac
done
# A sanitized build, never shipped, keeps the source locations of the
# sanitizers' reports.
case $cxxflags in
    *-fsanitize*) ;;
    *)
        for f in "$root/usr/bin/"* "$libdir"/*.so* "$libdir"/*.a; do
            for p in "$build" "$source"; do
                ! grep -qaF "$(cd "$p" && pwd)" "$f" || fail "${f#"$root"} holds the build machine's path $p"
            done
        done
        ;;
esac

# The installed host, with nothing of the build tree on its way.
version=$(env -u REMINDER_LIBRARY -u LD_LIBRARY_PATH $emu "$root/usr/bin/reminder-host" --version)
echo "$version" | grep -qx "reminder-host [0-9][0-9.]*" || fail "--version printed: $version"
shot=$scratch/month.png
out=$(env -u REMINDER_LIBRARY -u LD_LIBRARY_PATH REMINDER_DB_PATH="$scratch/reminder.db" \
    XDG_RUNTIME_DIR="$scratch" $emu "$root/usr/bin/reminder-host" --screenshot "$shot" --date 2024-03-15 2>&1) \
    || fail "installed host failed: $out"
[ -s "$shot" ] || fail "no screenshot: $out"
# PNG signature, then the IHDR width and height: 800 x 480.
header=$(od -An -tx1 -N24 "$shot" | tr -d ' \n')
[ "${header%%0d0a1a0a*}" = "89504e47" ] || fail "not a PNG: $header"
[ "${header#*49484452}" = "00000320000001e0" ] || fail "not 800 x 480: $header"

# The installed tools, on the database the installed host made.
out=$(env -u LD_LIBRARY_PATH LC_ALL=C.UTF-8 REMINDER_DB_PATH="$scratch/reminder.db" $emu "$root/usr/bin/reminder-dump" 2>&1) \
    || fail "installed reminder-dump failed: $out"
echo "$out" | grep -qF "$scratch/reminder.db: 0 events" || fail "installed reminder-dump printed: $out"
out=$(env -u LD_LIBRARY_PATH $emu "$root/usr/bin/reminder-ics" --help 2>&1) || fail "reminder-ics --help failed: $out"

# Every QML module package the host's Depends names is one the installed
# host loads (its pages and Qt's keyboard), and every module it loads comes
# with a package the Depends names.
loaded=
for state in month keyboard alerts event-pickers; do
    loaded="$loaded
$(env -u REMINDER_LIBRARY -u LD_LIBRARY_PATH QML_IMPORT_TRACE=1 REMINDER_DB_PATH="$scratch/reminder.db" \
        XDG_RUNTIME_DIR="$scratch" $emu "$root/usr/bin/reminder-host" --screenshot "$scratch/trace.png" \
        --date 2024-03-15 --state $state 2>&1 | sed -n 's/.*importExtension: loaded "\(.*\)\/qmldir".*/\1/p')"
done
loaded_packages=$(echo "$loaded" | sort -u | while read -r d; do
    [ -n "$d" ] && dpkg -S "$d/qmldir" 2>/dev/null | sed 's/[:,].*//'
done | sort -u)
[ -n "$loaded_packages" ] || fail "the installed host loaded no QML module"
host_qml_depends=$(dpkg-deb -f "$host_deb" Depends | tr ',' '\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g' |
    grep '^qml-module-' | sort -u)
echo "$host_qml_depends" >"$scratch/depends.txt"
echo "$loaded_packages" >"$scratch/loaded.txt"
extra=$(comm -23 "$scratch/depends.txt" "$scratch/loaded.txt" | tr '\n' ' ')
[ -z "${extra% }" ] || fail "reminder-host depends on QML modules it never loads: $extra"
absent=$(comm -13 "$scratch/depends.txt" "$scratch/loaded.txt" | tr '\n' ' ')
[ -z "${absent% }" ] || fail "reminder-host loads QML modules of packages its Depends do not name: $absent"

# Lunar-only firmware in a root of the development package and its Depends
# alone: no platform package, and Qt not to be looked for.
lunar_root=$scratch/lunar-root
for name in libreminderctrl-dev $(dpkg-deb -f "$scratch/pkg/libreminderctrl-dev_"*.deb Depends |
    tr ',' '\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g'); do
    dpkg-deb -x "$(ls "$scratch/pkg/${name}_"*.deb)" "$lunar_root"
done
[ ! -e "$lunar_root/usr/lib/$triplet/libolkplatform.so" ] || fail "the development package brings the platform"
cmake -S "$source/tests/install" -B "$scratch/lunar-consumer" -DREMINDER_PARTS=lunar \
    -DCMAKE_PREFIX_PATH="$lunar_root/usr" -DCMAKE_DISABLE_FIND_PACKAGE_Qt5=ON \
    -DCMAKE_CXX_COMPILER="$cxx" ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} \
    -DCMAKE_CXX_FLAGS="$cxxflags" >"$scratch/lunar-consumer.log" 2>&1 \
    && cmake --build "$scratch/lunar-consumer" >>"$scratch/lunar-consumer.log" 2>&1 \
    || { cat "$scratch/lunar-consumer.log"; fail "COMPONENTS lunar does not build without Qt and the platform"; }
out=$($emu "$scratch/lunar-consumer/lunar-consumer")
echo "$out" | grep -qx "2024-02-10 is lunar 2024-1-1" || fail "lunar-only program printed: $out"
# Asking for the platform there says which package is missing.
if cmake -S "$source/tests/install" -B "$scratch/no-platform" -DCMAKE_PREFIX_PATH="$lunar_root/usr" \
    -DCMAKE_CXX_COMPILER="$cxx" ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} >"$scratch/no-platform.log" 2>&1; then
    fail "find_package(reminderCtrl) found the platform in a root without it"
fi
grep -q "reminderctrl-platform" "$scratch/no-platform.log" \
    || { cat "$scratch/no-platform.log"; fail "no word of the missing platform package"; }

# A firmware build against the development files.
cmake -S "$source/tests/install" -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
    -DCMAKE_CXX_COMPILER="$cxx" ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} \
    -DCMAKE_CXX_FLAGS="$cxxflags" >"$scratch/consumer.log" 2>&1 \
    && cmake --build "$scratch/consumer" >>"$scratch/consumer.log" 2>&1 \
    || { cat "$scratch/consumer.log"; fail "the CMake package does not build a program"; }
out=$($emu "$scratch/consumer/lunar-consumer")
echo "$out" | grep -qx "2024-02-10 is lunar 2024-1-1" || fail "CMake package program printed: $out"
echo "$out" | grep -qx "2023-04-01 is lunar 2023-leap 2-11" || fail "CMake package program printed: $out"
echo "$out" | grep -qx "plug-in $libdir/libreminderCtrl.so.1[0-9.]*" || fail "plug-in path: $out"

flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs reminderCtrl) \
    || fail "pkg-config does not know reminderCtrl"
$cxx -std=c++17 $cxxflags "$source/tests/install/lunar_consumer.cpp" $flags -o "$scratch/pc-consumer" \
    || fail "pkg-config's flags do not build a program: $flags"
out=$($emu "$scratch/pc-consumer")
echo "$out" | grep -qx "2024-02-10 is lunar 2024-1-1" || fail "pkg-config program printed: $out"
echo "$out" | grep -qx "2023-04-01 is lunar 2023-leap 2-11" || fail "pkg-config program printed: $out"

echo "install: 1 passed, 0 failed"
