"""The whiteboard of the demo book: a movie at the package root with the document class whiteBoardMain,
opened from the home page's open_wb button.

Its parts are the classes the system binds by name: the tab strip (tapContainerClass) holding one tab, the
tab symbol exported as "tapClass" so that code can add tabs, the note area (mainTextClass) whose textArea
shows exactly 18 lines, and the scroll bar (scrollClass) with a 400 px track from y 22.
"""
import bookgen as bg

SECTIONS = {}
SECTION_TITLES = {}

INK = "#1d2b36"
ACCENT = "#6b7a8f"
TAB_STEP = 157.25
STRIP_X, STRIP_Y = 40, 10
AREA_X, AREA_Y = 30, 80
AREA_W, AREA_H = 690, 440
NOTE_SIZE = 16
NOTE_H = 424  # 18 lines of NOTE_SIZE text, and no room for part of a 19th
BAR_X, BAR_Y = 738, 78


def icon_button(m, sid, label, w, h, color, size=20):
    """A labelled button, lighter under the pointer."""
    return bg.label_button(m, sid, label, w, h, color, size=size)


def tab_symbol(m):
    # Frame 1: a grey tab standing back; frame 2: a white tab that joins the writing area below it.
    m.shape("tab_back", [["lineStyle", 1, "#9aa7b5"], ["beginFill", "#d5dde6"],
                         ["moveTo", 0, 60], ["lineTo", 0, 24], ["curveTo", 0, 14, 10, 14], ["lineTo", 140, 14],
                         ["curveTo", 150, 14, 150, 24], ["lineTo", 150, 60], ["lineTo", 0, 60], ["endFill"]])
    m.shape("tab_front", [["lineStyle", 1, "#9aa7b5"], ["beginFill", "#ffffff"],
                          ["moveTo", 0, 72], ["lineTo", 0, 18], ["curveTo", 0, 8, 10, 8], ["lineTo", 140, 8],
                          ["curveTo", 150, 8, 150, 18], ["lineTo", 150, 72], ["endFill"],
                          ["lineStyle", 1, "#ffffff", 0], ["beginFill", "#ffffff"], ["drawRect", 1, 66, 148, 8],
                          ["endFill"], ["lineStyle", 3, "#f29e4c"], ["moveTo", 10, 9], ["lineTo", 140, 9]])
    m.text("tab_title", "1", 108, 26, size=16, color=INK, bold=True)
    m.text("tab_editor", "", 108, 26, size=16, color=INK, kind="input", selectable=True, border="#3d7dd8",
           background="#ffffff")
    m.shape("cross_face", bg.rect(0, 0, 18, 18, "#e8ecf0", "#9aa7b5", 1, 9) +
            [["lineStyle", 2, "#6b7a8f"], ["moveTo", 5, 5], ["lineTo", 13, 13], ["moveTo", 13, 5], ["lineTo", 5, 13]])
    m.shape("cross_over", bg.rect(0, 0, 18, 18, "#c0392b", "#c0392b", 1, 9) +
            [["lineStyle", 2, "#ffffff"], ["moveTo", 5, 5], ["lineTo", 13, 13], ["moveTo", 13, 5], ["lineTo", 5, 13]])
    m.button("cross", [bg.placement("cross_face")], [bg.placement("cross_over")], [bg.placement("cross_over")],
             [bg.placement("cross_face")])
    m.clip("tab", 2, [bg.placement("tab_back", None, 0, 0, 1, 1),
                      bg.placement("tab_front", None, 0, 0, 2, 2),
                      bg.placement("tab_title", "name_txt", 12, 22.45, 1, 2),
                      bg.placement("tab_editor", "input_txt", 12, 22.45, 1, 2, visible=False),
                      bg.placement("cross", "cls_btn", 124, 21.75, 1, 2)],
           [{"frame": 1, "action": "stop"}], cls="tapClass", export="tapClass")
    m.clip("strip", 1, [bg.placement("tab", None, 0, 0)], cls="tapContainerClass")


def note_area(m):
    # The writing surface: a white sheet with a red margin line; the text field lies on it.
    sheet = bg.rect(0, 0, AREA_W, AREA_H, "#ffffff", "#9aa7b5", 1, 6)
    sheet += [["lineStyle", 1, "#f2b8b0"], ["moveTo", 8, 4], ["lineTo", 8, AREA_H - 4]]
    m.shape("sheet", sheet)
    m.text("note_field", "", AREA_W - 40, NOTE_H, size=NOTE_SIZE, color=INK, kind="input", multiline=True,
           word_wrap=True, selectable=True)
    m.clip("note_area", 1, [bg.placement("sheet", "textMask"), bg.placement("note_field", "textArea", 14, 5)],
           cls="mainTextClass")


def scroll_bar(m):
    m.shape("track", bg.rect(0, 22, 18, 400, "#e8ecf0", "#c9d3de", 1, 8))
    m.shape("thumb_face", bg.rect(1, 0, 16, 100, "#9aa7b5", None, 0, 8))
    m.shape("thumb_face_over", bg.rect(1, 0, 16, 100, ACCENT, None, 0, 8))
    m.clip("thumb_bg", 2, [bg.placement("thumb_face", None, 0, 0, 1, 1),
                           bg.placement("thumb_face_over", None, 0, 0, 2, 2)], [{"frame": 1, "action": "stop"}])
    grip = [["lineStyle", 1, "#ffffff"]]
    for y in (-3, 0, 3):
        grip += [["moveTo", 5, y], ["lineTo", 13, y]]
    grip_over = [["lineStyle", 1, "#ffd54a"]] + grip[1:]
    m.shape("grip", grip)
    m.shape("grip_over", grip_over)
    m.clip("thumb_decal", 2, [bg.placement("grip", None, 0, 0, 1, 1), bg.placement("grip_over", None, 0, 0, 2, 2)],
           [{"frame": 1, "action": "stop"}])
    m.clip("thumb", 1, [bg.placement("thumb_bg", "bg"), bg.placement("thumb_decal", "decal", 0, 50)])
    for name, points in (("up", [[9, 5], [15, 15], [3, 15]]), ("down", [[3, 5], [15, 5], [9, 15]])):
        for look, color in (("face", "#9aa7b5"), ("over", ACCENT)):
            m.shape("arrow_%s_%s" % (name, look), bg.rect(0, 0, 18, 20, "#e8ecf0", "#c9d3de", 1, 4) +
                    [["beginFill", color], ["moveTo", *points[0]], ["lineTo", *points[1]], ["lineTo", *points[2]],
                     ["lineTo", *points[0]], ["endFill"]])
        m.button("arrow_" + name, [bg.placement("arrow_%s_face" % name)], [bg.placement("arrow_%s_over" % name)],
                 [bg.placement("arrow_%s_over" % name)], [bg.placement("arrow_%s_face" % name)])
    m.clip("bar", 1, [bg.placement("track"), bg.placement("arrow_up", "sb_up"),
                      bg.placement("thumb", "sb_btn", 0, 22), bg.placement("arrow_down", "sb_down", 0, 422)],
           cls="scrollClass")


def build(book):
    m = bg.Movie("whiteBoardMain")
    # The board: a wall colour, a header band for the tabs and a footer with a line of help.
    m.shape("board_art", bg.rect(0, 0, 800, 600, "#e9eef2") + bg.rect(0, 0, 800, 76, ACCENT) +
            bg.rect(20, 76, 760, 454, "#f6f8fa", "#c9d3de", 1) +
            [["lineStyle", 3, ACCENT], ["moveTo", 20, 540], ["lineTo", 780, 540]])
    m.clip("board_clip", 1, [bg.placement("board_art")])
    m.place("board_clip", "board")
    tab_symbol(m)
    m.place("strip", "tapContainer", STRIP_X, STRIP_Y)
    note_area(m)
    m.place("note_area", "mainText", AREA_X, AREA_Y)
    scroll_bar(m)
    m.place("bar", "sb_bar", BAR_X, BAR_Y, visible=False)
    m.text("wb_title", "白板", 90, 40, size=26, color="#ffffff", bold=True, align="right")
    m.place("wb_title", None, 690, 18)
    icon_button(m, "btn_right", "◀", 44, 40, "#3d7dd8")
    m.place("btn_right", "right_btn", 520, 22)
    icon_button(m, "btn_left", "▶", 44, 40, "#3d7dd8")
    m.place("btn_left", "left_btn", 570, 22)
    icon_button(m, "btn_add", "＋", 44, 40, "#3fa34d", size=24)
    m.place("btn_add", "add_btn", 628, 22)
    m.text("wb_hint", "點標籤切換筆記，再點標題可以改名；關閉時自動儲存。", 440, 30, size=15,
           color="#3b3b3b")
    m.place("wb_hint", None, 24, 556)
    icon_button(m, "btn_print", "列印", 130, 44, "#8a5cc2")
    m.place("btn_print", "print_btn", 480, 548)
    icon_button(m, "btn_close", "關閉", 130, 44, "#c0392b")
    m.place("btn_close", "close_wb", 630, 548)
    m.buttons["close_wb"] = [630, 548, 130, 44]  # for the end-to-end walk
    # The print carrier: never on view; printing gives it the note and prints it on one page.
    m.text("print_field", "", 700, 980, size=18, color="#000000", multiline=True, word_wrap=True)
    m.place("print_field", "printTxt", 0, 0, visible=False)
    book.add("WhiteBoard.movie", m)
