#!/usr/bin/env bash
# Installs what the build, the tests and the demo need (Debian, as root or
# with sudo). Does nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev
    qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-templates2
    qml-module-qtquick-window2
    qml-module-qtquick-layouts qml-module-qtqml-models2
    qml-module-qtmultimedia libqt5multimedia5-plugins qml-module-qt-labs-settings
    libsqlite3-dev libbenchmark-dev libicu-dev
    clang libclang-rt-14-dev
    fonts-wqy-microhei tzdata
    qtvirtualkeyboard-plugin qml-module-qtquick-virtualkeyboard qml-module-qt-labs-folderlistmodel
    libpinyin15-dev libpinyin-data
    qttools5-dev-tools libical-dev
    evolution-data-server-tests libkf5calendarcore-dev
    python3 python3-ephem python3-icu python3-icalendar python3-recurring-ical-events python3-dateutil khal
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

. "$(dirname "$0")/apt-wait.sh"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
