#!/usr/bin/env python3
"""Walks the whole demo book in the real executable by presses at button positions: every unit, section
and content page, the stepping buttons of the content pages and the sub-pages they open, the back buttons,
the whiteboard, and the exit. Runs under the X display that xvfb-run
gives, of any size and without a window manager: the window must cover the whole screen, and the 800x600
stage is stretched to it across and down. Checks the trace lines on standard error: every page change
completes, every stepping button opens its neighbouring sub-page, nothing fails, and the process ends cleanly
after the exit button; and every activity kind of the book's content pages is reached by the walk.

usage: walk.py TEXTBOOK BUTTONS_JSON WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import time

from realapp import STAGE, hold_click

STEPS = ("btn_down", "btn_up")


def neighbour(item, button):
    """The content name that a stepping button opens from the page's own content name ("content" + T + an
    optional one-digit S)."""
    t, s = item[7:8], item[8:9]
    if not s:
        return "content" + t + "1"
    n = int(s)
    if button == "btn_down":
        return "content%s%d" % (t, n + 1)
    return "content" + t if n == 1 else "content%s%d" % (t, n - 1)


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout
    w, h = out.split()
    return int(w), int(h)


def window_geometry(pid):
    """The position and size of the process's window on the screen, or None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                           text=True).stdout.split()
    for win in found:
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", win], capture_output=True,
                             text=True).stdout
        g = dict(l.split("=", 1) for l in out.splitlines() if "=" in l)
        if "WIDTH" in g:
            return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
    return None


class Walk:
    def __init__(self, app, manifest, work):
        self.pages = manifest["pages"]
        self.items = manifest.get("items", {})
        self.stepped = set()  # content pages whose stepping buttons the walk has pressed
        self.work = work
        os.makedirs(work, exist_ok=True)
        self.log_path = os.path.join(work, "stderr.txt")
        self.log = open(self.log_path, "w")
        # The whiteboard writes its record into the documents folder: keep it inside the work folder.
        home = os.path.join(work, "home")
        os.makedirs(home, exist_ok=True)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        self.proc = subprocess.Popen([app], stderr=self.log, stdout=subprocess.DEVNULL, env=env)
        self.current = None
        self.visited = []
        self.screen = screen_size()
        self.scale = (self.screen[0] / STAGE[0], self.screen[1] / STAGE[1])

    def lines(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def fail(self, why):
        print("FAIL:", why)
        print("--- trace")
        print("\n".join(self.lines()[-40:]))
        self.proc.kill()
        sys.exit(1)

    def wait_change(self, name, before):
        """Waits until the change to `name` started after line `before` has completed ("kind:")."""
        for _ in range(150):
            lines = self.lines()[before:]
            if "翻頁至" + name in lines:
                start = lines.index("翻頁至" + name)
                if any(l.startswith("kind:") for l in lines[start:]):
                    return
            if self.proc.poll() is not None:
                self.fail("the process ended (status %s) while changing to %s" % (self.proc.returncode, name))
            time.sleep(0.1)
        self.fail("the page change to %s did not complete" % name)

    def press(self, button, expect, page):
        rect = self.pages[self.current].get(button)
        if rect is None:
            self.fail("%s has no button %s" % (self.current, button))
        x, y, w, h = rect
        before = len(self.lines())
        hold_click(int((x + w / 2) * self.scale[0]), int((y + h / 2) * self.scale[1]))
        if expect is not None:
            self.wait_change(expect, before)
            self.current = page
            self.visited.append(page)
            time.sleep(0.4)  # let the page draw before the next press or screenshot

    def step_through(self, u, s):
        """Presses each stepping button of the content page shown: it must open its neighbour, which is looked
        at, stepped through in turn the first time it is reached, and left by the stepping button that leads
        back."""
        page = self.current
        self.stepped.add(page)
        for button in STEPS:
            if button not in self.pages[page]:
                continue
            item = self.items.get(page)
            if not item:
                self.fail("%s has %s but no content name to step from" % (page, button))
            name = neighbour(item, button)
            target = "page/5-%s-%s-%s.movie" % (u, s, name[7:])
            if target not in self.pages:
                self.fail("%s of %s opens %s, which the book lacks" % (button, page, name))
            if self.items.get(target) != name:
                self.fail("%s, opened as %s, reads %s" % (target, name, self.items.get(target)))
            self.press(button, name, target)
            self.shot("content-%s-%s-%s" % (u, s, name[7:]))
            if target not in self.stepped:
                self.step_through(u, s)
            back = [b for b in STEPS if b in self.pages[target] and neighbour(name, b) == item]
            if not back:
                self.fail("no stepping button of %s leads back to %s" % (target, item))
            self.press(back[0], item, "page/5-%s-%s-%s.movie" % (u, s, item[7:]))

    def shot(self, name):
        subprocess.run(["import", "-window", "root", os.path.join(self.work, name + ".png")],
                       stderr=subprocess.DEVNULL)


def main():
    app, manifest_path, work = sys.argv[1:4]
    if not shutil.which("xdotool"):
        print("xdotool missing")
        sys.exit(77)
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    w = Walk(app, manifest, work)
    w.current = "HomePage.movie"
    w.wait_change("HomePage", 0)
    time.sleep(0.4)
    window = window_geometry(w.proc.pid)
    if window != (0, 0) + w.screen:
        w.fail("the window is at %s, not over the whole %dx%d screen" % (window, w.screen[0], w.screen[1]))
    w.shot("HomePage")
    units = sorted(n for n in w.pages["HomePage.movie"] if n.startswith("dir"))
    for unit in units:
        u = unit[3:]
        w.press(unit, unit, "dir/%s.movie" % unit)
        w.shot(unit)
        for section in sorted(n for n in w.pages[w.current] if n.startswith("section")):
            s = section[7:]
            w.press(section, section, "dir/section%s%s.movie" % (u, s))
            w.shot("section%s%s" % (u, s))
            for content in sorted(n for n in w.pages[w.current] if n.startswith("content")):
                page = "page/5-%s-%s-%s.movie" % (u, s, content[7:])
                w.press(content, content, page)
                w.shot("content-%s-%s-%s" % (u, s, content[7:]))
                if page not in w.stepped:
                    w.step_through(u, s)
                w.press("backPrev", "backPrev", "dir/section%s%s.movie" % (u, s))
            w.press("backDir", "backDir", "dir/%s.movie" % unit)
        w.press("backPrev", "backPrev", "HomePage.movie")
    if "WhiteBoard.movie" in w.pages:
        w.press("open_wb", "WhiteBoard", "WhiteBoard.movie")
        w.shot("WhiteBoard")
        close = next(iter(w.pages["WhiteBoard.movie"]))
        w.press(close, "HomePage", "HomePage.movie")
    peak = None
    try:
        with open("/proc/%d/status" % w.proc.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    peak = int(line.split()[1]) / 1024.0
    except OSError:
        pass
    w.press("exitBtn", None, None)
    try:
        rc = w.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        w.fail("the exit button did not end the process")
    if rc != 0:
        w.fail("exit status %d" % rc)
    lines = w.lines()
    if "exitBtn" not in lines:
        w.fail("no exitBtn press traced")
    errors = [l for l in lines if l.startswith("Error: ")]
    if errors:
        w.fail("errors traced: " + "; ".join(errors[:5]))
    kinds = manifest.get("kinds", {})
    reached = sorted({kinds[p] for p in w.visited if p in kinds and kinds[p]})
    missing = sorted(set(k for k in kinds.values() if k) - set(reached))
    if missing:
        w.fail("activity kinds on no page the walk reached: " + ", ".join(missing))
    print("activity kinds reached (%d): %s" % (len(reached), " ".join(reached)))
    print("walk passed: %d page changes, %d content pages, %d of them stepped through" %
          (len(w.visited), len({p for p in w.visited if p.startswith("page/")}),
           sum(1 for p in w.stepped if any(b in w.pages[p] for b in STEPS))))
    if peak is not None:
        print("peak memory of the executable: %.1f MB" % peak)


if __name__ == "__main__":
    main()
