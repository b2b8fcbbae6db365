"""Unit 3, section 4 and unit 4, section 4 of the demo book: a praise button, animal cards to step through,
a connecting exercise, a song whose pictures change as it goes and a house to colour.

3-4 content 1 ("custom8"): the button goodBtn says sound_good. Content 2 ("custom15") is the first of three
animal cards (content2, content21, content22) stepped with btn_up and btn_down. Content 3 ("custom10"):
animals a1..a4, their names b1..b4 and their food c1..c4, in shuffled rows; the pen button btn_mouse turns
the connecting on, clearBtn wipes the lines, ansAni holds the right and wrong animations.
4-4 content 1 ("custom12"): the song clip bgm plays the tune of two tigers; at its frames 278 and 354 the
pictures mc1 and mc2 change with the words. Content 2 ("opActivity"): roof, wall, door and tree (click1..4)
coloured with the bucket and cleared with the eraser; mc_read1 and mc_read2 read sound_3 and sound_4.
"""
import math
import os

import bookgen as bg

SECTION_TITLES = {(3, 4): "連連看與小幫手", (4, 4): "唱歌與著色"}
SECTIONS = {(3, 4): {1: "按一按：你好棒", 2: "翻一翻：動物圖卡", 3: "連連看：動物愛吃什麼"},
            (4, 4): {1: "唱歌：兩隻老虎", 2: "著色：小房子"}}

C4, D4, E4, F4, G4, A4, B4, G3 = 262, 294, 330, 349, 392, 440, 494, 196
C5, E5, G5 = 523, 659, 784
NO_LINE = ["lineStyle", 0, "#000000", 0]


def fill(color, *cmds, line=None, thickness=2):
    head = [["lineStyle", thickness, line] if line else NO_LINE, ["beginFill", color]]
    return head + [list(c) for c in cmds] + [["endFill"]]


def spoken(book, name, text, notes):
    from pages_sound import spoken as speak  # the same voice as the other pages
    return speak(book, name, text, notes)


def notes_wav(path, notes, beat_ms, rate=22050, volume=0.32):
    """A tune of (Hz, beats) notes, each sustained for its whole length (0 is a rest)."""
    if os.path.exists(path):
        return path
    samples = []
    for hz, beats in notes:
        n = int(rate * beat_ms * beats / 1000)
        for i in range(n):
            env = min(1.0, i / (rate * 0.012), (n - 1 - i) / (rate * 0.03)) * (1 - 0.35 * i / n)
            t = i / rate
            v = 0.0
            if hz:
                v = (math.sin(2 * math.pi * hz * t) * 0.7 + math.sin(4 * math.pi * hz * t) * 0.2 +
                     math.sin(6 * math.pi * hz * t) * 0.1)
            samples.append(v * max(0.0, env) * volume)
    return bg.write_wav(path, samples, rate)


# --- pictures -------------------------------------------------------------------------------------
def rabbit(x, y):
    return (fill("#ffffff", ["drawEllipse", x - 16, y - 44, 12, 34], ["drawEllipse", x + 4, y - 44, 12, 34],
                 line="#999999") +
            fill("#f7b6c8", ["drawEllipse", x - 13, y - 38, 6, 24], ["drawEllipse", x + 7, y - 38, 6, 24]) +
            fill("#ffffff", ["drawCircle", x, y, 22], line="#999999") +
            fill("#333333", ["drawCircle", x - 8, y - 4, 3], ["drawCircle", x + 8, y - 4, 3]) +
            fill("#f07c9a", ["drawCircle", x, y + 6, 3]))


def monkey(x, y):
    # One fill per circle: overlapping circles in one fill would leave holes where they cross.
    return (fill("#8b5a2b", ["drawCircle", x - 24, y, 10]) + fill("#8b5a2b", ["drawCircle", x + 24, y, 10]) +
            fill("#8b5a2b", ["drawCircle", x, y - 2, 24]) +
            fill("#f3d2a2", ["drawEllipse", x - 16, y - 14, 32, 34]) +
            fill("#333333", ["drawCircle", x - 7, y - 4, 3], ["drawCircle", x + 7, y - 4, 3]) +
            [["lineStyle", 2, "#8b5a2b"], ["moveTo", x - 6, y + 10], ["curveTo", x, y + 15, x + 6, y + 10]])


def panda(x, y):
    return (fill("#222222", ["drawCircle", x - 18, y - 18, 9], ["drawCircle", x + 18, y - 18, 9]) +
            fill("#ffffff", ["drawCircle", x, y, 24], line="#555555") +
            fill("#222222", ["drawEllipse", x - 15, y - 10, 11, 14], ["drawEllipse", x + 4, y - 10, 11, 14],
                 ["drawEllipse", x - 4, y + 5, 8, 6]) +
            fill("#ffffff", ["drawCircle", x - 9, y - 4, 2], ["drawCircle", x + 9, y - 4, 2]))


def cat(x, y):
    return (fill("#f5a142", ["moveTo", x - 22, y - 8], ["lineTo", x - 16, y - 32], ["lineTo", x - 4, y - 18],
                 ["lineTo", x + 4, y - 18], ["lineTo", x + 16, y - 32], ["lineTo", x + 22, y - 8],
                 line="#b8641a") +
            fill("#f5a142", ["drawCircle", x, y, 22], line="#b8641a") +
            fill("#333333", ["drawEllipse", x - 10, y - 6, 5, 9], ["drawEllipse", x + 5, y - 6, 5, 9]) +
            fill("#e0605a", ["drawCircle", x, y + 5, 3]) +
            [["lineStyle", 1, "#555555"], ["moveTo", x - 8, y + 8], ["lineTo", x - 26, y + 4],
             ["moveTo", x + 8, y + 8], ["lineTo", x + 26, y + 4]])


def carrot(x, y):
    return (fill("#3fa34d", ["moveTo", x, y - 22], ["lineTo", x - 10, y - 36], ["lineTo", x + 2, y - 28],
                 ["lineTo", x + 12, y - 38], ["lineTo", x + 6, y - 22]) +
            fill("#f08c1a", ["moveTo", x - 10, y - 22], ["lineTo", x + 14, y - 22], ["lineTo", x + 2, y + 30],
                 line="#b85f00"))


def banana(x, y):
    return fill("#ffd43b", ["moveTo", x - 30, y - 10], ["curveTo", x - 10, y + 30, x + 30, y - 8],
                ["lineTo", x + 32, y - 14], ["curveTo", x - 6, y + 14, x - 24, y - 18], line="#b08a00")


def bamboo(x, y):
    cmds = []
    for dx in (-12, 8):
        cmds += fill("#5fb35a", ["drawRect", x + dx - 5, y - 34, 10, 68], line="#2f7a33")
        for k in range(3):
            cmds += fill("#2f7a33", ["drawRect", x + dx - 6, y - 14 + k * 20 - 10, 12, 3])
    cmds += fill("#8fd18b", ["drawEllipse", x + 12, y - 34, 20, 8], ["drawEllipse", x - 32, y - 20, 20, 8])
    return cmds


def fish(x, y):
    return (fill("#4dabf7", ["drawEllipse", x - 26, y - 14, 44, 28], line="#1c6fb8") +
            fill("#4dabf7", ["moveTo", x + 14, y], ["lineTo", x + 32, y - 14], ["lineTo", x + 32, y + 14],
                 line="#1c6fb8") +
            fill("#222222", ["drawCircle", x - 14, y - 3, 3]))


def tiger(x, y, s=1.0, eyes=True, tail=True, lines=False):
    """A standing tiger seen from the side, centred on (x, y) and scaled by s."""
    def p(px, py):
        return [x + px * s, y + py * s]
    cmds = []
    if tail:
        cmds += [["lineStyle", 8 * s, "#e8890c"], ["moveTo"] + p(60, 0), ["curveTo"] + p(100, -10) + p(92, -50)]
        cmds += [["lineStyle", 4 * s, "#222222"], ["moveTo"] + p(82, -8), ["lineTo"] + p(86, -14),
                 ["moveTo"] + p(95, -28), ["lineTo"] + p(101, -30)]
    cmds += fill("#f59f00", ["drawEllipse"] + p(-60, -30) + [120 * s, 60 * s], line="#9c5a00")
    for lx in (-45, 20, 35):
        cmds += fill("#f59f00", ["drawRect"] + p(lx, 20) + [14 * s, 34 * s], line="#9c5a00")
    for sx in (-20, 0, 20, 40):
        cmds += fill("#222222", ["moveTo"] + p(sx, -30), ["lineTo"] + p(sx + 8, -30), ["lineTo"] + p(sx + 2, -4))
    cmds += fill("#f59f00", ["drawCircle"] + p(-62, -38) + [12 * s], ["drawCircle"] + p(-90, -38) + [12 * s],
                 line="#9c5a00")
    cmds += fill("#f59f00", ["drawCircle"] + p(-76, -16) + [32 * s], line="#9c5a00")
    cmds += fill("#fff3d6", ["drawEllipse"] + p(-96, -6) + [40 * s, 24 * s])
    cmds += fill("#222222", ["moveTo"] + p(-90, -44), ["lineTo"] + p(-76, -46), ["lineTo"] + p(-84, -36))
    if eyes:
        cmds += fill("#222222", ["drawCircle"] + p(-88, -22) + [4 * s], ["drawCircle"] + p(-66, -22) + [4 * s])
    cmds += fill("#e0605a", ["drawCircle"] + p(-77, -2) + [4 * s])
    if lines:
        cmds += [["lineStyle", 3, "#8a5cc2"], ["moveTo"] + p(80, 10), ["lineTo"] + p(130, 10),
                 ["moveTo"] + p(75, 30), ["lineTo"] + p(140, 30), ["moveTo"] + p(80, 50), ["lineTo"] + p(120, 50)]
    return cmds


def card(m, sid, art, caption, w=300, h=300, color="#8a5cc2"):
    """A picture card with its caption underneath."""
    m.shape(sid + "_bg", bg.rect(0, 0, w, h, "#ffffff", color, 4, 20))
    m.shape(sid + "_art", art)
    m.text(sid + "_cap", caption, w, 40, size=26, color=color, bold=True, align="center")
    return [bg.placement(sid + "_bg"), bg.placement(sid + "_art"), bg.placement(sid + "_cap", None, 0, h - 50)]


# --- 5-3-4-1: the praise button -------------------------------------------------------------------
def praise_page(book):
    m = bg.content_page("custom8", None, "連連看與小幫手 1　按一按：你好棒",
                        "收好書包了嗎？按下「你好棒」，給自己拍拍手！", book.sounds)
    m.sound("snd_good", spoken(book, "praise_good", "哇！你好棒！做得真好！", [C5, E5, G5, C5 * 2]),
            export="sound_good")
    star = fill("#ffd43b", *[["moveTo" if i == 0 else "lineTo",
                              400 + (110 if i % 2 == 0 else 45) * math.sin(i * math.pi / 5),
                              250 - (110 if i % 2 == 0 else 45) * math.cos(i * math.pi / 5)] for i in range(10)],
                line="#e0a100", thickness=5)
    m.shape("big_star", star + fill("#333333", ["drawCircle", 380, 240, 7], ["drawCircle", 420, 240, 7]) +
            [["lineStyle", 4, "#333333"], ["moveTo", 378, 266], ["curveTo", 400, 284, 422, 266]])
    m.place("big_star")
    m.text("praise_note", "我會自己整理書包", 400, 40, size=26, color="#8a5cc2", bold=True, align="center")
    m.place("praise_note", None, 200, 370)
    bg.label_button(m, "good_btn", "你好棒！", 220, 70, "#f29e4c", size=30)
    m.place("good_btn", "goodBtn", 290, 415)
    book.add(book.content_path(3, 4, 1), m)


# --- 5-3-4-2, 21, 22: animal cards stepped through ------------------------------------------------
ANIMAL_CARDS = [("2", "兔子", rabbit, False, True), ("21", "猴子", monkey, True, True), ("22", "熊貓", panda, True, False)]


def stepper_pages(book):
    for i, (content, name, art, up, down) in enumerate(ANIMAL_CARDS):
        m = bg.content_page("custom15", "content" + content, "連連看與小幫手 2　翻一翻：動物圖卡 %d/3" % (i + 1),
                            "按「下一張」和「上一張」看看其他動物。", book.sounds)
        m.shape("card_face", bg.rect(220, 90, 360, 330, "#ffffff", "#8a5cc2", 4, 24))
        m.place("card_face")
        m.shape("animal_art", art(0, 0))
        m.clip("animal", 1, [bg.placement("animal_art")])
        m.place("animal", None, 400, 250, scaleX=3.2, scaleY=3.2)
        m.text("animal_name", name, 360, 50, size=36, color="#8a5cc2", bold=True, align="center")
        m.place("animal_name", None, 220, 360)
        if up:
            bg.label_button(m, "up_btn", "◀ 上一張", 150, 54, "#3d7dd8")
            bg.place_button(m, "up_btn", "btn_up", 40, 230, 150, 54)
        if down:
            bg.label_button(m, "down_btn", "下一張 ▶", 150, 54, "#3d7dd8")
            bg.place_button(m, "down_btn", "btn_down", 610, 230, 150, 54)
        book.add(book.content_path(3, 4, content), m)


# --- 5-3-4-3: connecting three columns ------------------------------------------------------------
ROW_Y = [92, 192, 292, 392]
COL_X = {"a": 40, "b": 290, "c": 540}
ITEM_W, ITEM_H = 110, 84
# Which row of the page each item stands in: the names keep the pairs, the places are shuffled.
PLACES = {"a1": 0, "a2": 1, "a3": 2, "a4": 3,
          "b1": 2, "b2": 0, "b3": 3, "b4": 1,
          "c1": 1, "c2": 3, "c3": 0, "c4": 2}
ANIMALS = {"1": ("兔子", rabbit, carrot), "2": ("猴子", monkey, banana), "3": ("熊貓", panda, bamboo),
           "4": ("小貓", cat, fish)}


def item_pos(name):
    return COL_X[name[0]], ROW_Y[PLACES[name]]


def connect_page(book):
    m = bg.content_page("custom10", None, "連連看與小幫手 3　連連看：動物愛吃什麼",
                        "按「連線筆」，再按一隻動物和牠的名字、名字和牠愛吃的東西。", book.sounds)
    m.shape("item_normal", bg.rect(0, 0, ITEM_W, ITEM_H, "#ffffff", "#8a5cc2", 3, 14))
    m.shape("item_picked", bg.rect(-3, -3, ITEM_W + 6, ITEM_H + 6, "#fff3bf", "#f29e4c", 6, 16))
    cx, cy = ITEM_W / 2, ITEM_H / 2
    for row, (word, animal, food) in ANIMALS.items():
        m.shape("art_a" + row, animal(cx, cy + 8))
        m.text("art_b" + row, word, ITEM_W, 44, size=30, color="#3b3b3b", bold=True, align="center")
        m.shape("art_c" + row, food(cx, cy))
        for col in "abc":
            name = col + row
            art = bg.placement("art_" + name, None, 0, 20 if col == "b" else 0)
            m.clip("item_" + name, 2, [bg.placement("item_picked", None, 0, 0, 1, 1),
                                       bg.placement("item_normal", None, 0, 0, 2, 2), art],
                   [{"frame": 1, "action": "stop"}])
        # The lines: a to b ("line" + row) and b to c ("line" + row twice).
        for left, right, line in (("a", "b", "line" + row), ("b", "c", "line" + row * 2)):
            lx, ly = item_pos(left + row)
            rx, ry = item_pos(right + row)
            m.shape("art_" + line, [["lineStyle", 5, "#e8590c"], ["moveTo", lx + ITEM_W + 4, ly + cy],
                                    ["lineTo", rx - 4, ry + cy]] +
                    fill("#e8590c", ["drawCircle", lx + ITEM_W + 4, ly + cy, 6], ["drawCircle", rx - 4, ry + cy, 6]))
            m.clip("clip_" + line, 1, [bg.placement("art_" + line)])
            m.place("clip_" + line, line)
    for name in PLACES:
        x, y = item_pos(name)
        m.place("item_" + name, name, x, y)
    bg.label_button(m, "pen_btn", "連線筆", 120, 54, "#3fa34d")
    m.place("pen_btn", "btn_mouse", 665, 100)
    bg.label_button(m, "clear_btn", "清除", 120, 54, "#c0392b")
    m.place("clear_btn", "clearBtn", 665, 170)
    # The feedback: frame 1 right, frame 2 wrong, each with its animation "ani" (frames 2 on) and its sound.
    s = book.sounds
    m.sound("snd_yes", bg.tone_wav(os.path.join(s, "connect_yes.wav"), [C5, E5, G5, C5 * 2], 130))
    m.sound("snd_no", bg.tone_wav(os.path.join(s, "connect_no.wav"), [G3, 0, G3], 160))
    star = fill("#ffd43b", *[["moveTo" if i == 0 else "lineTo", 50 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                              -50 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)] for i in range(10)],
                line="#e0a100", thickness=3)
    m.shape("yes_star", star)
    m.text("yes_text", "答對了！", 130, 40, size=26, color="#2f9e44", bold=True, align="center")
    m.shape("no_cross", [["lineStyle", 12, "#e03131"], ["moveTo", -30, -30], ["lineTo", 30, 30],
                         ["moveTo", 30, -30], ["lineTo", -30, 30]])
    m.text("no_text", "再想想", 130, 40, size=26, color="#e03131", bold=True, align="center")
    m.clip("ani_yes", 24, [bg.placement("yes_star", None, 65, 60, 2, 24,
                                        keys=[{"frame": 2, "scaleX": 0.2, "scaleY": 0.2, "rotation": 0},
                                              {"frame": 14, "scaleX": 1.1, "scaleY": 1.1, "rotation": 180},
                                              {"frame": 24, "scaleX": 1, "scaleY": 1, "rotation": 216}]),
                           bg.placement("yes_text", None, 0, 120, 6, 24)],
           sound={"symbol": "snd_yes", "startFrame": 2})
    m.clip("ani_no", 24, [bg.placement("no_cross", None, 65, 60, 2, 24,
                                       keys=[{"frame": 2, "x": 65}, {"frame": 6, "x": 50}, {"frame": 10, "x": 80},
                                             {"frame": 14, "x": 55}, {"frame": 18, "x": 75}, {"frame": 24, "x": 65}]),
                          bg.placement("no_text", None, 0, 120, 2, 24)],
           sound={"symbol": "snd_no", "startFrame": 2})
    m.shape("ans_bg", bg.rect(0, 0, 130, 170, "#ffffff", "#8a5cc2", 3, 16))
    m.clip("feedback", 2, [bg.placement("ans_bg"), bg.placement("ani_yes", "ani", 0, 0, 1, 1),
                           bg.placement("ani_no", "ani", 0, 0, 2, 2)], [{"frame": 1, "action": "stop"}])
    m.place("feedback", "ansAni", 660, 250)
    # The pen that stands in for the pointer: its tip is the pointer's spot.
    m.shape("pen_art", fill("#f9c74f", ["moveTo", 0, 0], ["lineTo", 6, -16], ["lineTo", 34, -44],
                            ["lineTo", 44, -34], ["lineTo", 16, -6], ["lineTo", 0, 0], line="#6b4f00") +
            fill("#333333", ["moveTo", 0, 0], ["lineTo", 3, -8], ["lineTo", 8, -3]))
    m.clip("pen_cursor", 1, [bg.placement("pen_art")])
    m.place("pen_cursor", "mouseCursor")
    book.add(book.content_path(3, 4, 3), m)


# --- 5-4-4-1: the song with timed pictures ----------------------------------------------------------
# The tune of two tigers, one beat being 17.25 frames: from frame 2 the words "一隻沒有眼睛" begin at frame
# 278 and "一隻沒有尾巴" near frame 354.
BEAT_MS = 17.25 * 1000 / 24
TUNE = ([(C4, 1), (D4, 1), (E4, 1), (C4, 1)] * 2 + [(E4, 1), (F4, 1), (G4, 2)] * 2 +
        [(G4, .5), (A4, .5), (G4, .5), (F4, .5), (E4, 1), (C4, 1)] * 2 + [(C4, 1), (G3, 1), (C4, 2)] * 2)
SONG_FRAMES = 2 + int(32 * 17.25) + 12


def song_page(book):
    m = bg.content_page("custom12", "content1", "唱歌與著色 1　唱歌：兩隻老虎",
                        "一起唱：兩隻老虎，兩隻老虎，跑得快…… 聽到歌詞時看看圖片怎麼變。", book.sounds)
    m.sound("snd_song", notes_wav(os.path.join(book.sounds, "two_tigers.wav"), TUNE, BEAT_MS))
    m.shape("note_art", fill("#8a5cc2", ["drawEllipse", 0, 26, 18, 13], ["drawRect", 14, 0, 4, 32]) +
            fill("#8a5cc2", ["drawEllipse", 30, 34, 18, 13], ["drawRect", 44, 8, 4, 32], ["drawRect", 14, 0, 34, 5]))
    m.clip("song_clip", SONG_FRAMES,
           [bg.placement("note_art", None, 0, 0, 1, SONG_FRAMES,
                         keys=[{"frame": 1, "y": 0}, {"frame": 9, "y": -12}, {"frame": 18, "y": 0}])],
           [{"frame": 1, "action": "stop"}, {"frame": SONG_FRAMES, "action": "stop"}],
           sound={"symbol": "snd_song", "startFrame": 2})
    m.place("song_clip", "bgm", 376, 90)
    first = card(m, "mc1_a", tiger(105, 150, 0.62) + tiger(215, 150, 0.62), "兩隻老虎")
    second = card(m, "mc1_b", tiger(170, 140, 1.0, eyes=False), "一隻沒有眼睛")
    m.clip("pic1", 2, [dict(p, **{"from": 1, "to": 1}) for p in first] +
           [dict(p, **{"from": 2, "to": 2}) for p in second], [{"frame": 1, "action": "stop"}])
    third = card(m, "mc2_a", tiger(150, 140, 0.9, lines=True), "跑得快，跑得快", color="#3d7dd8")
    fourth = card(m, "mc2_b", tiger(150, 140, 1.0, tail=False), "一隻沒有尾巴", color="#3d7dd8")
    m.clip("pic2", 2, [dict(p, **{"from": 1, "to": 1}) for p in third] +
           [dict(p, **{"from": 2, "to": 2}) for p in fourth], [{"frame": 1, "action": "stop"}])
    m.place("pic1", "mc1", 60, 150)
    m.place("pic2", "mc2", 440, 150)
    m.text("lyrics", "兩隻老虎，兩隻老虎，跑得快，跑得快，一隻沒有眼睛，一隻沒有尾巴，真奇怪！真奇怪！",
           760, 30, size=18, color="#3b3b3b", align="center")
    m.place("lyrics", None, 20, 462)
    book.add(book.content_path(4, 4, 1), m)


# --- 5-4-4-2: colouring a house ------------------------------------------------------------------------
REGIONS = [
    ("click1", "屋頂", "#e03131", lambda c, l: fill(c, ["moveTo", 110, 260], ["lineTo", 260, 120], ["lineTo", 410, 260],
                                                   ["lineTo", 110, 260], line=l, thickness=4)),
    ("click2", "牆壁", "#ffd43b", lambda c, l: fill(c, ["drawRect", 130, 260, 260, 200], line=l, thickness=4)),
    ("click3", "門", "#8b5a2b", lambda c, l: fill(c, ["drawRect", 230, 340, 70, 120], line=l, thickness=4) +
     fill("#333333", ["drawCircle", 288, 400, 5])),
    ("click4", "大樹", "#2f9e44", lambda c, l: fill(c, ["drawRect", 492, 330, 32, 130], line=l, thickness=4) +
     fill(c, ["drawCircle", 508, 270, 70], line=l, thickness=4)),
]


def bucket_art(x, y, s=1.0):
    def p(px, py):
        return [x + px * s, y + py * s]
    return (fill("#74c0fc", ["moveTo"] + p(0, 0), ["lineTo"] + p(40, 0), ["lineTo"] + p(34, 40),
                 ["lineTo"] + p(6, 40), ["lineTo"] + p(0, 0), line="#1c6fb8", thickness=3) +
            fill("#e03131", ["drawEllipse"] + p(0, -6) + [40 * s, 12 * s]) +
            [["lineStyle", 3, "#1c6fb8"], ["moveTo"] + p(2, 0), ["curveTo"] + p(20, -30) + p(38, 0)])


def eraser_art(x, y, s=1.0):
    def p(px, py):
        return [x + px * s, y + py * s]
    return (fill("#ff8fab", ["moveTo"] + p(0, 24), ["lineTo"] + p(24, 0), ["lineTo"] + p(48, 24),
                 ["lineTo"] + p(24, 48), ["lineTo"] + p(0, 24), line="#a61e4d", thickness=3) +
            fill("#ffffff", ["moveTo"] + p(0, 24), ["lineTo"] + p(12, 12), ["lineTo"] + p(36, 36),
                 ["lineTo"] + p(24, 48), ["lineTo"] + p(0, 24)))


def speaker_art(dots):
    return (fill("#8a5cc2", ["drawRect", 12, 22, 12, 20], ["moveTo", 24, 22], ["lineTo", 40, 10],
                 ["lineTo", 40, 54], ["lineTo", 24, 42]) +
            [["lineStyle", 3, "#8a5cc2"], ["moveTo", 46, 20], ["curveTo", 54, 32, 46, 44]] +
            fill("#f29e4c", *[["drawCircle", 20 + 10 * i, 62, 4] for i in range(dots)]))


def colouring_page(book):
    m = bg.content_page("opActivity", None, "唱歌與著色 2　著色：小房子",
                        "先選油漆桶或橡皮擦，再按房子的屋頂、牆壁、門和大樹。", book.sounds)
    m.sound("snd_read1", spoken(book, "house_read1", "這是一間小房子。請你拿油漆桶，幫屋頂、牆壁、門和大樹塗上顏色。",
                                [C4, E4, G4, E4, C4]), export="sound_3")
    m.sound("snd_read2", spoken(book, "house_read2", "塗錯了沒關係，用橡皮擦擦掉，再塗一次。",
                                [G4, E4, C4, E4, G4]), export="sound_4")
    m.shape("ground", fill("#d3f9d8", ["drawRect", 40, 460, 560, 20]))
    m.place("ground")
    for name, label, color, art in REGIONS:
        m.shape(name + "_plain", art("#ffffff", "#333333"))
        m.shape(name + "_paint", art(color, "#333333"))
        m.clip(name + "_clip", 2, [bg.placement(name + "_plain", None, 0, 0, 1, 1),
                                   bg.placement(name + "_paint", None, 0, 0, 2, 2)],
               [{"frame": 1, "action": "stop"}])
        m.place(name + "_clip", name)
    # Tool and read-aloud buttons are drawn without words: a press counts only on the button itself.
    m.shape("tool_face", bg.rect(0, 0, 110, 80, "#ffffff", "#8a5cc2", 3, 14))
    m.shape("bucket_icon", bucket_art(35, 26))
    m.shape("eraser_icon", eraser_art(31, 16))
    m.clip("bucket_btn", 1, [bg.placement("tool_face"), bg.placement("bucket_icon")])
    m.clip("eraser_btn", 1, [bg.placement("tool_face"), bg.placement("eraser_icon")])
    m.place("bucket_btn", "bucketBtn", 660, 90)
    m.place("eraser_btn", "eraserBtn", 660, 205)
    for text_id, label, y in (("lbl_bucket", "油漆桶", 172), ("lbl_eraser", "橡皮擦", 287)):
        m.text(text_id, label, 110, 28, size=18, color="#8a5cc2", bold=True, align="center")
        m.place(text_id, None, 660, y)
    m.shape("read_face", bg.rect(0, 0, 60, 76, "#fff4e6", "#f29e4c", 3, 12))
    for i in (1, 2):
        m.shape("speaker%d" % i, speaker_art(i))
        m.clip("read_btn%d" % i, 1, [bg.placement("read_face"), bg.placement("speaker%d" % i)])
        m.place("read_btn%d" % i, "mc_read%d" % i, 650 + (i - 1) * 70, 330)
    m.text("lbl_read", "聽一聽", 130, 28, size=18, color="#f29e4c", bold=True, align="center")
    m.place("lbl_read", None, 650, 410)
    # The cursors stand beside the pointer, up and to the right of it, so a press reaches the region.
    m.shape("bucket_cursor_art", bucket_art(10, -44, 0.8))
    m.shape("eraser_cursor_art", eraser_art(8, -46, 0.8))
    m.clip("bucket_cursor", 1, [bg.placement("bucket_cursor_art")])
    m.clip("eraser_cursor", 1, [bg.placement("eraser_cursor_art")])
    m.place("bucket_cursor", "mc_bucket")
    m.place("eraser_cursor", "mc_eraser")
    book.add(book.content_path(4, 4, 2), m)


def build(book):
    praise_page(book)
    stepper_pages(book)
    connect_page(book)
    song_page(book)
    colouring_page(book)
