#!/usr/bin/env bash
# Walks the demo book in the real executable by presses at button positions, under the X display that
# xvfb-run gives (1024x768: the 800x600 stage is shown 1.28 times as large). Checks the page changes in
# the trace lines on standard error and that the process ends cleanly after the exit button.
# usage: walk.sh TEXTBOOK_EXECUTABLE WORK_DIR
set -u
app="$1"
work="$2"
mkdir -p "$work"
log="$work/stderr.txt"
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

SDL_AUDIODRIVER=dummy "$app" 2> "$log" &
pid=$!

fail() { echo "FAIL: $*"; echo "--- trace"; cat "$log"; kill "$pid" 2>/dev/null; exit 1; }

# Waits until the trace has N lines "翻頁至NAME" (the Nth page change to NAME) and the page started.
waitfor() {
    local name="$1" count="$2"
    for _ in $(seq 1 100); do
        local seen
        seen=$(grep -c "^翻頁至${name}\$" "$log")
        if [ "$seen" -ge "$count" ] && [ "$(tail -n 1 "$log")" = "kind:0" ]; then return 0; fi
        kill -0 "$pid" 2>/dev/null || fail "the process ended while waiting for $name"
        sleep 0.1
    done
    fail "no page change to $name"
}

# Presses at a stage position.
press() {
    local x=$(( $1 * 128 / 100 )) y=$(( $2 * 128 / 100 ))
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
}

shot() { import -window root "$work/$1.png" 2>/dev/null || true; }

waitfor HomePage 1
shot home
press 230 180; waitfor dir1 1                        # the first unit
shot unit1
press 230 170; waitfor section1 1                    # its first section
shot section11
press 505 522; waitfor backDir 1                     # to the unit page
press 505 522; waitfor backPrev 1                    # from a unit page: home
press 570 180; waitfor dir2 1                        # the second unit
press 230 170; waitfor section1 2
shot section21
press 230 145; waitfor content1 1                    # a plain content page
shot content211
press 505 522; waitfor backPrev 2                    # to the section page
press 505 522; waitfor backDir 2                     # to the unit page
press 505 522; waitfor backPrev 3                    # home
press 570 180; waitfor dir2 2
press 685 522; waitfor HomePage 2                    # backBook is the home page
press 570 435                                        # exitBtn
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then fail "the exit button did not end the process"; fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc"
grep -q "^exitBtn$" "$log" || fail "no exitBtn press traced"
if grep -q "^Error" "$log"; then fail "errors traced"; fi
echo "walk passed"
