#!/usr/bin/env python3
"""The real executable opening the whiteboard on a teaching record of one long note, and typing into it: from
the press on the home page's button to the board shown (its page change traced), the peak memory by then, and
keystrokes (a character, then a backspace) each from the key sent to the note area's trace line of the edit,
their median. A keystroke into a note of one line is timed first: it is what sending a key costs.

usage: xvfb-run -a -s "-screen 0 1152x720x24" bench/real_whiteboard.py TEXTBOOK WORK_DIR [SHOT_DIR] [NOTE...]
The notes are named below (all of them when none is named).
"""
import os
import random
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import realapp  # noqa: E402

HEAD = '<?xml version="1.0" encoding="utf-8"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>'
TAIL = "\n\t</recordText>"
NOTE_AT = (300, 150)  # in the note area's first lines
KEYS = 6


def lines_of_notes(size):
    line = "第三單元：分數的加減 3/4 + 1/8 = 7/8，下週複習。\n"
    return line * (size // len(line.encode()))


def short_lines(n):
    digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    out = []
    for i in range(n):
        out.append("".join(digits[(i // 62 ** k) % 62] for k in range(4)))
    return "\n".join(out) + "\n"


def right_to_left(size, hebrew):
    rng = random.Random(54321)
    words = (["שלום", "עולם", "המורה", "כתב", "הערה", "ארוכה", "על", "שברים", "3/4", "מחר"] if hebrew else
             ["مرحبا", "بالعالم", "المعلم", "كتب", "ملاحظة", "طويلة", "عن", "الكسور", "3/4", "غدا"])
    parts, n = [], 0
    while n < size:
        part = rng.choice(words) + " "
        parts.append(part)
        n += len(part.encode())
    return "".join(parts).strip()


def unlike(size, chinese):
    rng = random.Random(12345)
    han = "天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏閏餘"
    marks = ["，", "。", "、", "：", "（", "）", "3/4", " "]
    words = ["the", "teacher", "wrote", "a", "long", "note", "about", "what", "comes", "next", "sums,", "parts.",
             "of", "fractions"]
    parts, n = [], 0
    while n < size:
        if not chinese:
            part = rng.choice(words) + " "
        elif rng.randrange(9) == 0:
            part = rng.choice(marks)
        else:
            part = rng.choice(han)
        parts.append(part)
        n += len(part.encode())
    return "".join(parts).strip()


NOTES = {
    "one-line": lambda: "第三單元：分數的加減",
    "notes-1MiB": lambda: lines_of_notes(1 << 20),
    "notes-16MB": lambda: lines_of_notes(16_000_000),
    "line-feeds-16M": lambda: "a" + "\n" * 16_000_000 + "a",
    "short-lines-3M": lambda: short_lines(3_000_000),
    "letters-64KiB": lambda: "a" * (64 << 10),
    "digits-64KiB": lambda: "7" * (64 << 10),
    "less-than-64KiB": lambda: "<" * (64 << 10),
    "spaces-64KiB": lambda: "a" + " " * (64 << 10) + "a",
    "less-than-4MiB": lambda: "<" * (4 << 20),
    "spaces-4MiB": lambda: "a" + " " * (4 << 20) + "a",
    "less-than-5MiB": lambda: "<" * (5 << 20),
    "spaces-5MiB": lambda: "a" + " " * (5 << 20) + "a",
    "chinese-paragraph-16MB": lambda: unlike(16_000_000, True),
    "english-paragraph-16MB": lambda: unlike(16_000_000, False),
    "hebrew-paragraph-1MiB": lambda: right_to_left(1 << 20, True),
    "arabic-paragraph-8MB": lambda: right_to_left(8_000_000, False),
}


def record_of(note):
    escaped = (note.replace("\n", "%aa%").replace("<", "%bb%").replace(">", "%cc%").replace("&", "&amp;"))
    return HEAD + '\n\t\t<sub1 name="1">' + escaped + "\n</sub1>" + TAIL


def keystroke(r, args):
    """Sends one key and waits, reading the trace every millisecond, for the edit's line: the seconds it took."""
    count = sum(1 for l in r.lines() if l.startswith("num:"))
    start = time.monotonic()
    subprocess.run(["xdotool"] + args, check=True)
    end = start + 30
    while time.monotonic() < end:
        if sum(1 for l in r.lines() if l.startswith("num:")) > count:
            return time.monotonic() - start
        time.sleep(0.001)
    r.fail("no trace line of the edit")
    return 0.0


def measure(here, work, shots, name):
    note = NOTES[name]()
    r = realapp.Run(here, work, name, documents={"demo_5.xml": record_of(note)})
    try:
        r.wait(lambda lines: "啟動Page功能" in lines, "home page")
        time.sleep(0.5)
        took = r.change(230, 435, "WhiteBoard", 120)
        if any(l.startswith("teaching record unusable") for l in r.lines()):
            r.fail("the record of %s was set aside" % name)
        peak = realapp.peak_mb(r.proc.pid)
        if shots:
            subprocess.run(["import", "-window", "root", os.path.join(shots, name + "-open.png")],
                           stderr=subprocess.DEVNULL)
        r.click(*NOTE_AT)
        time.sleep(0.5)
        times = []
        for k in range(KEYS):
            times.append(keystroke(r, ["type", "字"] if k % 2 == 0 else ["key", "BackSpace"]))
            time.sleep(0.3)
        if shots:
            subprocess.run(["import", "-window", "root", os.path.join(shots, name + "-typed.png")],
                           stderr=subprocess.DEVNULL)
        print("%-24s %9d bytes: opened in %6.2f s, peak memory %4.0f MB, keystroke %5.1f ms (%.1f-%.1f)"
              % (name, len(note.encode()), took, peak, statistics.median(times) * 1000, min(times) * 1000,
                 max(times) * 1000), flush=True)
    finally:
        r.stop()


def main():
    app, work = sys.argv[1:3]
    shots = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] not in NOTES else None
    names = [a for a in sys.argv[3:] if a in NOTES] or list(NOTES)
    os.makedirs(work, exist_ok=True)
    if shots:
        os.makedirs(shots, exist_ok=True)
    here = realapp.app_copy(app, work)
    for name in names:
        measure(here, work, shots, name)


if __name__ == "__main__":
    main()
