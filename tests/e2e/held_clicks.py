#!/usr/bin/env python3
"""Clicks held as a person holds them, through the real executable on a screen of another size than the window's
own and without a window manager. A navigation button opens its page on the press, and the release comes about
150 ms later, over the new page: on a copy of the demo book whose buttons lie over children of the page they open
that act on a release, nothing of the new page acts on it.

- the section's content button over the answer-and-draw board's palette swatch: the first stroke is red, the
  board's starting colour;
- the section's content button over the drawing board's shape button: the board starts with the pointer tool, so a
  drag on the sheet draws nothing; its stepping button over the next board's palette swatch: the first stroke there
  is red too;
- the home page's whiteboard button over the whiteboard's lower scroll arrow: a long note opens at its first line;
- and two gestures that follow the pointer while pressed, let go outside the window (away from the page): the
  volume knob of the video page stops following the pointer, the clock hand of drawing over a photo stops turning.

usage: held_clicks.py TEXTBOOK BUTTONS_JSON WORK_DIR
"""
import copy
import os
import sys
import time

import realapp
from realapp import Shot, app_copy, change_movie, checks_setup, run_checks

# Stage positions on the demo book's pages.
ANSWER_SWATCH = (28, 390)  # cBox_7 (green) of the answer-and-draw palette
ANSWER_BRUSH = (62, 118)
BOARD_SHAPE, BOARD_SWATCH, BOARD_BRUSH = (41, 311), (694, 120), (41, 103)  # the swatch: cBox_7 (green)
BOARD_SHEET = (80, 78, 560, 412)
WB_UP, WB_DOWN, WB_NOTE = (747, 88), (747, 510), (40, 90, 660, 400)
VOLUME_BUTTON, VOLUME_KNOB, VOLUME_POPUP = (460, 391), (460, 273), (436, 255, 48, 100)
MINUTE_HAND, CLOCK = (697, 392), (637, 356, 120, 120)
OUTSIDE = (900, 300)  # right of the stage: outside a window smaller than the screen


def move_button(here, pages, relative, name, centre):
    """Moves the navigation button `name` of the page movie `relative` on top of the page, its centre at a stage
    position, in the app folder `here` and in the button table `pages`."""
    x, y, w, h = pages[relative][name]
    nx, ny = centre[0] - w / 2, centre[1] - h / 2

    def change(entries, doc):
        placements = doc["timeline"]["placements"]
        p = next(p for p in placements if p.get("name") == name)
        placements.remove(p)
        p["x"], p["y"] = nx, ny
        placements.append(p)
    change_movie(here, relative, change)
    pages[relative][name] = [nx, ny, w, h]


class Teacher(realapp.Teacher):
    def shot(self, name):
        return Shot.take(os.path.join(os.path.dirname(self.log), name + ".png"))

    def stroke_colours(self, x, y):
        """The colours of the pen across a stroke drawn through stage position x, y: how many screen pixels of a
        column 12 units either side are red, and how many green (the swatch under the buttons)."""
        shot = self.shot("stroke")
        sx, top = self.screen_at(x, y - 12)
        _, bottom = self.screen_at(x, y + 12)
        counts = {"red": 0, "green": 0}
        for row in range(top, bottom):
            r, g, b = shot.pixel(sx, row)
            if r > 180 and g < 100 and b < 100:
                counts["red"] += 1
            elif g > 180 and r < 100 and b < 130:
                counts["green"] += 1
        return counts

    def draws_red(self, brush, y, what):
        """Chooses the brush, draws a stroke across the sheet at stage height y, and checks it is red."""
        self.click(*brush)
        self.drag([(250, y), (350, y), (450, y)])
        self.move(*brush)  # the pen's cursor, with its swatch, goes off the stroke
        time.sleep(0.3)
        counts = self.stroke_colours(350, y)
        if not counts["red"] or counts["green"]:
            self.fail("%s: the first stroke is not the starting red (pixels %s)" % (what, counts))
        print("%s: the first stroke is red (%d pixels)" % (what, counts["red"]))


def answer_palette(t):
    t.open_content(3, 1, 1)
    t.shot("opened")
    t.draws_red(ANSWER_BRUSH, 300, "answer-and-draw opened over its palette swatch")


def board_shape_and_palette(t):
    t.open_content(2, 3, 1)
    t.move(600, 560)
    time.sleep(0.3)
    before = t.region(t.shot("opened"), BOARD_SHEET)
    t.drag([(300, 200), (360, 260), (420, 300)])
    t.move(600, 560)
    time.sleep(0.3)
    if t.region(t.shot("dragged"), BOARD_SHEET) != before:
        t.fail("the drawing board opened over its shape button took the release: a drag drew on the sheet")
    print("drawing board opened over its shape button: the pointer tool, a drag draws nothing")
    t.press_button("btn_down", "page/5-2-3-11.movie", "content11")
    t.shot("stepped")
    t.draws_red(BOARD_BRUSH, 300, "drawing board stepped to over its palette swatch")


def whiteboard_arrow(t):
    t.press_button("open_wb", "WhiteBoard.movie", "WhiteBoard")
    t.move(*WB_UP)
    time.sleep(0.3)
    opened = t.region(t.shot("opened"), WB_NOTE)
    t.click(*WB_UP)
    time.sleep(0.3)
    if t.region(t.shot("up"), WB_NOTE) != opened:
        t.fail("the whiteboard opened over its lower arrow took the release: the note was not at its first line")
    print("whiteboard opened over its lower scroll arrow: the note shows its first line")


def stops_at_let_go(t, path, rect, then, what):
    """A gesture dragged along `path` and let go at its end, outside the window: when the pointer then goes to
    `then`, nothing in `rect` follows it."""
    t.drag(path)
    let_go = t.region(t.shot("let-go"), rect)
    t.move(*then)
    time.sleep(0.5)
    if t.region(t.shot("after"), rect) != let_go:
        t.fail("%s let go outside the window still follows the pointer" % what)
    print("%s let go outside the window: it stays where it was let go" % what)


def volume_knob(t):
    t.open_content(1, 1, 1)
    t.click(*VOLUME_BUTTON)
    knob_x, knob_y = VOLUME_KNOB
    stops_at_let_go(t, [VOLUME_KNOB, (knob_x, knob_y + 30), OUTSIDE], VOLUME_POPUP, (knob_x, knob_y + 60),
                    "the volume knob")


def clock_hand(t):
    t.open_content(2, 2, 1)
    stops_at_let_go(t, [MINUTE_HAND, (760, 416), OUTSIDE], CLOCK, (697, 520), "the clock hand")


def main():
    app, manifest, work = checks_setup(sys.argv)
    book = app_copy(app, os.path.join(work, "book"))
    pages = copy.deepcopy(manifest["pages"])
    move_button(book, pages, "dir/section31.movie", "content1", ANSWER_SWATCH)
    move_button(book, pages, "dir/section23.movie", "content1", BOARD_SHAPE)
    move_button(book, pages, "page/5-2-3-1.movie", "btn_down", BOARD_SWATCH)
    move_button(book, pages, "HomePage.movie", "open_wb", WB_DOWN)
    note = "".join("line %d%%aa%%" % i for i in range(1, 41))
    record = '<?xml version="1.0" encoding="utf-8"?>\n<recordText><sub1 name="1">%s</sub1></recordText>' % note

    windowed = ["--windowed=640x480"]
    checks = [
        ("answer-palette", answer_palette),
        ("board-shape-palette", board_shape_and_palette),
        ("whiteboard-arrow", whiteboard_arrow, (), {"demo_5.xml": record}),
        ("volume-knob", volume_knob, windowed),
        ("clock-hand", clock_hand, windowed),
    ]
    failed = run_checks(checks, lambda name, args=(), documents=None: Teacher(book, work, name, pages, args,
                                                                                documents))
    if failed:
        print("FAILED:", ", ".join(failed))
        sys.exit(1)
    print("nothing of a new page took the release of the press that opened it; every gesture ended at its release")


if __name__ == "__main__":
    main()
