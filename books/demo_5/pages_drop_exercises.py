"""Unit 3, section 2 of the demo book: drag-to-target exercises.

Content 1 ("custom6") fills three picture frames hit1 to hit3 with any of four fruit cards photo1 to photo4;
a filled frame twinkles with its star ani1 to ani3 and praises with sound_good; the eraser (eraserBtn with
the cursor eraserCursor) empties one frame, clearBtn all of them. Content 2 ("custom11") asks for the dot
card of each number: hit1 to hit5 take only photo1 to photo5, with sound_good or sound_bad. Content 3
("custom3") sorts three shapes move1 to move3 into their outlines hit1 to hit3, judged by the pixels they
cover, with sound_ans and sound_wrong; btn_ans shows the answers or starts again.
"""
import math
import os

import bookgen as bg
from pages_sound import fill, spoken

SECTION_TITLES = {(3, 2): "練習"}
SECTIONS = {(3, 2): {1: "拼拼看：水果相框", 2: "數一數：圓點配數字", 3: "形狀配對"}}

C5, E5, G5, C6 = 523, 659, 784, 1047


# --- sounds ------------------------------------------------------------------------------------------
def feedback_sounds(book):
    s = book.sounds
    return {
        "good": spoken(book, "drop_good", "好棒！", [C5, E5, G5, C6]),
        "bad": spoken(book, "drop_bad", "再試一次", [392, 330]),
        "ans": bg.tone_wav(os.path.join(s, "drop_chime.wav"), [C5, E5, G5, C6], note_ms=110),
        "wrong": bg.tone_wav(os.path.join(s, "drop_buzz.wav"), [196, 0, 185], note_ms=160),
    }


# --- furniture ---------------------------------------------------------------------------------------
def clip_button(m, name, label, x, y, w=120, h=48, color="#3d7dd8", frames=None):
    """A clip used as a button (it only takes presses); `frames` gives one label per frame."""
    labels = frames or [label]
    sid = "clip_" + name
    parts = []
    for i, text in enumerate(labels, start=1):
        face = "%s_face%d" % (sid, i)
        m.shape(face, bg.rect(0, 0, w, h, color if i == 1 else bg.lighten(color, 0.35), "#ffffff", 2, 16))
        m.text("%s_label%d" % (sid, i), text, w, 34, size=21, color="#ffffff", bold=True, align="center")
        parts += [bg.placement(face, None, 0, 0, i, i), bg.placement("%s_label%d" % (sid, i), None, 0, (h - 34) / 2, i, i)]
    m.clip(sid, len(labels), parts, [{"frame": 1, "action": "stop"}])
    bg.place_button(m, sid, name, x, y, w, h)


# --- 5-3-1-1: fruit frames (custom6) -----------------------------------------------------------------
def apple(s=1.0, ox=0, oy=0):
    return (fill("#d93b30", ["drawCircle", ox + 50 * s, oy + 56 * s, 32 * s], line="#9c2219") +
            fill("#6b3e26", ["drawRect", ox + 47 * s, oy + 12 * s, 6 * s, 16 * s]) +
            fill("#4caf50", ["drawEllipse", ox + 54 * s, oy + 12 * s, 24 * s, 12 * s]) +
            fill("#f7a59e", ["drawEllipse", ox + 32 * s, oy + 40 * s, 12 * s, 18 * s]))


def banana(s=1.0, ox=0, oy=0):
    return fill("#f4d03f", ["moveTo", ox + 14 * s, oy + 30 * s], ["curveTo", ox + 30 * s, oy + 92 * s, ox + 90 * s, oy + 70 * s],
                ["lineTo", ox + 88 * s, oy + 80 * s], ["curveTo", ox + 22 * s, oy + 104 * s, ox + 6 * s, oy + 32 * s],
                ["lineTo", ox + 14 * s, oy + 30 * s], line="#b7950b") + fill("#6b3e26", ["drawRect", ox + 8 * s, oy + 24 * s, 8 * s, 8 * s])


def grapes(s=1.0, ox=0, oy=0):
    cmds = fill("#6b3e26", ["drawRect", ox + 48 * s, oy + 10 * s, 5 * s, 14 * s])
    for row, count in enumerate((4, 3, 2, 1)):
        for i in range(count):
            cx = 50 + (i - (count - 1) / 2) * 16
            cmds += fill("#8e44ad", ["drawCircle", ox + cx * s, oy + (30 + row * 15) * s, 9 * s], line="#5b2c6f")
    return cmds


def orange(s=1.0, ox=0, oy=0):
    cmds = fill("#f39c12", ["drawCircle", ox + 50 * s, oy + 55 * s, 33 * s], line="#b9770e")
    cmds += fill("#27ae60", ["drawEllipse", ox + 48 * s, oy + 14 * s, 22 * s, 10 * s])
    for dx, dy in ((40, 45), (58, 50), (48, 66), (64, 68), (36, 62)):
        cmds += fill("#e67e22", ["drawCircle", ox + dx * s, oy + dy * s, 2 * s])
    return cmds


FRUITS = [("蘋果", apple), ("香蕉", banana), ("葡萄", grapes), ("橘子", orange)]


def star(cx, cy, r, color):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cmds = [["moveTo", *pts[0]]] + [["lineTo", *p] for p in pts[1:]] + [["lineTo", *pts[0]]]
    return fill(color, *cmds, line="#c98a00", thickness=1)


def fruit_frames_page(book, snd):
    m = bg.content_page("custom6", None, "練習 1　拼拼看：水果相框",
                        "把水果卡拖進相框；「橡皮擦」拿出一張，「清除」全部重來。", book.sounds)
    m.sound("snd_good", snd["good"], export="sound_good")
    frame_w = 170
    m.shape("frame_empty", bg.rect(0, 0, frame_w, frame_w, "#fdf6e3", "#a0522d", 8, 6) +
            bg.rect(40, 40, 90, 90, "#f3e5c8", "#e0c9a0", 2, 10))
    # The twinkling star of a frame: resting grey on frame 1, then it grows and shines.
    m.shape("star_rest", star(0, 0, 12, "#d5d5d5"))
    star_frames = []
    for f in range(2, 14):
        sid = "star_%d" % f
        m.shape(sid, star(0, 0, 12 + 10 * math.sin((f - 2) / 11 * math.pi), "#ffd54a"))
        star_frames.append(bg.placement(sid, None, 0, 0, f, f))
    m.clip("twinkle", 13, [bg.placement("star_rest", None, 0, 0, 1, 1)] + star_frames)
    for t in range(3):
        x = 40 + t * 210
        looks = [bg.placement("frame_empty", None, 0, 0, 1, 1)]
        for n, (name, art) in enumerate(FRUITS, start=1):
            sid = "frame_fruit%d" % n
            if sid not in m.library:
                m.shape(sid, bg.rect(0, 0, frame_w, frame_w, "#fffdf5", "#a0522d", 8, 6) + art(1.4, 15, 10))
            looks.append(bg.placement(sid, None, 0, 0, n + 1, n + 1))
        m.clip("frame%d" % (t + 1), len(FRUITS) + 1, looks)
        m.place("frame%d" % (t + 1), "hit%d" % (t + 1), x, 95)
        m.place("twinkle", "ani%d" % (t + 1), x + frame_w - 6, 100)
    for n, (name, art) in enumerate(FRUITS, start=1):
        sid = "fruit_card%d" % n
        m.shape(sid + "_face", bg.rect(0, 0, 100, 110, "#ffffff", "#8a5cc2", 3, 14) + art(0.9, 5, 0))
        m.text(sid + "_label", name, 100, 26, size=17, color="#333333", bold=True, align="center")
        m.clip(sid, 1, [bg.placement(sid + "_face"), bg.placement(sid + "_label", None, 0, 84)])
        m.place(sid, "photo%d" % n, 60 + (n - 1) * 130, 335)
    clip_button(m, "eraserBtn", "橡皮擦", 660, 110, color="#e07a5f")
    clip_button(m, "clearBtn", "清除", 660, 180, color="#6b7a8f")
    m.shape("eraser_art", bg.rect(-18, -12, 36, 24, "#f6a5c0", "#b0466b", 2, 5) + bg.rect(-18, 4, 36, 8, "#5b8bd9"))
    m.clip("eraser_cursor", 1, [bg.placement("eraser_art")])
    m.place("eraser_cursor", "eraserCursor", 700, 300)
    book.add(book.content_path(3, 2, 1), m)


# --- 5-3-1-2: dot cards to numbers (custom11) --------------------------------------------------------
DOTS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
        5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)]}


def dot_card(n, size, ox=0, oy=0, color="#e76f51"):
    cmds = bg.rect(ox, oy, size, size, "#ffffff", "#264653", 3, 12)
    for dx, dy in DOTS[n]:
        cmds += fill(color, ["drawCircle", ox + size / 2 + dx * size * 0.25, oy + size / 2 + dy * size * 0.25, size * 0.1])
    return cmds


def dots_page(book, snd):
    m = bg.content_page("custom11", None, "練習 2　數一數：圓點配數字",
                        "數一數卡片上的圓點，把卡片拖到對的數字下面。", book.sounds)
    m.sound("snd_good", snd["good"], export="sound_good")
    m.sound("snd_bad", snd["bad"], export="sound_bad")
    for n in range(1, 6):
        x = 40 + (n - 1) * 150
        m.shape("slot%d" % n, bg.rect(0, 0, 120, 170, "#eaf4f4", "#2a9d8f", 3, 14) + bg.rect(15, 60, 90, 90, "#ffffff", "#b8d8d3", 2, 10))
        m.shape("slot%d_done" % n, bg.rect(0, 0, 120, 170, "#d8f3dc", "#2a9d8f", 3, 14) + dot_card(n, 90, 15, 60))
        m.text("num%d" % n, str(n), 120, 50, size=40, color="#264653", bold=True, align="center")
        looks = [bg.placement("slot%d" % n, None, 0, 0, 1, 1)]
        # Frame N + 1 shows the card of N; the frames between show the empty slot.
        for f in range(2, 7):
            looks.append(bg.placement("slot%d_done" % n if f == n + 1 else "slot%d" % n, None, 0, 0, f, f))
        looks.append(bg.placement("num%d" % n, None, 0, 6))
        m.clip("target%d" % n, 6, looks)
        m.place("target%d" % n, "hit%d" % n, x, 90)
    for i, n in enumerate((3, 1, 5, 2, 4)):
        m.shape("card%d" % n, dot_card(n, 90))
        m.clip("dotcard%d" % n, 1, [bg.placement("card%d" % n)])
        m.place("dotcard%d" % n, "photo%d" % n, 60 + i * 140, 320)
    clip_button(m, "clearBtn", "清除", 60, 498, color="#6b7a8f")
    book.add(book.content_path(3, 2, 2), m)


# --- 5-3-1-3: shapes into outlines (custom3) ---------------------------------------------------------
def circle(r, color, line):
    return fill(color, ["drawCircle", 0, 0, r], line=line, thickness=3)


def triangle(r, color, line):
    return fill(color, ["moveTo", 0, -r], ["lineTo", r * 0.95, r * 0.75], ["lineTo", -r * 0.95, r * 0.75], ["lineTo", 0, -r],
                line=line, thickness=3)


def square(r, color, line):
    return fill(color, ["drawRect", -r * 0.8, -r * 0.8, r * 1.6, r * 1.6], line=line, thickness=3)


SHAPES = [("圓形", circle, "#e63946"), ("三角形", triangle, "#457b9d"), ("正方形", square, "#2a9d8f")]


def shapes_page(book, snd):
    m = bg.content_page("custom3", None, "練習 3　形狀配對",
                        "把形狀拖到一樣的框線裡；按「看答案」看全部答案，再按一次重新開始。", book.sounds)
    m.sound("snd_ans", snd["ans"], export="sound_ans")
    m.sound("snd_wrong", snd["wrong"], export="sound_wrong")
    for n, (name, draw, color) in enumerate(SHAPES, start=1):
        m.shape("outline%d" % n, draw(72, "#eeeeee", "#9e9e9e"))
        m.shape("filled%d" % n, draw(72, color, "#1d3557"))
        m.text("shape_name%d" % n, name, 160, 30, size=20, color="#555555", bold=True, align="center")
        m.clip("outline_clip%d" % n, 2, [bg.placement("outline%d" % n, None, 0, 0, 1, 1),
                                          bg.placement("filled%d" % n, None, 0, 0, 2, 2)])
        m.place("outline_clip%d" % n, "hit%d" % n, 150 + (n - 1) * 250, 190)
        m.place("shape_name%d" % n, None, 70 + (n - 1) * 250, 268)
        m.shape("piece%d" % n, draw(52, color, "#1d3557"))
        m.clip("piece_clip%d" % n, 1, [bg.placement("piece%d" % n)])
    for i, n in enumerate((3, 1, 2)):
        m.place("piece_clip%d" % n, "move%d" % n, 170 + i * 230, 385)
    clip_button(m, "btn_ans", "看答案", 40, 498, w=150, color="#f4a261", frames=["看答案", "重新開始"])
    book.add(book.content_path(3, 2, 3), m)


def build(book):
    snd = feedback_sounds(book)
    fruit_frames_page(book, snd)
    dots_page(book, snd)
    shapes_page(book, snd)
