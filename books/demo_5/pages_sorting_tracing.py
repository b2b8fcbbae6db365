"""Unit 3, section 3 of the demo book: sorting stickers and tracing a path.

Contents 4 and 41 ("custom5") are one sorting exercise on two sub-pages, linked by their step buttons: the
same strip of fifteen picture stickers (sources photo1 to photo15 in itemGroup, stepped by arrowUp and
arrowDown), and a basket hitMc that takes the flying animals on content 4 (stickers 1, 6, 12, 13) and the
fruit on content 41 (stickers 2, 7, 11, 15). Content 1 ("custom9") is a winding road to trace with the
little car mc_drag, which leaves a red trail, then a red pen from brushBtn; goodBtn praises, clearBtn
clears. Content 2 ("custom1") lets the pupil move a kite around the sky.
"""
import os

import bookgen as bg
from pages_sound import fill, spoken

SECTION_TITLES = {(3, 3): "貼紙分類與描線"}
SECTIONS = {(3, 3): {1: "描線：小車回家", 2: "移動風箏", 4: "貼紙分類：會飛的動物", 41: "貼紙分類：水果"}}

C4, D4, E4, F4, G4, A4, C5, E5, G5 = 262, 294, 330, 349, 392, 440, 523, 659, 784


def move_nav(m, name, x, y):
    """Moves a navigation button the furniture placed (and its place in the walk's manifest)."""
    for p in m.placements:
        if p.get("name") == name:
            p["x"], p["y"] = x, y
    m.buttons[name][0:2] = [x, y]


def feedback_sounds(book, m):
    s = book.sounds
    m.sound("snd_right", bg.tone_wav(os.path.join(s, "sort_right.wav"), [C5, E5, G5, C5 * 2], 130),
            export="sound_right")
    m.sound("snd_wrong", bg.tone_wav(os.path.join(s, "sort_wrong.wav"), [196, 0, 165], 220), export="sound_wrong")


# --- the fifteen stickers, each drawn about its centre, within 90 by 90 ----------------------------------
def sticker_art(n):
    art = {
        1: (fill("#5dade2", ["drawEllipse", -30, -14, 56, 34], line="#2e86c1") +  # bird
            fill("#2e86c1", ["moveTo", -10, -6], ["lineTo", 10, -30], ["lineTo", 14, -2]) +
            fill("#f5b041", ["moveTo", 24, -4], ["lineTo", 40, 2], ["lineTo", 24, 8]) +
            fill("#1b2631", ["drawCircle", 14, -2, 4])),
        2: (fill("#e74c3c", ["drawCircle", 0, 6, 32], line="#a93226") +  # apple
            fill("#6e2c00", ["drawRect", -3, -34, 6, 16]) +
            fill("#27ae60", ["drawEllipse", 4, -34, 24, 12]) + fill("#f5b7b1", ["drawEllipse", -18, -8, 10, 16])),
        3: (fill("#f39c12", ["drawEllipse", -32, -18, 50, 36], line="#b9770e") +  # fish
            fill("#f39c12", ["moveTo", 14, 0], ["lineTo", 36, -18], ["lineTo", 36, 18], line="#b9770e") +
            fill("#1b2631", ["drawCircle", -18, -4, 4])),
        4: (fill("#e74c3c", ["drawRoundRect", -38, -10, 76, 24, 8], line="#922b21") +  # car
            fill("#f1948a", ["drawRoundRect", -20, -28, 40, 20, 8], line="#922b21") +
            fill("#1b2631", ["drawCircle", -20, 18, 10], ["drawCircle", 20, 18, 10])),
        5: (fill("#f5cba7", ["drawCircle", 0, 4, 28], line="#a04000") +  # cat
            fill("#f5cba7", ["moveTo", -26, -8], ["lineTo", -22, -36], ["lineTo", -6, -22], line="#a04000") +
            fill("#f5cba7", ["moveTo", 26, -8], ["lineTo", 22, -36], ["lineTo", 6, -22], line="#a04000") +
            fill("#1b2631", ["drawCircle", -10, 0, 4], ["drawCircle", 10, 0, 4]) +
            fill("#ec7063", ["drawCircle", 0, 10, 4])),
        6: (fill("#af7ac5", ["drawEllipse", -38, -34, 36, 36], ["drawEllipse", 2, -34, 36, 36], line="#6c3483") +
            fill("#d7bde2", ["drawEllipse", -32, 2, 28, 28], ["drawEllipse", 4, 2, 28, 28], line="#6c3483") +
            fill("#1b2631", ["drawEllipse", -4, -30, 8, 60])),  # butterfly
        7: (fill("#f7dc6f", ["moveTo", -36, -20], ["curveTo", -20, 34, 36, 20], ["curveTo", -6, 14, -26, -24],
                 line="#b7950b") + fill("#6e2c00", ["drawRect", -38, -26, 8, 8])),  # banana
        8: (fill("#27ae60", ["drawRect", -3, 0, 6, 40]) +  # flower
            fill("#f1948a", ["drawCircle", 0, -26, 14], ["drawCircle", -20, -8, 14], ["drawCircle", 20, -8, 14],
                 ["drawCircle", -12, 14, 12], ["drawCircle", 12, 14, 12]) +
            fill("#f4d03f", ["drawCircle", 0, -4, 12])),
        9: (fill("#f5b041", ["drawRect", -30, -6, 60, 42], line="#935116") +  # house
            fill("#c0392b", ["moveTo", -40, -4], ["lineTo", 0, -38], ["lineTo", 40, -4]) +
            fill("#5d6d7e", ["drawRect", -8, 12, 16, 24])),
        10: (fill("#3498db", ["drawCircle", 0, 0, 34], line="#1f618d") +  # ball
             fill("#ffffff", ["drawEllipse", -34, -8, 68, 16]) + fill("#f4d03f", ["drawCircle", 0, 0, 8])),
        11: (fill("#8e44ad", ["drawCircle", -12, -16, 12], ["drawCircle", 12, -16, 12], ["drawCircle", 0, 2, 12],
                  ["drawCircle", -22, 2, 11], ["drawCircle", 22, 2, 11], ["drawCircle", -10, 20, 11],
                  ["drawCircle", 10, 20, 11], ["drawCircle", 0, 36, 9], line="#5b2c6f") +
             fill("#27ae60", ["drawEllipse", 0, -40, 26, 12])),  # grapes
        12: (fill("#d6eaf8", ["drawEllipse", -24, -38, 26, 30], ["drawEllipse", -2, -38, 26, 30], line="#85929e") +
             fill("#f4d03f", ["drawEllipse", -34, -14, 68, 40], line="#7d6608") +
             fill("#1b2631", ["drawRect", -12, -12, 8, 36], ["drawRect", 6, -12, 8, 36]) +
             fill("#1b2631", ["drawCircle", -24, 4, 4])),  # bee
        13: (fill("#8d6e63", ["drawEllipse", -26, -34, 52, 70], line="#4e342e") +  # owl
             fill("#ffffff", ["drawCircle", -11, -14, 11], ["drawCircle", 11, -14, 11]) +
             fill("#1b2631", ["drawCircle", -11, -14, 5], ["drawCircle", 11, -14, 5]) +
             fill("#f5b041", ["moveTo", -5, -2], ["lineTo", 5, -2], ["lineTo", 0, 8]) +
             fill("#d7ccc8", ["drawEllipse", -16, 8, 32, 24])),
        14: (fill("#6e2c00", ["drawRect", -7, 4, 14, 36]) +  # tree
             fill("#27ae60", ["drawCircle", 0, -14, 28], ["drawCircle", -20, 2, 18], ["drawCircle", 20, 2, 18],
                  line="#1e8449")),
        15: (fill("#27ae60", ["moveTo", -38, -4], ["curveTo", -38, 38, 0, 38], ["curveTo", 38, 38, 38, -4],
                  ["lineTo", -38, -4]) +
             fill("#e74c3c", ["moveTo", -30, -4], ["curveTo", -30, 30, 0, 30], ["curveTo", 30, 30, 30, -4],
                  ["lineTo", -30, -4]) +
             fill("#1b2631", ["drawEllipse", -14, 4, 5, 8], ["drawEllipse", 0, 10, 5, 8],
                  ["drawEllipse", 12, 4, 5, 8])),  # watermelon
    }
    return art[n]


STICKER_NAMES = {1: "小鳥", 2: "蘋果", 3: "小魚", 4: "汽車", 5: "小貓", 6: "蝴蝶", 7: "香蕉", 8: "花朵", 9: "房子",
                 10: "皮球", 11: "葡萄", 12: "蜜蜂", 13: "貓頭鷹", 14: "大樹", 15: "西瓜"}
ROW = 130.1  # three rows a step of the strip


def stickers_and_strip(m):
    """The strip of sources at the left, its window and arrows, and the fifteen sticker symbols."""
    # Inset by its outline, so the row below the window's edge shows no line of its frame.
    m.shape("src_face", bg.rect(2, 2, 116, 116, "#ffffff", "#8a5cc2", 3, 16))
    cells = []
    for n in range(1, 16):
        m.shape("art%d" % n, sticker_art(n))
        m.text("name%d" % n, STICKER_NAMES[n], 120, 26, size=16, color="#4a235a", bold=True, align="center")
        m.clip("sticker_%d" % n, 1, [bg.placement("art%d" % n)], export="sticker%d" % n)
        m.clip("source_%d" % n, 1, [bg.placement("src_face"), bg.placement("art%d" % n, None, 60, 52),
                                     bg.placement("name%d" % n, None, 0, 94)])
        cells.append(bg.placement("source_%d" % n, "photo%d" % n, 0, ROW * (n - 1)))
    m.clip("strip", 1, cells)
    m.place("strip", "itemGroup", 40, 108)
    m.shape("window_art", bg.rect(0, 0, 150, 390.3, "#000000"))
    m.clip("window", 1, [bg.placement("window_art")])
    m.place("window", "displayZone", 25, 108)
    m.shape("strip_frame", [["lineStyle", 3, "#8a5cc2"], ["drawRoundRect", 0, 0, 150, 392, 12]])
    m.place("strip_frame", None, 25, 107)
    for name, y, tip, base in (("arrowUp", 76, 0, 26), ("arrowDown", 504, 26, 0)):
        m.shape(name + "_art", bg.rect(0, 0, 90, 26, "#8a5cc2", None, 2, 10) +
                fill("#ffffff", ["moveTo", 30, base], ["lineTo", 45, tip], ["lineTo", 60, base]))
        m.clip(name + "_clip", 1, [bg.placement(name + "_art")])
        m.place(name + "_clip", name, 55, y)


def text_button(m, sid, label, w, h, color, frames=1):
    """A clip button with a label (two frames when it shows a state)."""
    m.shape(sid + "_f1", bg.rect(0, 0, w, h, color, "#ffffff", 2, 14))
    m.text(sid + "_t", label, w, h, size=20, color="#ffffff", bold=True, align="center")
    places = [bg.placement(sid + "_f1", None, 0, 0, 1, 1), bg.placement(sid + "_t", None, 0, (h - 32) / 2)]
    if frames == 2:
        m.shape(sid + "_f2", bg.rect(0, 0, w, h, "#e67e22", "#ffffff", 2, 14))
        places.insert(1, bg.placement(sid + "_f2", None, 0, 0, 2, 2))
    m.clip(sid, frames, places, [{"frame": 1, "action": "stop"}] if frames == 2 else None)
    return sid


def sorting_page(book, content, title, hint, label, answers, explain):
    m = bg.content_page("custom5", "content%d" % content, title, hint, book.sounds)
    feedback_sounds(book, m)
    m.sound("snd_ans", bg.tone_wav(os.path.join(book.sounds, "sort_ans.wav"), [G4, C5, E5], 160),
            export="sound_ans")
    if explain:
        m.sound("snd_explain", spoken(book, "sort_explain", hint, [E4, G4, A4, G4, E4]), export="sound_explain")
    # The basket: the sorting area.
    m.shape("basket_art", bg.rect(0, 0, 400, 300, "#fef9e7", "#b9770e", 5, 30) +
            [["lineStyle", 2, "#f0d9a8"]] +
            [c for i in range(1, 6) for c in (["moveTo", 10, 50 * i], ["lineTo", 390, 50 * i])])
    m.clip("basket", 1, [bg.placement("basket_art")])
    m.place("basket", "hitMc", 210, 110)
    m.text("basket_label", label, 400, 34, size=24, color="#b9770e", bold=True, align="center")
    m.place("basket_label", None, 210, 76)
    stickers_and_strip(m)
    # The answers: the right stickers' names, shown by the answer button.
    m.shape("ans_box", bg.rect(0, 0, 400, 70, "#fdedec", "#c0392b", 3, 14))
    m.text("ans_text", "答案：" + "、".join(STICKER_NAMES[n] for n in answers), 380, 34, size=22,
           color="#c0392b", bold=True, align="center")
    m.clip("answers", 1, [bg.placement("ans_box"), bg.placement("ans_text", None, 10, 18)])
    m.place("answers", "ans", 210, 420)
    m.place(text_button(m, "ans_btn", "看答案", 150, 50, "#c0392b", frames=2), "btn_ans", 630, 120)
    if content == 4:
        bg.place_button(m, text_button(m, "down_btn", "下一題 ▶", 150, 50, "#3d7dd8"), "btn_down", 630, 200, 150, 50)
    else:
        bg.place_button(m, text_button(m, "up_btn", "◀ 上一題", 150, 50, "#3d7dd8"), "btn_up", 630, 200, 150, 50)
    book.add(book.content_path(3, 3, content), m)


# --- 5-3-3-1: tracing with the car, then the red pen ------------------------------------------------------
ROAD = [(280, 470), (280, 380), (420, 380), (420, 260), (300, 260), (300, 130), (460, 130), (560, 200),
        (640, 200), (640, 110)]


def tracing_page(book):
    m = bg.content_page("custom9", None, "貼紙分類與描線 1　描線：小車回家",
                        "拖著小車沿著虛線開回家；再按「紅筆」自己畫一畫。", book.sounds)
    move_nav(m, "backBook", 20, 500)
    move_nav(m, "backPrev", 20, 446)
    move_nav(m, "backDir", 20, 392)
    m.sound("snd_good", bg.tone_wav(os.path.join(book.sounds, "trace_good.wav"), [C5, E5, G5, E5, G5, C5 * 2], 120),
            export="sound_good")
    # The drawing area and its road.
    m.shape("board_art", bg.rect(0, 0, 504, 470, "#fffef5", "#6b7a8f", 3, 18))
    m.clip("board", 1, [bg.placement("board_art")])
    m.place("board", "hitMc", 209, 76)
    road = [["lineStyle", 34, "#d5d8dc"], ["moveTo", *ROAD[0]]] + [["lineTo", x, y] for x, y in ROAD[1:]]
    dashes = [["lineStyle", 3, "#7f8c8d"]]
    for (x1, y1), (x2, y2) in zip(ROAD, ROAD[1:]):
        steps = max(1, int(max(abs(x2 - x1), abs(y2 - y1)) / 24))
        for i in range(steps):
            a, b2 = i / steps, (i + 0.5) / steps
            dashes += [["moveTo", x1 + (x2 - x1) * a, y1 + (y2 - y1) * a],
                       ["lineTo", x1 + (x2 - x1) * b2, y1 + (y2 - y1) * b2]]
    m.shape("road", road + dashes)
    m.place("road")
    # Home at the end of the road.
    m.shape("home_art", sticker_art(9))
    m.place("home_art", None, 640, 110, scaleX=0.8, scaleY=0.8)
    # The car: its registration point at its centre.
    m.shape("car_art", sticker_art(4))
    m.clip("car", 1, [bg.placement("car_art", None, 0, 0, scaleX=0.6, scaleY=0.6)])
    m.place("car", "mc_drag", ROAD[0][0], ROAD[0][1])
    # The tools at the left and the right.
    m.place(text_button(m, "brush_btn", "紅筆", 150, 56, "#c0392b"), "brushBtn", 30, 110)
    m.place(text_button(m, "good_btn", "真棒！", 70, 56, "#27ae60"), "goodBtn", 722, 110)
    m.place(text_button(m, "clear_btn", "清除", 70, 56, "#6b7a8f"), "clearBtn", 722, 190)
    # The pen cursor: a pencil whose tip is at its registration point, the tip marker _tagMc beside it
    # (off the pointer, so presses go to what lies under the pen) and the colour swatch clrMark.
    m.shape("pencil", fill("#f7dc6f", ["moveTo", 6, -6], ["lineTo", 30, -30], ["lineTo", 40, -20],
                           ["lineTo", 16, 4], line="#7d6608") +
            fill("#f5cba7", ["moveTo", 2, 2], ["lineTo", 6, -6], ["lineTo", 16, 4]))
    m.shape("tip_art", fill("#c0392b", ["drawRect", 0, 0, 3, 3]))
    m.clip("tip", 1, [bg.placement("tip_art")])
    m.clip("mark", 1, [])  # the swatch: the pen paints its colour into it
    m.clip("pen_cursor", 1, [bg.placement("pencil"), bg.placement("tip", "_tagMc", 2, 2),
                             bg.placement("mark", "clrMark", 30, -52, scaleX=0.6, scaleY=0.6)])
    m.place("pen_cursor", "penCursor", -100, -100)
    book.add(book.content_path(3, 3, 1), m)


# --- 5-3-3-2: moving a kite ---------------------------------------------------------------------------------
def kite_page(book):
    m = bg.content_page("custom1", None, "貼紙分類與描線 2　移動風箏", "按住風箏，拖到天空的任何地方。", book.sounds)
    move_nav(m, "backBook", 20, 500)
    move_nav(m, "backPrev", 20, 446)
    move_nav(m, "backDir", 20, 392)
    m.shape("sky", bg.rect(0, 0, 504, 470, "#d6eaf8", "#5dade2", 3, 18) +
            fill("#ffffff", ["drawEllipse", 60, 60, 120, 40], ["drawEllipse", 300, 120, 140, 44]) +
            fill("#82e0aa", ["drawRect", 2, 400, 500, 68]))
    m.place("sky", None, 209, 76)
    m.shape("kite_art", fill("#e74c3c", ["moveTo", 0, -40], ["lineTo", 28, 0], ["lineTo", 0, 40],
                             ["lineTo", -28, 0], line="#922b21") +
            [["lineStyle", 2, "#922b21"], ["moveTo", 0, -40], ["lineTo", 0, 40], ["moveTo", -28, 0],
             ["lineTo", 28, 0], ["moveTo", 0, 40], ["curveTo", 20, 60, 0, 80]])
    m.clip("kite", 1, [bg.placement("kite_art")])
    m.place("kite", "mc_drag", 460, 260)
    book.add(book.content_path(3, 3, 2), m)


def build(book):
    sorting_page(book, 4, "貼紙分類與描線 4　會飛的動物", "把會飛的動物貼進籃子裡。", "會飛的動物", [1, 6, 12, 13], True)
    sorting_page(book, 41, "貼紙分類與描線 4-1　水果", "把水果貼進籃子裡。", "水果", [2, 7, 11, 15], False)
    tracing_page(book)
    kite_page(book)
