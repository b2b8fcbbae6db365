"""Unit 3, section 1 of the demo book: an answer-and-draw page ("AnsNDraw") in two sub-pages.

Sub-page 1 asks the pupil to draw three apples on the sheet, sub-page 2 two flowers. Each has a palette,
brush, eraser and clear buttons, three sticker sources (photo1 to photo3 making sticker1 to sticker3), an
answer button that shows the answer over the sheet, a praise button, a button that plays the explanation
again, a short tune that plays once (sound_bgm) and the stepping buttons btn_down and btn_up. The first
sub-page is the section's content 1 and also content 11, so that stepping up from content 12 finds it.
"""
import os

import bookgen as bg
from pages_sound import fill, spoken, C4, D4, E4, F4, G4, A4, C5, E5, G5

SECTION_TITLES = {(3, 1): "答題與畫畫"}
SECTIONS = {(3, 1): {1: "畫一畫：蘋果和花"}}

SHEET = (200, 90, 400, 395)  # the drawing area hitMc: x, y, width, height
PALETTE = [("cBox_2", "#ff0000"), ("cBox_4", "#ff8040"), ("cBox_5", "#ffff00"), ("cBox_7", "#00ff00"),
           ("cBox_11", "#00ff40"), ("cBox_18", "#0080ff"), ("cBox_23", "#ff00ff"), ("cBox_1", "#804040"),
           ("cBox_25", "#0a0a0a")]


def apple(x, y, r=26):
    return (fill("#e53935", ["drawCircle", x, y, r], line="#9e1f1c") +
            fill("#6d4c41", ["drawRect", x - 2, y - r - 12, 4, 14]) +
            fill("#43a047", ["drawEllipse", x + 2, y - r - 12, 18, 9]) +
            fill("#ffcdd2", ["drawEllipse", x - r * 0.55, y - r * 0.55, r * 0.4, r * 0.3]))


def flower(x, y, petal="#ec407a", stem=60):
    cmds = fill("#388e3c", ["drawRect", x - 2, y, 4, stem])
    for dx, dy in ((0, -18), (17, -6), (11, 14), (-11, 14), (-17, -6)):
        cmds += fill(petal, ["drawCircle", x + dx, y + dy, 12])
    return cmds + fill("#fdd835", ["drawCircle", x, y, 9])


def star(x, y, r=22, color="#fbc02d"):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    cmds = [["moveTo", *pts[0]]] + [["lineTo", *p] for p in pts[1:]] + [["lineTo", *pts[0]]]
    return fill(color, *cmds, line="#c49000")


def heart(x, y, color="#e91e63"):
    return fill(color, ["moveTo", x, y + 18], ["curveTo", x - 30, y - 4, x - 12, y - 24],
                ["curveTo", x - 2, y - 28, x, y - 12], ["curveTo", x + 2, y - 28, x + 12, y - 24],
                ["curveTo", x + 30, y - 4, x, y + 18], line="#ad1457")


def tool_button(m, sid, art, label, color):
    m.shape(sid + "_face", bg.rect(0, 0, 84, 56, "#ffffff", color, 3, 14) + art)
    m.text(sid + "_label", label, 84, 22, size=15, color="#333333", bold=True, align="center")
    m.clip(sid, 1, [bg.placement(sid + "_face"), bg.placement(sid + "_label", None, 0, 56)])
    return sid


def brush_art():
    return (fill("#8d6e63", ["moveTo", 20, 44], ["lineTo", 54, 10], ["lineTo", 62, 18], ["lineTo", 28, 52]) +
            fill("#e53935", ["moveTo", 20, 44], ["lineTo", 28, 52], ["lineTo", 14, 56]))


def eraser_art():
    return fill("#f48fb1", ["moveTo", 14, 38], ["lineTo", 40, 12], ["lineTo", 66, 30], ["lineTo", 40, 54],
                line="#ad1457")


def clear_art():
    return (fill("#90a4ae", ["drawRect", 28, 18, 28, 30], line="#455a64") +
            fill("#455a64", ["drawRect", 22, 12, 40, 6]))


def music_art():
    return fill("#3d7dd8", ["drawCircle", 30, 40, 8], ["drawRect", 36, 10, 4, 30], ["drawRect", 36, 10, 18, 5])


def cursors(m):
    """The pen cursor (a pencil whose tip `_tagMc` sits just below-right of the pointer, with its colour
    swatch `clrMark`) and the eraser cursor; their artwork leaves the pointer's own spot free."""
    m.shape("pen_body", fill("#ffca28", ["moveTo", 6, -4], ["lineTo", 40, -38], ["lineTo", 48, -30],
                             ["lineTo", 14, 4], line="#8d6e63") +
            fill("#5d4037", ["moveTo", 6, -4], ["lineTo", 14, 4], ["lineTo", 3, 3]))
    m.shape("pen_tip", bg.rect(0, 0, 3, 3, "#000000"))
    m.clip("swatch_clip", 1, [])
    m.clip("pen_cursor", 1, [bg.placement("pen_body"), bg.placement("swatch_clip", "clrMark", 30, -70),
                             bg.placement("pen_tip", "_tagMc", 1, 1)])
    m.shape("eraser_body", fill("#f48fb1", ["drawRect", 4, 4, 22, 22], line="#ad1457"))
    m.clip("eraser_cursor", 1, [bg.placement("eraser_body")])


def tune(book):
    path = os.path.join(book.sounds, "apple_tune.wav")
    return bg.melody(path, [C4, E4, G4, C5, G4, E4, F4, A4, G4, E4, D4, C4], 260)


def ans_draw_page(book, sub, question, explain, explain_again, answer_art, answer_text, stickers):
    m = bg.content_page("AnsNDraw", "content1%d" % sub, "答題與畫畫　畫一畫（%d/2）" % sub,
                        "選顏色和畫筆在紙上畫；也可以貼上貼紙。畫好了按「答案」看看。", book.sounds,
                        frames=1)
    s = book.sounds
    m.sound("snd_explain", spoken(book, "ansdraw_explain_%d" % sub, explain, [E4, G4, A4, G4]),
            export="sound_explain")
    m.sound("snd_explain1", spoken(book, "ansdraw_again_%d" % sub, explain_again, [G4, E4, D4, C4]),
            export="sound_explain1")
    m.sound("snd_good", spoken(book, "ansdraw_good", "你真棒！畫得好漂亮！", [C5, E5, G5, C5 * 2]),
            export="sound_good")
    m.sound("snd_ans", bg.tone_wav(os.path.join(s, "ansdraw_chime.wav"), [G5, E5, C5, G5], 160),
            export="sound_ans")
    m.sound("snd_tune", tune(book))

    # The question and the sheet.
    m.text("question_%d" % sub, question, 560, 30, size=21, color="#5a3d91", bold=True)
    m.place("question_%d" % sub, "txt_question", 200, 72)
    x, y, w, h = SHEET
    m.shape("sheet_art", bg.rect(0, 0, w, h, "#ffffff", "#b39ddb", 3, 10))
    m.clip("sheet_clip", 1, [bg.placement("sheet_art")])
    m.place("sheet_clip", "hitMc", x, y + 15)

    # Tools down the left side.
    tool_button(m, "brush_btn", brush_art(), "畫筆", "#3d7dd8")
    tool_button(m, "eraser_btn", eraser_art(), "橡皮擦", "#ad1457")
    tool_button(m, "clear_btn", clear_art(), "清除", "#455a64")
    m.place("brush_btn", "brushBtn", 20, 90)
    m.place("eraser_btn", "eraserBtn", 20, 172)
    m.place("clear_btn", "clearBtn", 20, 254)
    m.place(bg.palette_board(m, PALETTE), "clrBoard", 10, 340)

    # Stickers, answer, praise and the explanation on the right.
    m.text("sticker_title", "貼紙", 150, 24, size=16, color="#5a3d91", bold=True, align="center")
    m.place("sticker_title", None, 620, 88)
    for i, art in enumerate(stickers, start=1):
        m.shape("sticker_art%d" % i, art(0, 0))
        m.clip("sticker_sym%d" % i, 1, [bg.placement("sticker_art%d" % i)], export="sticker%d" % i)
        m.shape("photo_face%d" % i, bg.rect(-30, -30, 60, 60, "#fff8e1", "#ffb300", 2, 10) + art(0, 0))
        m.clip("photo_clip%d" % i, 1, [bg.placement("photo_face%d" % i)])
        m.place("photo_clip%d" % i, "photo%d" % i, 650 + ((i - 1) % 2) * 80 + (40 if i == 3 else 0),
                145 + ((i - 1) // 2) * 70)
    bg.label_button(m, "ans_face", "答案", 150, 44, "#8a5cc2")
    m.shape("ans_btn_on", bg.rect(0, 0, 150, 44, "#ffd54a", "#8a5cc2", 3, 18))
    m.text("ans_btn_label2", "收起答案", 150, 32, size=20, color="#5a3d91", bold=True, align="center")
    m.clip("ans_button", 2, [bg.placement("ans_face", None, 0, 0, 1, 1), bg.placement("ans_btn_on", None, 0, 0, 2, 2),
                             bg.placement("ans_btn_label2", None, 0, 6, 2, 2)],
           [{"frame": 1, "action": "stop"}])
    m.place("ans_button", "btn_ans", 625, 290)
    bg.label_button(m, "good_face", "你真棒", 150, 44, "#43a047")
    m.clip("good_button", 1, [bg.placement("good_face")])
    m.place("good_button", "goodBtn", 625, 345)
    bg.label_button(m, "vol_face", "再聽一次", 150, 44, "#f29e4c")
    m.clip("vol_button", 1, [bg.placement("vol_face")])
    m.place("vol_button", "btn_vol", 625, 400)

    # Stepping between the two sub-pages.
    if sub == 1:
        bg.label_button(m, "down_face", "下一題 ▶", 150, 40, "#3d7dd8")
        m.clip("down_button", 1, [bg.placement("down_face")])
        bg.place_button(m, "down_button", "btn_down", 625, 452, 150, 40)
    else:
        bg.label_button(m, "up_face", "◀ 上一題", 150, 40, "#3d7dd8")
        m.clip("up_button", 1, [bg.placement("up_face")])
        bg.place_button(m, "up_button", "btn_up", 625, 452, 150, 40)

    # The answer over the sheet, hidden until btn_ans shows it.
    m.shape("answer_art", bg.rect(0, 0, w - 20, 150, "#fffde7", "#fbc02d", 3, 12) + answer_art)
    m.text("answer_text", answer_text, w - 20, 30, size=20, color="#8a5cc2", bold=True, align="center")
    m.clip("answer_clip", 1, [bg.placement("answer_art"), bg.placement("answer_text", None, 0, 112)])
    m.place("answer_clip", "ans", x + 10, y + 240)

    # The short tune that plays once, from frame 2.
    frames = 24 * 4
    m.clip("bgm_clip", frames, [bg.placement("bgm_note")], sound={"symbol": "snd_tune", "startFrame": 2})
    m.shape("bgm_note", music_art())
    m.place("bgm_clip", "sound_bgm", 700, 20)

    cursors(m)
    m.place("pen_cursor", "penCursor", -100, -100)
    m.place("eraser_cursor", "eraserCursor", -100, -100)
    m.action(1, "stop")
    return m


def build(book):
    first = ans_draw_page(
        book, 1, "數一數：請在紙上畫出三顆蘋果。",
        "小朋友，請數一數，在紙上畫出三顆紅紅的蘋果。畫好了，可以按答案看看。",
        "用畫筆畫出三顆蘋果，也可以貼上貼紙。", apple(90, 55) + apple(180, 55) + apple(270, 55),
        "答案：三顆蘋果", [apple, star, heart])
    book.add(book.content_path(3, 1, "1"), first)
    book.add(book.content_path(3, 1, "11"), first)
    second = ans_draw_page(
        book, 2, "花園裡開了兩朵花，請畫出兩朵花。",
        "請在紙上畫出兩朵漂亮的花，花瓣可以選你喜歡的顏色。",
        "用畫筆畫出兩朵花，再用貼紙把花園布置得更漂亮。", flower(130, 40) + flower(250, 40, "#7e57c2"),
        "答案：兩朵花", [lambda x, y: flower(x, y + 2, stem=26), star, heart])
    book.add(book.content_path(3, 1, "12"), second)
