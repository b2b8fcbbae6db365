#!/usr/bin/env bash
# Runs print_dialog_probe on a virtual X server and photographs the screen once the dialog is up:
#   tools/print_dialog_probe/shot.sh <build dir> <screenshot.png> [seconds to wait, default 2]
set -euo pipefail
probe="$1/tools/print_dialog_probe/print_dialog_probe"
out="$2"
wait="${3:-2}"
[ -x "$probe" ] || { echo "build print_dialog_probe first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  sleep "$3"
  import -window root "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' shot "$probe" "$out" "$wait"
echo "screenshot: $out"
