#!/usr/bin/env python3
"""The drawing board of the demo book in the real executable, full (its page movie changed). Measured from
outside, under the X display that xvfb-run gives, as processor time of the process and time to a quiet process:

- the grid board (default): 1,000 short pen strokes in rows and 200 stickers; an eraser move over the strokes
  (the button held, the rectangle stretched over the strokes and back in 200 moves of a few pixels, as a hand
  drags it) and how long the 200 moves took to be drawn; the board at rest over ten seconds;
- the spread board (--spread): 1,000 strokes of 3 to 30 segments of 2 to 7 units and widths 2 to 6 at random
  over the sheet, 200 filled shapes (rectangles, circles, triangles of 10 to 30 units) and 200 stickers at
  random, overlapping places; the eraser stretched over 55% of the sheet and back in 200 moves sent at
  200 Hz; each tool picked in turn (brush, eraser, bucket, pointer; a click held 150 ms) and the first stroke
  move after the brush; one stroke of 1,600 moves at 100 Hz: processor time a move of its first and of its
  last 200 moves. The process's processor time is the scheduler's count over its threads (the audio thread
  of the page's music included), where the kernel keeps one, else clock ticks of 10 ms.

usage: xvfb-run -a -s "-screen 0 1024x768x24" bench/real_board.py build/app/textbook \\
           build/books/demo_5/src/buttons.json WORK_DIR [--empty | --spread]
(--empty: the board as the demo book has it, for comparison.)
"""
import json
import math
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from realapp import Run, app_copy, change_movie  # noqa: E402

BRUSH, ERASER, BUCKET, POINTER = (41, 103), (41, 155), (41, 207), (41, 259)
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


def spread(entries, doc):
    """The spread board: strokes, shapes and stickers at random over the whole sheet, in five rounds."""
    rng = random.Random(40)
    lib = doc["library"]
    sheet = lib["sheet_clip"]["timeline"]["placements"]
    stickers = [k for k, v in lib.items() if v.get("export", "").startswith("sticker")]
    w, h = SHEET[2], SHEET[3]
    n = 0
    for width in range(2, 7):
        for _ in range(200):
            x, y, a = rng.uniform(12, w - 12), rng.uniform(12, h - 12), rng.uniform(0, 6.28)
            cmds = [["lineStyle", width, "#%06x" % rng.randrange(1 << 24)], ["moveTo", x, y]]
            for _ in range(rng.randint(3, 30)):
                a += rng.uniform(-0.8, 0.8)
                step = rng.uniform(2, 7)
                x = min(max(x + step * math.cos(a), 8), w - 8)
                y = min(max(y + step * math.sin(a), 8), h - 8)
                cmds.append(["lineTo", x, y])
            sid = "bench_stroke%d" % n
            n += 1
            lib[sid] = {"kind": "shape", "commands": cmds}
            sheet.append({"symbol": sid, "name": "dmc", "x": 0, "y": 0})
        for _ in range(40):
            sheet.append({"symbol": stickers[rng.randrange(len(stickers))], "name": "immage%d" % (5000 + n),
                          "x": rng.uniform(40, w - 40), "y": rng.uniform(40, h - 40)})
            n += 1
        for _ in range(40):
            size, kind = rng.uniform(10, 30), rng.randrange(3)
            x, y = rng.uniform(20, w - 50), rng.uniform(20, h - 50)
            fill = ["beginFill", "#%06x" % rng.randrange(1 << 24)]
            if kind == 0:
                body = [["drawRect", 0, 0, size, rng.uniform(10, 30)]]
            elif kind == 1:
                body = [["drawCircle", size / 2, size / 2, size / 2]]
            else:
                body = [["moveTo", size / 2, 0], ["lineTo", size, size], ["lineTo", 0, size], ["lineTo", size / 2, 0]]
            sid = "bench_shape%d" % n
            lib[sid] = {"kind": "shape", "commands": [["lineStyle", 3, "#000000"], fill] + body + [["endFill"]]}
            sheet.append({"symbol": sid, "name": "immage%d" % (5000 + n), "x": x, "y": y})
            n += 1


def cpu_seconds(pid):
    """The processor time of all the process's threads, to the nanosecond where the kernel keeps it (the
    scheduler's own count), else in clock ticks."""
    total, counted = 0, False
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
                counted = True
    except (OSError, ValueError, IndexError):
        counted = False
    return total / 1e9 if counted else cpu_ticks(pid)


def cpu_ticks(pid):
    """The processor time of the process in clock ticks of 10 ms, which a quiet process does not move."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def settle(pid, quiet=0.3):
    """Waits until the process has used no processor time for `quiet` seconds; the time it did."""
    last, since = cpu_ticks(pid), time.monotonic()
    while True:
        time.sleep(0.05)
        now = cpu_ticks(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return since


def moves(r, points, pause):
    """One xdotool run for all the moves, so that they come as fast as the X server takes them."""
    cmd = ["xdotool"]
    for x, y in points:
        px, py = r.screen_at(x, y)
        cmd += ["mousemove", str(px), str(py), "sleep", str(pause)]
    subprocess.run(cmd, check=True)


def timed(r, step):
    """Processor milliseconds a step took the process, and the seconds until it was quiet again."""
    begin_cpu, begin = cpu_seconds(r.proc.pid), time.monotonic()
    step()
    done = settle(r.proc.pid)
    return (cpu_seconds(r.proc.pid) - begin_cpu) * 1000, done - begin


def spread_run(r):
    x, y, w, h = SHEET
    for name, at in (("brush", BRUSH), ("eraser", ERASER), ("bucket", BUCKET), ("pointer", POINTER)) * 2:
        r.move(*at)
        settle(r.proc.pid)

        def pick():
            r.down()
            time.sleep(0.15)
            r.up()
        cpu, took = timed(r, pick)
        print("pick the %s: %.1f ms of processor time, quiet after %.3f s (0.15 s of it the click held)"
              % (name, cpu, took))
    r.click(*BRUSH)
    settle(r.proc.pid)
    r.move(x + w / 2, y + h / 2)
    settle(r.proc.pid)
    r.down()
    settle(r.proc.pid)
    cpu, took = timed(r, lambda: r.move(x + w / 2 + 4, y + h / 2 + 2))
    print("the first stroke move after the brush pick: %.1f ms of processor time" % cpu)
    r.up()
    settle(r.proc.pid)

    r.click(*ERASER)
    settle(r.proc.pid)
    a = (x + 2, y + 2)
    b = (x + 2 + w * 0.7416, y + 2 + h * 0.7416)
    r.move(*a)
    r.down()
    settle(r.proc.pid)
    sweep = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
             for t in [(i + 1 if i < 100 else 200 - i) / 100 for i in range(200)]]
    cpu, took = timed(r, lambda: moves(r, sweep, 0.005))
    r.move(a[0] + 0.5, a[1] + 0.5)
    r.up()
    print("eraser move over 55%% of the spread board: %.1f ms of processor time each; 200 moves drawn in %.2f s "
          "(sent over %.2f s)" % (cpu / 200, took, 200 * 0.005))
    settle(r.proc.pid)

    # One stroke of 1,600 moves at 100 Hz: rows of 160 moves of 3 units to and fro, 10 moves down between.
    r.click(*BRUSH)
    settle(r.proc.pid)
    px, py, dx, path = x + 20, y + 20, 3, []
    for i in range(1600):
        if i % 170 < 160:
            px += dx * w / 560 * 0.95
        else:
            py += 2
            if i % 170 == 169:
                dx = -dx
        path.append((px, py))
    r.move(*path[0])
    r.down()
    per = []
    for k in range(8):
        begin_cpu = cpu_seconds(r.proc.pid)
        moves(r, path[k * 200:(k + 1) * 200], 0.01)
        per.append((cpu_seconds(r.proc.pid) - begin_cpu) * 1000 / 200)
    settle(r.proc.pid)
    r.up()
    print("a stroke of 1,600 moves at 100 Hz: %.2f ms of processor time a move over its first 200 moves, %.2f "
          "over its last 200 (each 200: %s)" % (per[0], per[-1], " ".join("%.2f" % p for p in per)))


def main():
    app, manifest_path, work = sys.argv[1:4]
    empty = "--empty" in sys.argv[4:]
    spread_board = "--spread" in sys.argv[4:]
    with open(manifest_path, encoding="utf-8") as f:
        pages = json.load(f)["pages"]
    os.makedirs(work, exist_ok=True)
    here = app_copy(app, work)
    if not empty:
        change_movie(here, "page/5-2-3-1.movie", spread if spread_board else fill)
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
        if spread_board:
            spread_run(r)
            return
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
        sweep = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                 for t in [(i if i < 100 else 200 - i) / 100 for i in range(200)]]
        used, took = timed(r, lambda: moves(r, sweep, 0.005))
        r.move(*a)
        r.up()
        print("eraser move over the " + ("empty" if empty else "full") + " board: %.1f ms of processor time each; "
              "200 moves drawn in %.2f s (sent over %.2f s)" % (used / 200, took, 200 * 0.005))
    finally:
        r.stop()


if __name__ == "__main__":
    main()
