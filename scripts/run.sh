#!/usr/bin/env bash
# Sets up, builds and starts the demo host with the reminder pages: a window
# on a desktop; without a display it renders the month page to a PNG and
# says where. Arguments go to the host (--date yyyy-MM-dd, --screenshot FILE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build

host=./build/host/reminder-host
if [ "${QT_QPA_PLATFORM:-}" != offscreen ] \
    && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; }; then
    exec "$host" "$@"
fi
shot="$root/build/reminder-month.png"
echo "run.sh: no display; rendering the month page to $shot"
exec "$host" --screenshot "$shot" "$@"
