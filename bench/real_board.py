#!/usr/bin/env python3
"""The drawing board of the demo book in the real executable, full: 1,000 pen strokes and 200 stickers on its
sheet (added to the page movie). Measured from outside, under the X display that xvfb-run gives:

- the processor time of one eraser move over the strokes (the button held, the rectangle stretched over the
  strokes and back in 200 moves of a few pixels, as a hand drags it), and how long the 200 moves took to be
  drawn;
- the processor share of the board at rest, over ten seconds.

usage: xvfb-run -a -s "-screen 0 1024x768x24" bench/real_board.py build/app/textbook \\
           build/books/demo_5/src/buttons.json WORK_DIR [--empty]
(--empty: the board as the demo book has it, for comparison.)
"""
import json
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from realapp import Run, app_copy, change_movie  # noqa: E402

ERASER = (41, 155)
SHEET = (80, 78, 560, 412)


def fill(entries, doc):
    """1,000 short strokes and 200 stickers on the sheet, as a pupil would have left them."""
    rng = random.Random(7)
    lib = doc["library"]
    sheet = lib["sheet_clip"]["timeline"]["placements"]
    stickers = [k for k, v in lib.items() if v.get("export", "").startswith("sticker")]
    for i in range(1000):
        x, y = 20 + (i % 40) * 13.0, 20 + (i // 40) * 15.0
        sid = "bench_stroke%d" % i
        lib[sid] = {"kind": "shape", "commands": [
            ["lineStyle", 3, "#%06x" % rng.randrange(1 << 24)], ["moveTo", x, y], ["lineTo", x + 4, y + 3],
            ["lineTo", x + 8, y + 1], ["lineTo", x + 10, y + 6]]}
        sheet.append({"symbol": sid, "name": "dmc", "x": 0, "y": 0})
    for i in range(200):
        sheet.append({"symbol": stickers[i % len(stickers)], "name": "immage%d" % (1000 + i),
                      "x": 40 + (i % 20) * 25.0, "y": 40 + (i // 20) * 35.0})


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def settle(pid, quiet=0.3):
    """Waits until the process has used no processor time for `quiet` seconds; the time it did."""
    last, since = cpu_seconds(pid), time.monotonic()
    while True:
        time.sleep(0.05)
        now = cpu_seconds(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return since


def main():
    app, manifest_path, work = sys.argv[1:4]
    empty = "--empty" in sys.argv[4:]
    with open(manifest_path, encoding="utf-8") as f:
        pages = json.load(f)["pages"]
    os.makedirs(work, exist_ok=True)
    here = app_copy(app, work)
    if not empty:
        change_movie(here, "page/5-2-3-1.movie", fill)
    r = Run(here, work, "board")
    try:
        r.wait(lambda lines: "啟動Page功能" in lines, "home page")
        r.fit_window()
        page = "HomePage.movie"
        for name, then in (("dir2", "dir/dir2.movie"), ("section3", "dir/section23.movie"),
                           ("content1", "page/5-2-3-1.movie")):
            x, y, w, h = pages[page][name]
            r.change(x + w / 2, y + h / 2, name)
            page = then
        settle(r.proc.pid)
        start = cpu_seconds(r.proc.pid)
        time.sleep(10)
        rest = (cpu_seconds(r.proc.pid) - start) / 10
        print("%s board at rest: %.2f%% of a core" % ("empty" if empty else "full", rest * 100))

        r.click(*ERASER)
        x, y, w, h = SHEET
        a, b = (x + 40, y + 40), (x + w * 0.4, y + h * 0.4)
        r.move(*a)
        r.down()
        settle(r.proc.pid)
        # One xdotool run for all the moves, so that they come as fast as the X server takes them.
        cmd = ["xdotool"]
        for i in range(200):
            t = (i if i < 100 else 200 - i) / 100
            px, py = r.screen_at(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            cmd += ["mousemove", str(px), str(py), "sleep", "0.005"]
        begin_cpu, begin = cpu_seconds(r.proc.pid), time.monotonic()
        subprocess.run(cmd, check=True)
        done = settle(r.proc.pid)
        used = cpu_seconds(r.proc.pid) - begin_cpu
        r.move(*a)
        r.up()
        print("eraser move over the " + ("empty" if empty else "full") + " board: %.1f ms of processor time each; 200 moves drawn in %.2f s "
              "(sent over %.2f s)" % (used / 200 * 1000, done - begin, 200 * 0.005))
    finally:
        r.stop()


if __name__ == "__main__":
    main()
