#!/usr/bin/env bash
# Sets up, builds and starts the demo host with the reminder pages: a window
# on a desktop. Without a display it renders every page state to
# build/shots/<state>-<zh_CN|en>.png (the month page from the user's store, the others
# with sample events) and says where. Arguments go to the host
# (--date yyyy-MM-dd; --screenshot FILE [--state NAME] for one picture).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
# The host and the plug-in it loads, nothing else; configured as
# scripts/test.sh configures build/, so that the tests reuse these objects.
bash scripts/build.sh build -DREMINDER_WERROR=ON --target reminder-host

host=./build/host/reminder-host
# Questions to the host itself are answered once, not per page state.
for a in "$@"; do
    case $a in
        -h|--help|--version) exec "$host" "$@" ;;
    esac
done
if [ "${QT_QPA_PLATFORM:-}" != offscreen ] \
    && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; }; then
    exec "$host" "$@"
fi
case " $* " in
*" --screenshot "*) exec "$host" "$@" ;;
esac
shots="$root/build/shots"
mkdir -p "$shots"
echo "run.sh: no display; rendering the pages to $shots"
for state in month month-events year-picker event-pickers event-lunar event-series event-delete alerts \
    event-lunar-picker event-repeat-end ics-report alert-single keyboard missed-banner missed-list event-all-day; do
    for lang in zh_CN en; do
        "$host" --screenshot "$shots/$state-$lang.png" --state "$state" --lang "$lang" "$@"
    done
done
