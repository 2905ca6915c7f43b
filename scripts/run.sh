#!/usr/bin/env bash
# Sets up, builds and starts the demo host with the reminder pages: a window
# on a desktop. Without a display it renders the page states to
# build/shots/<state>-<zh_CN|en>.png (the month page from the user's store, the others
# with sample events) and says where: every state in both languages, or the
# one --state NAME and --lang LANGUAGE ask for. The other arguments go to the
# host (--date yyyy-MM-dd, --library PATH; --screenshot FILE for one picture
# under that name).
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
*" --screenshot "* | *" --screenshot="*) exec "$host" "$@" ;;
esac
# --state and --lang pick what to render (each at most once; default every
# state, in both languages); the other arguments go to every render.
states=() langs=() rest=()
while [ $# -gt 0 ]; do
    case $1 in
        --state | --lang)
            [ $# -ge 2 ] || { echo "run.sh: $1 wants a value" >&2; exit 1; }
            [ "$1" = --state ] && states+=("$2") || langs+=("$2")
            shift 2 ;;
        --state=*) states+=("${1#--state=}"); shift ;;
        --lang=*) langs+=("${1#--lang=}"); shift ;;
        *) rest+=("$1"); shift ;;
    esac
done
if [ ${#states[@]} -gt 1 ] || [ ${#langs[@]} -gt 1 ]; then
    echo "run.sh: give --state and --lang at most once each (without them: every state, both languages)" >&2
    exit 1
fi
[ ${#states[@]} -gt 0 ] || states=(month month-events year-picker event-pickers event-lunar event-series event-delete
    alerts event-lunar-picker event-repeat-end event-repeat-form event-repeat-month ics-report alert-single keyboard
    missed-banner missed-list ics-import event-all-day sync-settings sync-status sync-error)
[ ${#langs[@]} -gt 0 ] || langs=(zh_CN en)
shots="$root/build/shots"
mkdir -p "$shots"
echo "run.sh: no display; rendering to $shots"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Qt's own note on a missing runtime folder, once per picture, is noise here.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$scratch/runtime"
    export XDG_RUNTIME_DIR=$scratch/runtime
fi
# What the hosts say, each line once (the missing sound device is said by
# every picture's host).
touch "$scratch/said"
for state in "${states[@]}"; do
    for lang in "${langs[@]}"; do
        status=0
        "$host" --screenshot "$shots/$state-$lang.png" --state "$state" --lang "$lang" ${rest[@]+"${rest[@]}"} \
            2>"$scratch/err" || status=$?
        while IFS= read -r line; do
            grep -qxF -- "$line" "$scratch/said" && continue
            echo "$line" >>"$scratch/said"
            echo "$line" >&2
        done <"$scratch/err"
        [ "$status" -eq 0 ] || exit "$status"
    done
done
