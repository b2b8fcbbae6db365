#!/usr/bin/env python3
"""The real executable opening the whiteboard of the demo book on a teaching record of many tabs, each with a
short note: from a press on the home page's open_wb button to the first frame of the whiteboard on the screen,
and the process's peak memory. Timed from outside: the press is sent through the X test extension and the
screen is read a few pixels at a time until they show the whiteboard. Each round closes the whiteboard again,
which writes the same tabs back.

usage: xvfb-run -a -s "-screen 0 1152x720x24" bench/whiteboard_real.py TEXTBOOK BUTTONS_JSON WORK_DIR TABS [ROUNDS]
"""
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import realapp  # noqa: E402
from hostile import peak_mb  # noqa: E402
from photo_page_real import Screen, centre  # noqa: E402

HEAD = '<?xml version="1.0" encoding="utf-8"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>'
TAIL = "\n\t</recordText>"


def record(tabs):
    return HEAD + "".join('\n\t\t<sub1 name="%d">第%d課\n</sub1>' % (n, n) for n in range(1, tabs + 1)) + TAIL


def main():
    app, buttons, work, tabs = sys.argv[1:5]
    tabs = int(tabs)
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    os.makedirs(work, exist_ok=True)
    pages = json.load(open(buttons, encoding="utf-8"))["pages"]
    here = realapp.app_copy(app, work)
    screen = Screen()
    r = realapp.Run(here, work, "tabs-%d" % tabs)
    with open(os.path.join(r.home, "Documents", "demo_5.xml"), "w", encoding="utf-8") as f:
        f.write(record(tabs))
    try:
        r.wait(lambda lines: "啟動Page功能" in lines, "home page")
        time.sleep(0.5)
        r.fit_window()
        open_wb = centre(pages["HomePage.movie"]["open_wb"])
        close_wb = centre(pages["WhiteBoard.movie"]["close_wb"])
        grid = [r.screen_at(40 + 80 * i, 30 + 60 * j) for i in range(10) for j in range(10)]
        home = screen.pixels(grid)
        board = None
        firsts = []
        for n in range(rounds + 1):
            r.move(*open_wb)
            time.sleep(0.5)
            start = time.monotonic()
            screen.click()
            if board is None:
                # The first round learns what the whiteboard looks like once it shows.
                r.wait(lambda lines: "xmlName:demo_5" in lines, "whiteboard", 120)
                time.sleep(3)
                board = screen.pixels(grid)
                if board == home:
                    r.fail("the whiteboard did not show")
            else:
                first = None
                while time.monotonic() - start < 60 and first is None:
                    if sum(a == b for a, b in zip(screen.pixels(grid), board)) >= 0.95 * len(grid):
                        first = time.monotonic()
                if first is None:
                    r.fail("the whiteboard did not show")
                firsts.append((first - start) * 1000)
            time.sleep(0.5)
            r.change(*close_wb, "HomePage", 120)
        lines = r.lines()
        if not any(l.startswith("$ARY:1,第1課,2,") for l in lines) or any("unusable" in l for l in lines):
            r.fail("the tabs were not read back")
        print("%d tabs: press to the whiteboard's first frame: median %.0f ms, %.0f-%.0f ms over %d presses; "
              "peak memory %.0f MB" % (tabs, statistics.median(firsts), min(firsts), max(firsts), len(firsts),
                                       peak_mb(r.proc.pid)))
    finally:
        r.stop()


if __name__ == "__main__":
    main()
