#!/usr/bin/env python3
"""Oversized and hostile input through the real executable under the X display that xvfb-run gives: each is
refused or bounded with its trace line, and the book stays usable.

- a shell movie whose frame rate is 1e-300: refused at once with its reason, exit status 1;
- a teaching record a byte larger than the largest a save writes (some 100 MiB): set aside whole, the
  whiteboard opens empty at once and a save never touches it; a megabyte of notes opens in under a second
  (the time is printed), and a record of 16 MiB opens too; a record of 7 MiB whose first note holds raw line
  feeds, which a save writes as 18 MB, opens again with both tabs;
- the temporary file of a save that was killed: gone after the next opening;
- a home page with eight 8192x8192 pictures and four 30-minute FLAC sounds playing: every picture is left out
  with its trace line, the sounds play, the peak memory stays under 300 MB and the page answers a press at
  once.

usage: hostile.py TEXTBOOK WORK_DIR [SHOT_DIR]
With TEXTBOOK_NO_TIMING set (the sanitizer build) the times are printed, not checked.
"""
import json
import os
import shutil
import subprocess
import sys
import time
import zipfile

from realapp import Run, app_copy, fail, grey_png, peak_mb, repack

TIMED = not os.environ.get("TEXTBOOK_NO_TIMING")
RECORD_LIMIT = 16 << 20
FILE_LIMIT = 91 + 99999 * 40 + 6 * RECORD_LIMIT  # the largest record the whiteboard opens
HEAD = '<?xml version="1.0" encoding="utf-8"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>'
TAIL = "\n\t</recordText>"


def frame_rate(here, work):
    main = os.path.join(here, "Main.movie")
    real = os.path.realpath(main)
    os.unlink(main)
    repack(real, main, lambda d: d.update(frameRate=1e-300))
    r = Run(here, work, "frame-rate")
    try:
        rc = r.proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        r.stop()
        fail("a shell movie at 1e-300 frames a second did not end the process", r.log)
    os.unlink(main)
    os.symlink(real, main)
    if rc != 1:
        fail("exit status %d" % rc, r.log)
    want = "Error: the shell movie cannot be loaded: frameRate must be from 1 to 120 (got 1e-300)"
    if want not in r.lines():
        fail("no line '%s'" % want, r.log)
    print("frame rate 1e-300: refused, exit status 1")


def notes_record(limit):
    """The largest record of lines of notes in one tab that is no larger than `limit` bytes."""
    line = "第三單元：分數的加減 3/4 + 1/8 = 7/8%aa%"
    frame = len((HEAD + '\n\t\t<sub1 name="1">' + "\n</sub1>" + TAIL).encode())
    note = line * ((limit - frame) // len(line.encode()))
    return HEAD + '\n\t\t<sub1 name="1">' + note + "\n</sub1>" + TAIL


def record(here, work, shots):
    # A home of its own each time: what an earlier run set aside would take the side file's name.
    shutil.rmtree(os.path.join(work, "record"), ignore_errors=True)
    r = Run(here, work, "record")
    record = os.path.join(r.home, "Documents", "demo_5.xml")
    head = HEAD + '\n\t\t<sub1 name="1">'
    tail = "\n</sub1>" + TAIL
    huge = head + "x" * (FILE_LIMIT + 1 - len((head + tail).encode())) + tail
    with open(record, "w") as f:
        f.write(huge)
    temp = os.path.join(r.home, "Documents", ".demo_5.xml.tmp-Ab12Cd")
    with open(temp, "w") as f:
        f.write(HEAD + '\n\t\t<sub1 name="1">half a sav')
    old = time.time() - 600
    os.utime(temp, (old, old))
    try:
        r.wait(lambda lines: "啟動Page功能" in lines, "home page")
        time.sleep(0.5)
        took = r.change(230, 435, "WhiteBoard")
        lines = r.lines()
        want = ("teaching record unusable: it holds %d bytes, more than the %d the whiteboard opens"
                % (len(huge.encode()), FILE_LIMIT))
        if want not in lines:
            fail("no line '%s'" % want, r.log)
        if os.path.exists(temp):
            fail("the temporary file of the killed save is still there", r.log)
        if TIMED and took > 1.0:
            fail("the whiteboard took %.2f s to open beside a record over the limit" % took)
        print("record of %d bytes: set aside, the whiteboard opened in %.2f s" % (len(huge.encode()), took))
        time.sleep(0.5)
        if shots:
            subprocess.run(["import", "-window", "root", os.path.join(shots, "record-set-aside.png")],
                           stderr=subprocess.DEVNULL)
        r.change(695, 570, "HomePage")
        with open(record + ".bad") as f:
            if f.read() != huge:
                fail("the record over the limit was not kept aside whole")

        # A note of one unbroken 64 KiB word, a megabyte of lines of notes, then a record just within the
        # limit: one tab each.
        word = head + "x" * (64 << 10) + tail
        for text, size, shot, seconds in ((word, 64 << 10, "record-word.png", 15),
                                          (notes_record(1 << 20), 1 << 20, "record-1mib.png", 15),
                                          (notes_record(RECORD_LIMIT), RECORD_LIMIT, "record-at-limit.png", 60)):
            with open(record, "w") as f:
                f.write(text)
            time.sleep(0.3)
            took = r.change(230, 435, "WhiteBoard", seconds)
            if any(l.startswith("teaching record unusable") for l in r.lines()[-5:]):
                fail("a record of %d bytes was not opened" % len(text.encode()), r.log)
            if TIMED and size < RECORD_LIMIT and took > 1.0:
                fail("the whiteboard took %.2f s to open a record of %d bytes" % (took, len(text.encode())))
            print("record of %d bytes%s: the whiteboard opened in %.2f s, peak memory %.0f MB"
                  % (len(text.encode()), " (one word)" if text is word else "", took, peak_mb(r.proc.pid)))
            time.sleep(0.5)
            if shots:
                subprocess.run(["import", "-window", "root", os.path.join(shots, shot)], stderr=subprocess.DEVNULL)
            r.change(695, 570, "HomePage", seconds)

        # Raw line feeds, as another program writes them: a save writes each as four bytes.
        grown = head + "a\n" * (7 << 19) + '</sub1>\n\t\t<sub1 name="2">second tab' + tail
        with open(record, "w") as f:
            f.write(grown)
        saves = []
        for _ in range(2):
            r.change(230, 435, "WhiteBoard", 15)
            if any("unusable" in l for l in r.lines()[-5:]):
                fail("the record a save grew was not opened", r.log)
            time.sleep(0.5)
            r.change(695, 570, "HomePage", 15)
            with open(record) as f:
                saves.append(f.read())
        if saves[0] != saves[1] or '<sub1 name="2">second tab' not in saves[0] or len(saves[0]) <= RECORD_LIMIT:
            fail("the record of %d bytes did not come back with both tabs (%d bytes saved)"
                 % (len(grown), len(saves[0])), r.log)
        print("record of %d bytes with raw line feeds: saved as %d bytes and opened again with both tabs"
              % (len(grown), len(saves[0].encode())))
    finally:
        r.stop()


def big_media(here, work, shots):
    home = os.path.join(here, "HomePage.movie")
    real = os.path.realpath(home)
    flac = os.path.join(work, "long.flac")
    if not os.path.exists(flac):
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono",
                        "-t", "1800", "-c:a", "flac", flac], check=True)
    with open(flac, "rb") as f:
        sound = f.read()
    picture = grey_png(8192)
    with zipfile.ZipFile(real) as z:
        entries = {i.filename: z.read(i) for i in z.infolist()}
    doc = json.loads(entries["movie.json"])
    placements = []
    for i in range(8):
        entries["images/huge%d.png" % i] = picture
        doc["library"]["huge%d" % i] = {"kind": "bitmap", "asset": "images/huge%d.png" % i}
        placements.append({"symbol": "huge%d" % i, "x": i, "scaleX": 0.001, "scaleY": 0.001})
    for i in range(4):
        entries["sounds/long%d.flac" % i] = sound
        doc["library"]["long%d" % i] = {"kind": "sound", "asset": "sounds/long%d.flac" % i}
        doc["library"]["player%d" % i] = {"kind": "clip", "timeline": {"sound": {"symbol": "long%d" % i}}}
        placements.append({"symbol": "player%d" % i})
    doc["timeline"]["placements"] = placements + doc["timeline"]["placements"]
    entries["movie.json"] = json.dumps(doc).encode()
    os.unlink(home)
    with zipfile.ZipFile(home, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries.items():
            z.writestr(name, data)
    size_kb = os.path.getsize(home) / 1024.0
    r = Run(here, work, "big-media")
    try:
        r.wait(lambda lines: "啟動Page功能" in lines, "home page")
        left_out = lambda lines: [l for l in lines if l.startswith("picture 'images/huge") and ") not shown: " in l]
        r.wait(lambda lines: len(left_out(lines)) == 8, "eight pictures left out")
        want = ("picture 'images/huge0.png' (8192x8192) not shown: the movie's pictures would take 256 MiB, "
                "more than the 128 MiB one movie may")
        if want not in r.lines():
            fail("no line '%s'" % want, r.log)
        time.sleep(3)  # the sounds play on
        if shots:
            subprocess.run(["import", "-window", "root", os.path.join(shots, "big-media-home.png")],
                           stderr=subprocess.DEVNULL)
        took = r.change(230, 435, "WhiteBoard")
        peak = peak_mb(r.proc.pid)
        errors = [l for l in r.lines() if l.startswith("Error: ") or " not played: " in l]
        if errors:
            fail("errors traced: " + "; ".join(errors[:3]), r.log)
        if TIMED and took > 1.0:
            fail("the home page took %.2f s to answer a press" % took)
        if TIMED and peak > 300:
            fail("peak memory %.0f MB" % peak)
        print("home page with eight 8192x8192 pictures and four 30-minute sounds (%.0f KB): pictures left out, "
              "a press answered in %.2f s, peak memory %.0f MB" % (size_kb, took, peak))
    finally:
        r.stop()
        os.unlink(home)
        os.symlink(real, home)


def main():
    app, work = sys.argv[1:3]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    if not shutil.which("xdotool"):
        print("skipped: xdotool missing")
        sys.exit(77)
    if not os.environ.get("DISPLAY"):
        print("skipped: no display")
        sys.exit(77)
    os.makedirs(work, exist_ok=True)
    if shots:
        os.makedirs(shots, exist_ok=True)
    here = app_copy(app, work)
    frame_rate(here, work)
    record(here, work, shots)
    big_media(here, work, shots)
    print("hostile input refused or bounded")


if __name__ == "__main__":
    main()
