#!/bin/bash
# The window check on a screen that changes size: a nested X server (Xephyr, inside the virtual display
# that xvfb-run gives) starts at 1280x800 without a window manager, and the check resizes it to 800x600.
# usage: screen_change.sh HOST_WINDOW_CHECK SHOT_BASE   (exit 77: no display or no Xephyr)
check=$1
shots=$2
command -v Xephyr >/dev/null || { echo "skipped: no Xephyr on this machine"; exit 77; }
[ -n "$DISPLAY" ] || { echo "skipped: no display"; exit 77; }
work=$(mktemp -d)
Xephyr -screen 1280x800 -resizeable -ac -noreset -nolisten tcp -displayfd 3 3>"$work/display" \
    >"$work/xephyr.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL the nested X server did not start"; cat "$work/xephyr.log"; exit 1; }
DISPLAY=:$(head -1 "$work/display") "$check" --screen-change 800x600 "$shots"
