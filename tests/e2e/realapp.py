"""The real executable under the X display that xvfb-run gives, for the end-to-end checks: a folder of its own
for the program, copies of its movies changed for a check, and a run driven by the pointer at stage positions
(the 800x600 stage is stretched over the whole screen), with its trace lines and screenshots at hand."""
import json
import os
import shutil
import struct
import subprocess
import time
import zipfile
import zlib

STAGE = (800.0, 600.0)
HOLD = 0.15  # seconds a person holds the button down in a click


def hold_click(sx, sy):
    """A click at a screen pixel as a person makes it: the button held down about 150 ms, so that its release
    comes after whatever its press started (a page change takes a few milliseconds)."""
    subprocess.run(["xdotool", "mousemove", str(sx), str(sy), "mousedown", "1", "sleep", str(HOLD), "mouseup", "1"],
                   check=True)


def fail(why, log=None):
    print("FAIL:", why)
    if log:
        print("--- trace")
        with open(log, encoding="utf-8", errors="replace") as f:
            print("\n".join(f.read().splitlines()[-30:]))
    raise SystemExit(1)


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout
    w, h = out.split()
    return int(w), int(h)


def window_rect(window):
    """Where an X window stands on the screen and its size: x, y, width, height. (xdotool's own geometry
    counts a window manager's frame twice.)"""
    import ctypes

    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
        [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x11.XOpenDisplay(None)
    if not d:
        raise RuntimeError("no X display")
    try:
        wid = int(window)
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(d, wid, x11.XDefaultRootWindow(d), 0, 0, ctypes.byref(x), ctypes.byref(y),
                                  ctypes.byref(child))
        root, gx, gy = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        x11.XGetGeometry(d, wid, ctypes.byref(root), ctypes.byref(gx), ctypes.byref(gy), ctypes.byref(w),
                         ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
        return x.value, y.value, w.value, h.value
    finally:
        x11.XCloseDisplay(d)


def app_copy(app, work):
    """A folder of its own for the executable (it reads its movies beside itself): the program copied, the
    book's files linked."""
    here = os.path.join(work, "app")
    shutil.rmtree(here, ignore_errors=True)
    os.makedirs(here)
    src = os.path.dirname(os.path.realpath(app))
    for name in os.listdir(src):
        if name in ("CMakeFiles", "textbook"):
            continue
        os.symlink(os.path.join(src, name), os.path.join(here, name))
    shutil.copy2(app, os.path.join(here, "textbook"))
    return here


def read_movie(path):
    """The entries of a movie file, and its movie.json read."""
    with zipfile.ZipFile(path) as z:
        entries = {i.filename: z.read(i) for i in z.infolist()}
    return entries, json.loads(entries["movie.json"])


def write_movie(path, entries, doc):
    entries = dict(entries, **{"movie.json": json.dumps(doc).encode()})
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries.items():
            z.writestr(name, data)


def repack(movie, out, change):
    """A copy of a movie file with its movie.json changed by `change`."""
    entries, doc = read_movie(movie)
    change(doc)
    write_movie(out, entries, doc)


def own_folder(here, folder):
    """Makes a linked folder of the app folder its own, holding links to each of its files, so that single
    files in it can be replaced."""
    path = os.path.join(here, folder)
    if not os.path.islink(path):
        return
    real = os.path.realpath(path)
    os.unlink(path)
    os.makedirs(path)
    for name in os.listdir(real):
        os.symlink(os.path.join(real, name), os.path.join(path, name))


def change_movie(here, relative, change):
    """Replaces one of the book's movies in the app folder with a changed copy: `change(entries, doc)` may
    change its files and its movie.json."""
    if os.path.dirname(relative):
        own_folder(here, os.path.dirname(relative))
    path = os.path.join(here, relative)
    entries, doc = read_movie(os.path.realpath(path))
    change(entries, doc)
    os.unlink(path)
    write_movie(path, entries, doc)


def grey_png(side):
    """A grey PNG, compressed a row at a time."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    z = zlib.compressobj(6)
    row = b"\0" + b"\x80" * (side * 3)
    idat = b"".join(z.compress(row) for _ in range(side)) + z.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", idat) + chunk(b"IEND", b""))


def peak_mb(pid):
    """The process's peak resident memory so far, in MB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


class Shot:
    """A screenshot of the whole screen, as RGB rows."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def take(save_as=None):
        w, h = screen_size()
        out = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True,
                             check=True).stdout
        if save_as:
            subprocess.run(["import", "-window", "root", save_as], stderr=subprocess.DEVNULL)
        return Shot(w, h, out)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def region(self, x, y, w, h):
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(self.width, int(x + w)), min(self.height, int(y + h))
        return b"".join(self.rgb[(r * self.width + x0) * 3:(r * self.width + x1) * 3] for r in range(y0, y1))


class Run:
    """One run of the executable, with its trace lines in a file of the work folder."""

    def __init__(self, here, work, name, args=(), documents=None):
        """`documents` maps file names to the texts that the documents folder holds at the start."""
        self.home = os.path.join(work, name, "home")
        os.makedirs(os.path.join(self.home, "Documents"), exist_ok=True)
        for file, text in (documents or {}).items():
            with open(os.path.join(self.home, "Documents", file), "w", encoding="utf-8") as f:
                f.write(text)
        self.log = os.path.join(work, name, "stderr.txt")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=self.home)
        env.pop("XDG_CONFIG_HOME", None)
        env.pop("XDG_DATA_HOME", None)
        self.out = open(self.log, "w")
        self.proc = subprocess.Popen([os.path.join(here, "textbook"), *args], stderr=self.out,
                                     stdout=subprocess.DEVNULL, env=env)
        self.screen = screen_size()
        self.origin = (0, 0)
        self.size = self.screen

    def lines(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def fail(self, why):
        self.stop()
        fail(why, self.log)

    def wait(self, test, what, seconds=15):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if test(self.lines()):
                return time.monotonic()
            if self.proc.poll() is not None:
                self.fail("the process ended (status %s) while waiting for %s" % (self.proc.returncode, what))
            time.sleep(0.02)
        self.fail("no " + what)

    def window(self):
        """The id of the executable's window."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def fit_window(self):
        """Where the window stands on the screen and its size; stage positions are taken inside it."""
        x, y, w, h = window_rect(self.window())
        self.origin, self.size = (x, y), (w, h)

    def screen_at(self, x, y):
        """The screen pixel of a stage position."""
        return (int(self.origin[0] + x * self.size[0] / STAGE[0]), int(self.origin[1] + y * self.size[1] / STAGE[1]))

    def move(self, x, y):
        sx, sy = self.screen_at(x, y)
        subprocess.run(["xdotool", "mousemove", str(sx), str(sy)], check=True)

    def down(self):
        subprocess.run(["xdotool", "mousedown", "1"], check=True)

    def up(self):
        subprocess.run(["xdotool", "mouseup", "1"], check=True)

    def click(self, x, y):
        hold_click(*self.screen_at(x, y))

    def drag(self, points, release=True):
        """Presses at the first point, moves through the others in small steps, and releases at the last."""
        self.move(*points[0])
        self.down()
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            for i in range(1, 11):
                self.move(ax + (bx - ax) * i / 10, ay + (by - ay) * i / 10)
                time.sleep(0.01)
        if release:
            self.up()
        time.sleep(0.2)

    def change(self, x, y, name, seconds=15):
        """Presses a button and waits for the page change to `name` to complete; the seconds it took."""
        before = len(self.lines())
        start = time.monotonic()
        self.click(x, y)

        def done(lines):
            lines = lines[before:]
            return "翻頁至" + name in lines and any(
                l.startswith("kind:") for l in lines[lines.index("翻頁至" + name):])
        took = self.wait(done, "page change to " + name, seconds) - start
        time.sleep(0.4)  # the new page draws
        return took

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


class Teacher(Run):
    """A run on the book that the `pages` table of buttons describes, driven from its home page."""

    def __init__(self, here, work, name, pages, args=(), documents=None):
        super().__init__(here, work, name, args, documents)
        self.pages = pages
        self.page = "HomePage.movie"
        self.wait(lambda lines: "啟動Page功能" in lines, "home page")
        time.sleep(0.5)
        self.fit_window()

    def press_button(self, name, then, traced=None):
        """Presses a navigation button of the page and waits for the page change (traced under its own
        name unless the shell maps it to another)."""
        x, y, w, h = self.pages[self.page][name]
        self.change(x + w / 2, y + h / 2, traced or name)
        self.page = then

    def open_content(self, unit, section, content):
        self.press_button("dir%d" % unit, "dir/dir%d.movie" % unit)
        self.press_button("section%d" % section, "dir/section%d%d.movie" % (unit, section))
        self.press_button("content%d" % content, "page/5-%d-%d-%d.movie" % (unit, section, content))

    def region(self, shot, rect):
        """The pixels of a screenshot over a stage rectangle."""
        x, y, w, h = rect
        (sx, sy), (ex, ey) = self.screen_at(x, y), self.screen_at(x + w, y + h)
        return shot.region(sx, sy, ex - sx, ey - sy)


def checks_setup(argv):
    """The arguments of a check script (TEXTBOOK BUTTONS_JSON WORK_DIR): the executable, the book's table of
    buttons and the work folder, made. Exits with the skip status 77 where there is no display or no tool."""
    app, manifest_path, work = argv[1:4]
    for tool in ("xdotool", "import"):
        if not shutil.which(tool):
            print("skipped: %s missing" % tool)
            raise SystemExit(77)
    if not os.environ.get("DISPLAY"):
        print("skipped: no display")
        raise SystemExit(77)
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(work, exist_ok=True)
    return app, manifest, work


def run_checks(checks, start):
    """Runs each check, (name, check, extra) with `extra` optional, on a run of its own that
    `start(name, *extra)` starts, and stops the run after it; returns the names of the checks that failed."""
    failed = []
    for name, check, *extra in checks:
        t = None
        try:
            t = start(name, *extra)
            check(t)
        except SystemExit:
            failed.append(name)
        finally:
            if t:
                t.stop()
    return failed
