#!/usr/bin/env python3
"""A teacher at a classroom board has the mouse alone: through the real executable, on a screen of another size
than the window's own and without a window manager (as a kiosk runs), nothing may leave a state that presses
cannot end.

- the print dialog of the drawing board, of drawing over a photo and of the whiteboard is closed by a press on
  its Cancel button, and the drawing or the note is kept; again with a window manager where one is installed;
- SIGTERM while a print dialog is open ends the program at once, as at any other time, and writes nothing;
- a drag released over a clip above it, beyond its bounds and outside the window ends at its release;
- a piece of an arrangement board let go outside a window smaller than the screen stays at the window's edge,
  where it is taken again;
- after the window is hidden in the middle of a sticker's drag or of a stroke and shown again, the first press
  on the back button changes the page;
- a pen cursor whose art covers its registration point, and a picture too large to be shown, leave the page
  answering its first press on the back button;
- the drawing board's brush-size knob, let go away from the knob, sets the size of the next stroke, and its
  shape chooser opens at the shape button's second press and closes at the pick of a figure, which is drawn.

usage: mouse_only.py TEXTBOOK BUTTONS_JSON WORK_DIR
"""
import os
import shutil
import subprocess
import sys
import time

import realapp
from realapp import STAGE, Shot, app_copy, change_movie, checks_setup, grey_png, hold_click, run_checks, window_rect

# Stage positions on the demo book's pages.
BOARD_BRUSH, BOARD_PRINT, BOARD_SUN = (41, 103), (41, 467), (674, 394)
BOARD_SHEET = (80, 78, 560, 412)
BOARD_SHAPE, BOARD_KNOB, BOARD_CHOOSER, BOARD_CIRCLE = (41, 311), (87.5, 538), (80, 494, 160, 46), (189, 516)
BOARD_OFF_CHOOSER = (700, 560)  # where the pen's cursor is over neither the chooser nor the sheet
PHOTO_BRUSH, PHOTO_PRINT, PHOTO_AREA = (62, 110), (62, 499), (122, 82, 468, 328)
ANSWER_BRUSH, ANSWER_SHEET = (62, 118), (200, 105, 400, 380)
WB_NOTE, WB_PRINT = (300, 250), (545, 570)
BLANK = (150, 535)  # where nothing lies on the drawing board's and the tag-zone page
KITE_BLANK = (600, 450)  # an empty part of the kite's sky


class Teacher(realapp.Teacher):
    def __init__(self, here, work, name, manifest, args=()):
        super().__init__(here, work, name, manifest["pages"], args)

    def back_at_first_press(self, what):
        """The first press on the page's back button changes the page, at once."""
        x, y, w, h = self.pages[self.page]["backPrev"]
        took = self.change(x + w / 2, y + h / 2, "backPrev", seconds=5)
        print("%s: the first press on backPrev changed the page (%.2f s)" % (what, took))

    # --- the print dialog ---
    def print_dialog(self):
        found = []
        end = time.monotonic() + 15
        while time.monotonic() < end and not found:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Print$"], capture_output=True,
                                   text=True).stdout.split()
            time.sleep(0.1)
        if not found:
            self.fail("no print dialog appeared")
        time.sleep(1.0)  # it lays itself out
        Shot.take(os.path.join(os.path.dirname(self.log), "dialog.png"))
        return found[0]

    def cancel_by_press(self, dialog, what):
        x, y, w, h = window_rect(dialog)
        # Cancel stands left of Print at the dialog's foot.
        hold_click(x + w - 145, y + h - 29)
        end = time.monotonic() + 5
        while time.monotonic() < end:
            shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Print$"],
                                   capture_output=True, text=True).stdout.split()
            if dialog not in shown:
                print("%s: the print dialog closed at a press on Cancel" % what)
                time.sleep(0.5)
                Shot.take(os.path.join(os.path.dirname(self.log), "cancelled.png"))
                return
            time.sleep(0.1)
        Shot.take(os.path.join(os.path.dirname(self.log), "dialog-stuck.png"))
        self.fail("%s: a press on Cancel did not close the print dialog" % what)


def print_from_a_board(t, page, brush, button, area, what):
    """Draws on a board, opens its print dialog and closes it by a press on Cancel: the drawing stays."""
    t.open_content(*page)
    t.click(*brush)
    x, y, w, h = area
    t.drag([(x + w * 0.2, y + h * 0.3), (x + w * 0.6, y + h * 0.7), (x + w * 0.8, y + h * 0.4)])
    t.move(*button)  # the pen's cursor goes with the pointer, off the drawing
    time.sleep(0.3)
    before = t.region(Shot.take(), area)
    t.click(*button)
    t.cancel_by_press(t.print_dialog(), what)
    if t.region(Shot.take(), area) != before:
        t.fail("%s: the drawing changed after the print dialog" % what)
    t.back_at_first_press(what)


def print_from_the_whiteboard(t, what):
    """Writes a note, opens the print dialog and closes it by a press on Cancel: the note is saved."""
    t.press_button("open_wb", "WhiteBoard.movie", "WhiteBoard")
    t.click(*WB_NOTE)
    note = "Cancel keeps this note"
    subprocess.run(["xdotool", "type", "--delay", "20", note], check=True)
    time.sleep(0.3)
    t.click(*WB_PRINT)
    t.cancel_by_press(t.print_dialog(), what)
    t.press_button("close_wb", "HomePage.movie", "HomePage")
    with open(os.path.join(t.home, "Documents", "demo_5.xml"), encoding="utf-8") as f:
        if note not in f.read():
            t.fail("%s: the note is not in the teaching record after the print dialog" % what)
    print("%s: the note was kept and saved" % what)


def quit_on_the_whiteboard(with_dialog):
    """SIGTERM with a note typed on the whiteboard, with its print dialog open or not: the program ends at once
    with the status of a normal quit, and writes nothing (the teaching record is written by a close)."""
    def check(t):
        record = os.path.join(t.home, "Documents", "demo_5.xml")
        t.press_button("open_wb", "WhiteBoard.movie", "WhiteBoard")
        t.click(*WB_NOTE)
        subprocess.run(["xdotool", "type", "--delay", "20", "closed with the board"], check=True)
        t.press_button("close_wb", "HomePage.movie", "HomePage")
        with open(record, "rb") as f:
            saved = f.read()
        t.press_button("open_wb", "WhiteBoard.movie", "WhiteBoard")
        t.click(*WB_NOTE)
        subprocess.run(["xdotool", "type", "--delay", "20", "typed before the quit"], check=True)
        time.sleep(0.3)
        what = "SIGTERM with the print dialog open" if with_dialog else "SIGTERM on the whiteboard"
        if with_dialog:
            t.click(*WB_PRINT)
            t.print_dialog()
        t.proc.terminate()
        try:
            status = t.proc.wait(5)
        except subprocess.TimeoutExpired:
            Shot.take(os.path.join(os.path.dirname(t.log), "still-running.png"))
            t.fail("%s: the program did not end within 5 s" % what)
        if status != 0:
            t.fail("%s: the program ended with status %s, not as a quit" % (what, status))
        with open(record, "rb") as f:
            if f.read() != saved:
                t.fail("%s: the teaching record was written" % what)
        print("%s: the program quit at once and wrote nothing" % what)
    return check


def print_checks(suffix):
    return [("print-board" + suffix, lambda t: print_from_a_board(t, (2, 3, 1), BOARD_BRUSH, BOARD_PRINT,
                                                                     BOARD_SHEET, "drawing board" + suffix)),
            ("print-photo" + suffix, lambda t: print_from_a_board(t, (2, 2, 1), PHOTO_BRUSH, PHOTO_PRINT,
                                                                     PHOTO_AREA, "drawing over a photo" + suffix)),
            ("print-whiteboard" + suffix, lambda t: print_from_the_whiteboard(t, "whiteboard" + suffix))]


def follows_not(t, reference, what, blank=BLANK):
    """Nothing follows the pointer once the button is up: where the pointer goes, the page looks as it did."""
    t.move(*blank)
    time.sleep(0.4)
    box = (blank[0] - 40, blank[1] - 40, 80, 80)
    if t.region(Shot.take(os.path.join(os.path.dirname(t.log), "after.png")), box) != t.region(reference, box):
        t.fail("%s: something follows the pointer with the button up" % what)


CARD, CARD_HOME = (105, 365), (60, 320, 90, 90)  # the dog's card on the tag-zone page


def card_let_go(t, path, what):
    """A card of the tag-zone page dragged along `path` and let go at its end goes home and stays there."""
    t.open_content(3, 2, 5)
    reference = Shot.take()
    t.drag(path)
    if t.region(Shot.take(), CARD_HOME) != t.region(reference, CARD_HOME):
        t.fail("the card is not back at its home after its release " + what)
    follows_not(t, reference, "a card released " + what)
    print("a card released %s went home and stayed" % what)
    t.back_at_first_press("tag-zone page")


def card_over_a_clip(t):
    card_let_go(t, [CARD, (400, 250), (680, 150)], "over a sticker source, which lies above it")


def kite_let_go(t, path, what):
    """The kite dragged along `path` beyond its bounds and let go at its end stops at their edge."""
    t.open_content(3, 3, 2)
    reference = Shot.take()
    t.drag(path)
    follows_not(t, reference, "the kite released " + what, KITE_BLANK)
    print("the kite released %s stopped at its bounds' edge" % what)
    t.back_at_first_press("kite page")


def kite_beyond_its_bounds(t):
    kite_let_go(t, [(460, 260), (300, 280), (120, 300)], "beyond its bounds")


def kite_outside_the_window(t):
    if t.origin[0] <= 0:
        t.fail("the window leaves no room beside it")
    kite_let_go(t, [(460, 260), (300, 280), (-60, 300)], "outside the window")


def piece_let_go_outside(page, piece, let_go, grip, board, what):
    """A piece of an arrangement board, in a window smaller than the screen, dragged out of the window and let
    go there: part of it stays at the window's edge, where a press at `grip` takes it again onto the board."""
    def check(t):
        if t.origin[0] <= 0:
            t.fail("the window leaves no room beside it")
        t.open_content(*page)
        x, y = let_go
        edge = (0 if x < 0 else STAGE[0] - 40, y - 40, 40, 80)
        at_board = (board[0] - 20, board[1] - 20, 40, 40)
        reference = Shot.take()
        t.drag([piece, (400, 300), let_go])
        left = Shot.take(os.path.join(os.path.dirname(t.log), "let-go.png"))
        if t.region(left, edge) == t.region(reference, edge):
            t.fail("%s let go outside the window: nothing of it at the window's edge" % what)
        t.drag([grip, (400, 300), board])
        if t.region(Shot.take(os.path.join(os.path.dirname(t.log), "taken-again.png")), at_board) == \
                t.region(reference, at_board):
            t.fail("%s let go outside the window could not be taken again" % what)
        print("%s let go outside the window stayed at its edge and was taken again" % what)
    return check


def hidden_during(start, path, what):
    """The window hidden in the middle of a drag, the button released while it is gone, and shown again."""
    def check(t):
        t.open_content(2, 3, 1)
        reference = Shot.take()
        if start:
            t.click(*start)
        t.drag(path, release=False)
        win = t.window()
        subprocess.run(["xdotool", "windowunmap", "--sync", win], check=True)
        time.sleep(0.3)
        t.up()  # the release goes elsewhere: the window is gone
        time.sleep(0.3)
        subprocess.run(["xdotool", "windowmap", "--sync", win], check=True)
        time.sleep(0.5)
        # Round the sheet and back: a cursor comes back to where it was, a stroke would stay drawn.
        sheet = t.region(Shot.take(), BOARD_SHEET)
        for x, y in ((300, 400), (500, 150), path[-1]):
            t.move(x, y)
            time.sleep(0.1)
        time.sleep(0.3)
        if t.region(Shot.take(), BOARD_SHEET) != sheet:
            t.fail("after %s was cut off by the hidden window, the pointer still draws" % what)
        if not start:  # the pen's cursor follows the pointer, as it should
            follows_not(t, reference, what)
        t.back_at_first_press("window hidden during " + what)
    return check


def covering_cursor(entries, doc):
    doc["library"]["cursor_dot"] = {"kind": "shape", "commands": [["beginFill", "#000000"],
                                                                    ["drawCircle", 0, 0, 6], ["endFill"]]}
    tl = doc["library"]["pen_cursor"]["timeline"]
    tl["placements"] = [{"symbol": "cursor_dot", "x": 0, "y": 0}] + tl["placements"]


def huge_pictures(picture):
    """A change that makes every picture of a movie one far over the picture budget."""
    def change(entries, doc):
        entries["images/huge.png"] = picture
        for sym in doc["library"].values():
            if sym.get("kind") == "bitmap":
                sym["asset"] = "images/huge.png"
    return change


def pen_under_a_covering_cursor(page, brush, sheet):
    def check(t):
        t.open_content(*page)
        t.click(*brush)
        x, y, w, h = sheet
        before = t.region(Shot.take(), sheet)
        t.drag([(x + w * 0.3, y + h * 0.3), (x + w * 0.6, y + h * 0.5)])
        Shot.take(os.path.join(os.path.dirname(t.log), "drawn.png"))  # the dot on the stroke's end
        t.move(*brush)
        time.sleep(0.3)
        if t.region(Shot.take(), sheet) == before:
            t.fail("the pen under a cursor that covers its point drew nothing")
        t.back_at_first_press("pen cursor over its own point, page 5-%d-%d-%d" % page)
    return check


def left_out_picture(page):
    def check(t):
        t.open_content(*page)
        t.wait(lambda lines: any(l.startswith("picture 'images/huge.png' (8192x8192) not shown") for l in lines),
               "picture left out")
        Shot.take(os.path.join(os.path.dirname(t.log), "page.png"))
        t.back_at_first_press("a left-out picture on page 5-%d-%d-%d" % page)
    return check


def window_manager():
    """Starts a window manager on the display where one is installed; its process, or None."""
    for wm in ("openbox", "twm"):
        if shutil.which(wm):
            proc = subprocess.Popen([wm], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.5)
            return proc
    return None


def stroke_width(t, x, y):
    """How many screen pixels of the red pen run down through stage position x, y (40 units either side)."""
    shot = Shot.take()
    sx, top = t.screen_at(x, y - 40)
    _, bottom = t.screen_at(x, y + 40)
    return sum(1 for row in range(top, bottom) if shot.pixel(sx, row)[0] > 200 and shot.pixel(sx, row)[1] < 80)


def board_panels(t):
    """The brush-size knob and the shape chooser, pressed and dragged as a pupil would."""
    t.open_content(2, 3, 1)
    t.click(*BOARD_BRUSH)  # the brush, with its size panel
    t.drag([(150, 150), (300, 150)])  # the first stroke closes the panel
    thin = stroke_width(t, 225, 150)
    t.click(*BOARD_BRUSH)  # pressed again: the panel shows
    t.drag([BOARD_KNOB, (130, 538), (180, 565)])  # let go below the track, away from the knob
    t.drag([(150, 250), (300, 250)])
    thick = stroke_width(t, 225, 250)
    if not 0 < thin < thick:
        t.fail("the knob let go away from it did not set the brush size (strokes %d and %d pixels)" % (thin, thick))
    print("brush-size knob: let go away from the knob, the next stroke is %d pixels for %d" % (thick, thin))
    t.click(*BOARD_SHAPE)  # the shape tool
    t.move(*BOARD_OFF_CHOOSER)  # the pen's cursor goes with the pointer
    time.sleep(0.3)
    closed = t.region(Shot.take(), BOARD_CHOOSER)
    t.click(*BOARD_SHAPE)  # its second press opens the chooser
    t.move(*BOARD_OFF_CHOOSER)
    time.sleep(0.3)
    if t.region(Shot.take(), BOARD_CHOOSER) == closed:
        t.fail("the shape button's second press did not open the chooser")
    t.click(*BOARD_CIRCLE)
    t.move(*BOARD_OFF_CHOOSER)
    time.sleep(0.3)
    if t.region(Shot.take(), BOARD_CHOOSER) != closed:
        t.fail("the pick of a figure did not close the chooser")
    sheet = t.region(Shot.take(), BOARD_SHEET)
    t.drag([(450, 350), (490, 370)])
    t.move(*BOARD_OFF_CHOOSER)
    time.sleep(0.3)
    if t.region(Shot.take(), BOARD_SHEET) == sheet:
        t.fail("the figure picked in the chooser was not drawn")
    print("shape chooser: opened at the second press, closed at the pick, the figure drawn")
    t.back_at_first_press("the board's panels")


def main():
    app, manifest, work = checks_setup(sys.argv)
    book = app_copy(app, os.path.join(work, "book"))
    changed = app_copy(app, os.path.join(work, "changed"))
    change_movie(changed, "page/5-3-1-1.movie", covering_cursor)
    change_movie(changed, "page/5-2-3-1.movie", covering_cursor)
    huge = huge_pictures(grey_png(8192))
    change_movie(changed, "page/5-2-2-1.movie", huge)
    change_movie(changed, "page/5-1-4-1.movie", huge)

    checks = print_checks("") + [
        ("quit-whiteboard", quit_on_the_whiteboard(False)),
        ("quit-print-dialog", quit_on_the_whiteboard(True)),
        ("drag-over-clip", card_over_a_clip),
        ("drag-beyond-bounds", kite_beyond_its_bounds),
        ("drag-outside-window", kite_outside_the_window, ["--windowed=640x480"]),
        ("piece-outside-window-19", piece_let_go_outside((4, 2, 2), (620, 265), (-60, 300), (10, 300), (300, 300),
                                                         "the garden's sun (custom19)"), ["--size", "640x480"]),
        ("piece-outside-window-13", piece_let_go_outside((4, 2, 5), (472, 275), (880, 380), (780, 380), (200, 300),
                                                         "the clown's nose (custom13)"), ["--size", "640x480"]),
        ("hidden-sticker", hidden_during(None, [BOARD_SUN, (500, 300), (400, 250)], "a sticker's drag")),
        ("hidden-stroke", hidden_during(BOARD_BRUSH, [(200, 200), (300, 260), (400, 250)], "a stroke")),
        ("cursor-answer", pen_under_a_covering_cursor((3, 1, 1), ANSWER_BRUSH, ANSWER_SHEET), [], changed),
        ("cursor-board", pen_under_a_covering_cursor((2, 3, 1), BOARD_BRUSH, BOARD_SHEET), [], changed),
        ("picture-photo-board", left_out_picture((2, 2, 1)), [], changed),
        ("picture-viewer", left_out_picture((1, 4, 1)), [], changed),
        ("board-panels", board_panels),
    ]
    failed = []

    def run(checks):
        failed.extend(run_checks(checks, lambda name, args=(), here=book: Teacher(here, work, name, manifest, args)))

    run(checks)
    wm = window_manager()
    if wm:
        try:
            run(print_checks(" (with a window manager)"))
        finally:
            wm.kill()
            wm.wait()
    else:
        print("no window manager installed: the print dialog was tried without one only")
    if failed:
        print("FAILED:", ", ".join(failed))
        sys.exit(1)
    print("every dialog and every drag ended with the mouse alone")


if __name__ == "__main__":
    main()
