#!/usr/bin/env bash
# setup.sh [--check]: installs what the build, the tests, the benchmarks and
# the demo need (Debian, as root or with sudo). Does nothing when everything
# is already there. --check installs nothing and says, for each package,
# whether something in the tree uses it; it fails when one is used by nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# One line per package: its name, then a pattern (grep -E) that finds a use
# of it in the tree outside this file. Runtime packages of the host are
# used by its Depends (cmake/Packaging.cmake), which the package test checks
# against what the host loads.
uses='
build-essential                  add_executable\(
cmake                            cmake_minimum_required
pkg-config                       pkg_check_modules
qtbase5-dev                      find_package\(Qt5
qtdeclarative5-dev               Qt5::Qml
qtquickcontrols2-5-dev           QQuickStyle
qml-module-qtquick2              ^import QtQuick 2
qml-module-qtquick-controls2     ^import QtQuick.Controls 2
qml-module-qtquick-templates2    qml-module-qtquick-templates2,
qml-module-qtquick-window2       ^import QtQuick.Window 2
qml-module-qtquick-layouts       qml-module-qtquick-layouts,
qml-module-qtqml-models2         ^import QtQml.Models 2
qml-module-qtmultimedia          ^import QtMultimedia
libqt5multimedia5-plugins        libqt5multimedia5-plugins,
qml-module-qt-labs-settings      ^import Qt.labs.settings
qml-module-qt-labs-folderlistmodel qml-module-qt-labs-folderlistmodel,
libsqlite3-dev                   SQLite::SQLite3
libbenchmark-dev                 benchmark/benchmark\.h
libicu-dev                       find_package\(ICU
clang                            clang\+\+
libclang-rt-14-dev               -fsanitize=fuzzer
fonts-wqy-microhei               fonts-wqy-microhei,
tzdata                           America/New_York
qtvirtualkeyboard-plugin         qtvirtualkeyboard
qml-module-qtquick-virtualkeyboard ^import QtQuick.VirtualKeyboard
libpinyin15-dev                  pkg_check_modules\(LIBPINYIN
libpinyin-data                   libpinyin-data,
qttools5-dev-tools               lrelease
qtdeclarative5-dev-tools         qtquick_compiler_add_resources
libespeak-ng-dev                 pkg_check_modules\(ESPEAKNG
espeak-ng-data                   espeak-ng-data,
libical-dev                      libical/ical\.h
python3                          /usr/bin/python3
python3-ephem                    ^import ephem
python3-icalendar                ^import icalendar
python3-recurring-ical-events    ^import recurring_ical_events
python3-tz                       ^import pytz
python3-dateutil                 from dateutil
evolution-data-server-tests      evolution-data-server
libkf5calendarcore-dev           KF5CalendarCore
radicale                         import radicale
python3-caldav                   import caldav
apache2-utils                    /usr/bin/htpasswd
python3-passlib                  htpasswd_encryption = md5
openssl                          QStringLiteral\("openssl"\)
'

packages=()
while read -r name pattern; do
    [ -n "$name" ] && packages+=("$name")
done <<<"$uses"

if [ "${1:-}" = --check ]; then
    unused=0
    while read -r name pattern; do
        [ -n "$name" ] || continue
        where=$(grep -rlE --exclude-dir='build*' --exclude-dir=.git --exclude=setup.sh --exclude='*.md' -e "$pattern" "$root" | head -1)
        if [ -n "$where" ]; then
            echo "setup: $name used by ${where#"$root"/}"
        else
            echo "setup: $name is used by nothing in the tree (looked for: $pattern)"
            unused=$((unused + 1))
        fi
    done <<<"$uses"
    echo "setup: $(( ${#packages[@]} - unused )) of ${#packages[@]} packages used"
    [ "$unused" -eq 0 ]
    exit
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

. "$(dirname "$0")/apt-wait.sh"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
