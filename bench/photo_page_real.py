#!/usr/bin/env python3
"""The real executable on the demo book's photo series page (5-1-4-1) with five photos of 1600x1600 (JPEG, 50 MB
decoded) placed over it, shown small: from a press on the section page's button to the first frame of the page
on the screen, and to the frame that shows all five photos. Timed from outside: the press is sent through the X
test extension and the screen is read a few pixels at a time until they change.

usage: xvfb-run -a -s "-screen 0 1280x800x24" bench/photo_page_real.py TEXTBOOK BUTTONS_JSON WORK_DIR [ROUNDS]
"""
import ctypes
import json
import os
import statistics
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import realapp  # noqa: E402

PAGE = "page/5-1-4-1.movie"
PHOTOS = 5
SCALE = 0.0625  # 100 stage units across
PHOTO_AT = [(140 + 110 * i, 150) for i in range(PHOTOS)]


def photo_files(work):
    """Five 1600x1600 JPEG photos: smooth colour with grain, about 1 MB each as a camera's are."""
    files = []
    for i in range(PHOTOS):
        path = os.path.join(work, "photo%d.jpg" % i)
        if not os.path.exists(path):
            subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                            "gradients=s=1600x1600:seed=%d" % (i + 1), "-vf", "noise=alls=40:allf=u,format=yuvj420p",
                            "-frames:v", "1", "-q:v", "3", path], check=True)
        with open(path, "rb") as f:
            files.append(f.read())
    return files


def with_photos(here, work):
    """The photo series page with the photos on top of it, stored in the archive as the book's pictures are."""
    realapp.own_folder(here, os.path.dirname(PAGE))
    path = os.path.join(here, PAGE)
    entries, doc = realapp.read_movie(os.path.realpath(path))
    for i, data in enumerate(photo_files(work)):
        entries["images/photo%d.jpg" % i] = data
        doc["library"]["photo%d" % i] = {"kind": "bitmap", "asset": "images/photo%d.jpg" % i}
        x, y = PHOTO_AT[i]
        doc["timeline"]["placements"].append({"symbol": "photo%d" % i, "x": x - 50, "y": y - 50,
                                              "scaleX": SCALE, "scaleY": SCALE})
    entries["movie.json"] = json.dumps(doc).encode()
    os.unlink(path)
    with zipfile.ZipFile(path, "w") as z:
        for name, data in entries.items():
            z.writestr(name, data, zipfile.ZIP_DEFLATED if name.endswith(".json") else zipfile.ZIP_STORED)


class Screen:
    """Pixels of the screen, read through Xlib, and presses sent through the X test extension."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x11.XOpenDisplay(None)
        self.root = self.x11.XDefaultRootWindow(self.d)

    def pixel(self, x, y):
        image = self.x11.XGetImage(self.d, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value

    def pixels(self, points):
        return [self.pixel(x, y) for x, y in points]

    def click(self):
        for down in (1, 0):
            self.xtst.XTestFakeButtonEvent(self.d, 1, down, 0)
        self.x11.XFlush(self.d)


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def main():
    app, buttons, work = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    os.makedirs(work, exist_ok=True)
    pages = json.load(open(buttons, encoding="utf-8"))["pages"]
    here = realapp.app_copy(app, work)
    with_photos(here, work)
    screen = Screen()
    r = realapp.Run(here, work, "photos")
    try:
        r.wait(lambda lines: "啟動Page功能" in lines, "home page")
        time.sleep(0.5)
        r.fit_window()
        r.change(*centre(pages["HomePage.movie"]["dir1"]), "dir1")
        r.change(*centre(pages["dir/dir1.movie"]["section4"]), "section4")
        button = centre(pages["dir/section14.movie"]["content1"])
        back = centre(pages[PAGE]["backPrev"])
        # Points of the page away from the photos, and the middle of each photo.
        grid = [r.screen_at(40 + 80 * i, 60 + 70 * j) for i in range(10) for j in range(8)
                if not any(abs(40 + 80 * i - x) < 60 and abs(60 + 70 * j - y) < 60 for x, y in PHOTO_AT)]
        photos = [r.screen_at(x, y) for x, y in PHOTO_AT]
        page = shown = None
        firsts, completes = [], []
        for n in range(rounds + 1):
            r.move(*button)
            time.sleep(0.5)
            start = time.monotonic()
            screen.click()
            if page is None:
                # The first round learns what the page and its photos look like once settled.
                time.sleep(3)
                page, shown = screen.pixels(grid), screen.pixels(photos)
            else:
                first = complete = None
                while time.monotonic() - start < 10 and complete is None:
                    now = time.monotonic()
                    # The page is there when nearly all of it is as settled (a few points may animate).
                    if first is None and sum(a == b for a, b in zip(screen.pixels(grid), page)) >= 0.9 * len(grid):
                        first = now
                    if first is not None and screen.pixels(photos) == shown:
                        complete = now
                if complete is None:
                    r.fail("the page or its photos did not show")
                firsts.append((first - start) * 1000)
                completes.append((complete - start) * 1000)
            time.sleep(0.5)
            r.change(*back, "backPrev")
        for what, values in (("press to the page's first frame", firsts),
                             ("press to the frame with all photos", completes)):
            print("%s: median %.0f ms, %.0f-%.0f ms over %d presses" %
                  (what, statistics.median(values), min(values), max(values), len(values)))
    finally:
        r.stop()


if __name__ == "__main__":
    main()
