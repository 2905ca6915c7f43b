#!/usr/bin/env bash
# Sets up, builds and runs the main job: prints the stored reminder events.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build
if [ -z "${REMINDER_DB_PATH:-}" ]; then
    export REMINDER_DB_PATH="${XDG_DATA_HOME:-$HOME/.local/share}/reminderCtrl/reminder.db"
    mkdir -p "$(dirname "$REMINDER_DB_PATH")"
fi
exec ./build/tools/reminder-dump "$@"
