#!/bin/bash
# The real executable under a virtual X server: open the whiteboard from the home page, type a note, close
# it, open it again and close it again. The record in the documents folder must hold the note after both
# closes, which it only does the second time when the reopened whiteboard read it back.
# Usage: real_app_check.sh TEXTBOOK_EXECUTABLE [SHOT_DIR]   (exit 77: no display or no xdotool)
app=$1
shots=${2:-}
command -v xdotool >/dev/null || { echo "skipped: no xdotool on this machine"; exit 77; }
[ -n "$DISPLAY" ] || { echo "skipped: no display"; exit 77; }
# The 800x600 stage is stretched over the whole screen, across and down apart.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
HOME=$work XDG_CONFIG_HOME=$work/.config SDL_AUDIODRIVER=dummy "$app" 2>"$work/trace" >/dev/null &
pid=$!
record=$work/Documents/demo_5.xml

# Waits until the trace holds a line at least N times.
wait_trace() {
    for _ in $(seq 1 150); do
        [ "$(grep -cx -- "$1" "$work/trace")" -ge "$2" ] && return 0
        sleep 0.1
    done
    echo "no trace line '$1' (x$2)"; tail -20 "$work/trace"; exit 1
}
click() { xdotool mousemove "$(($1 * screen_w / 800))" "$(($2 * screen_h / 600))" click 1; sleep 0.3; }

wait_trace "啟動Page功能" 1
click 230 435
wait_trace "xmlName:demo_5" 1
wait_trace "false" 1
sleep 0.3
click 300 250
xdotool type --delay 20 "Xvfb note"
sleep 0.3
[ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/whiteboard.png" 2>/dev/null
click 695 570
wait_trace "啟動Page功能" 2
grep -q "<sub1 name=\"1\">Xvfb note" "$record" || { echo "first close: no note in the record"; exit 1; }

click 230 435
wait_trace "xmlName:demo_5" 2
wait_trace "true" 1
sleep 0.3
click 695 570
wait_trace "啟動Page功能" 3
[ "$(grep -c '^\$ARY:1,Xvfb note$' "$work/trace")" -eq 2 ] || { echo "the reopened whiteboard lost the note"; exit 1; }
grep -q "<sub1 name=\"1\">Xvfb note" "$record" || { echo "second close: no note in the record"; exit 1; }
echo "the note survived closing and reopening: $(wc -c <"$record") bytes in the record"
