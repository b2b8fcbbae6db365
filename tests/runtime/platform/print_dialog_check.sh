#!/usr/bin/env bash
# The real print dialog on a virtual X server, driven from the keyboard as a user would:
#   print_dialog_check.sh <print_dialog_probe> <work folder>
# A cancel prints nothing; choosing the file printer and pressing Return prints the page as a PDF; SIGTERM
# ends the dialog as a cancel and is then heard by the program as a quit.
set -euo pipefail
probe="$1"
work="$2"
for tool in xvfb-run Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work/home"
cd "$work"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"

# Runs the probe with $2.. as its arguments, sends the keys $1 to its dialog (or, for "SIGTERM", that
# signal to the probe), and leaves its output in probe.out, its exit code in probe.rc and the tenths of a
# second it took to end afterwards in probe.took (100: it did not end by itself).
cat > drive.sh <<'DRIVE'
set -u
keys="$1"; shift
"$PROBE" "$@" > probe.out 2> probe.err & pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Print$' | head -1)
if [ -z "$wid" ]; then echo "no print dialog appeared"; kill -KILL "$pid"; exit 1; fi
sleep 0.5
if [ "$keys" = SIGTERM ]; then
  kill -TERM "$pid"
else
  xdotool windowfocus --sync "$wid"
  xdotool key $keys
fi
took=0
while [ "$took" -lt 100 ] && kill -0 "$pid" 2>/dev/null; do sleep 0.1; took=$((took + 1)); done
kill -KILL "$pid" 2>/dev/null
wait "$pid"; echo $? > probe.rc
echo "$took" > probe.took
DRIVE
run() { PROBE="$probe" xvfb-run -a -s "-screen 0 1024x768x24" bash drive.sh "$@"; }

run Escape
grep -q "start: false" probe.out || { echo "a cancel still started the job:"; cat probe.out; exit 1; }
[ "$(cat probe.rc)" = 1 ] || { echo "the probe did not report the cancel"; exit 1; }
[ ! -e output.pdf ] || { echo "a cancel printed"; exit 1; }

run "Down Return" --send
grep -q "send: true" probe.out || { echo "the job was not sent:"; cat probe.out probe.err; exit 1; }
[ -s output.pdf ] || { echo "the file printer wrote nothing"; exit 1; }
head -c 5 output.pdf | grep -q '%PDF-' || { echo "output.pdf is no PDF"; exit 1; }
pages=$(grep -acE '/Type ?/Page([^s]|$)' output.pdf || true)
[ "$pages" = 1 ] || { echo "output.pdf has $pages pages, not 1"; exit 1; }
# A quit signal while the dialog is open ends the dialog as a cancel and reaches the program's own
# handler of it once the dialog is gone.
rm -f output.pdf
run SIGTERM --quit-signal
[ "$(cat probe.took)" -le 20 ] || { echo "SIGTERM did not end the dialog (waited $(cat probe.took)/10 s)"; exit 1; }
grep -q "start: false" probe.out || { echo "the job started after SIGTERM:"; cat probe.out; exit 1; }
grep -q "quit signal: heard" probe.out || { echo "the quit request was lost:"; cat probe.out; exit 1; }
[ ! -e output.pdf ] || { echo "SIGTERM printed"; exit 1; }

echo "print dialog: cancel printed nothing, the file printer got one page, SIGTERM ended it"
