"""Unit 4, section 1 of the demo book: find, read, circle and match.

Content 1 ("wordTime") is a deck of five animal word cards (mc_card, one frame a card) with btn_prev,
btn_next and btn_read; each card is read aloud (sound_1 ... sound_5, spoken by espeak-ng). Content 2
("CircleGame") asks for the fruit among six pictures: rightAns1..3 with their red circles ans1..3, three
wrongAns pictures, btn_ans and clearBtn. Content 3 ("WaterGame") pairs animals (wate1..4) with their food
(pool1..4). Contents 41 and 42 ("custom16") are a hidden-item hunt in two pictures, a park and the seaside,
stepped between with btn_down and btn_up: the items a... lie transparent over the things drawn in the picture,
hit1 and hit2 are the picture's wrong areas, btn_mouse starts the hunt and clearBtn hides the items again.
Every game explains itself first (sound_explain), so its pictures react only once it has been heard.
"""
import math
import os

import bookgen as bg
from pages_sound import fill, spoken

SECTION_TITLES = {(4, 1): "找一找、配一配"}
SECTIONS = {(4, 1): {1: "動物字卡：唸一唸", 2: "圈一圈：哪些是水果？", 3: "配一配：動物愛吃什麼？",
                     41: "找一找：藏起來的東西"}}

# Note frequencies (Hz).
C5, E5, G5, C6 = 523, 659, 784, 1047


# --- sounds ------------------------------------------------------------------------------------------
def feedback_sounds(m, book, right=True, wrong=True):
    s = book.sounds
    if right:
        m.sound("snd_right", bg.tone_wav(os.path.join(s, "ding.wav"), [C6, G5 * 2], 140), export="sound_right")
    if wrong:
        m.sound("snd_wrong", bg.tone_wav(os.path.join(s, "buzz.wav"), [147, 131], 220), export="sound_wrong")


# --- pictures ----------------------------------------------------------------------------------------
def blobs(color, shapes, line=None):
    """Each shape filled on its own, so that where they overlap stays filled."""
    cmds = []
    for shape in shapes:
        cmds += fill(color, shape, line=line)
    return cmds


def line(color, width, *cmds):
    return [["lineStyle", width, color]] + [list(c) for c in cmds]


def cat_art(x, y):
    return (fill("#9e9e9e", ["moveTo", x - 40, y - 20], ["lineTo", x - 30, y - 62], ["lineTo", x - 8, y - 36],
                 line="#616161") +
            fill("#9e9e9e", ["moveTo", x + 40, y - 20], ["lineTo", x + 30, y - 62], ["lineTo", x + 8, y - 36],
                 line="#616161") +
            fill("#bdbdbd", ["drawCircle", x, y, 44], line="#616161") +
            fill("#4caf50", ["drawEllipse", x - 22, y - 14, 12, 16], ["drawEllipse", x + 10, y - 14, 12, 16]) +
            fill("#f48fb1", ["moveTo", x - 6, y + 8], ["lineTo", x + 6, y + 8], ["lineTo", x, y + 15]) +
            line("#424242", 2, ["moveTo", x - 12, y + 14], ["lineTo", x - 44, y + 8], ["moveTo", x - 12, y + 18],
                 ["lineTo", x - 44, y + 22], ["moveTo", x + 12, y + 14], ["lineTo", x + 44, y + 8],
                 ["moveTo", x + 12, y + 18], ["lineTo", x + 44, y + 22]))


def dog_art(x, y):
    return (fill("#d7a86e", ["drawCircle", x, y, 42], line="#8d6e63") +
            fill("#8d6e63", ["drawEllipse", x - 56, y - 30, 24, 58], ["drawEllipse", x + 32, y - 30, 24, 58]) +
            fill("#f5deb3", ["drawEllipse", x - 22, y + 2, 44, 34]) +
            fill("#212121", ["drawCircle", x - 15, y - 12, 5], ["drawCircle", x + 15, y - 12, 5],
                 ["drawEllipse", x - 9, y + 4, 18, 12]) +
            fill("#e57373", ["drawEllipse", x - 6, y + 22, 12, 12]))


def fish_art(x, y, color="#42a5f5"):
    return (fill(color, ["moveTo", x + 28, y], ["lineTo", x + 56, y - 24], ["lineTo", x + 56, y + 24],
                 line="#1565c0") +
            fill(color, ["drawEllipse", x - 48, y - 26, 84, 52], line="#1565c0") +
            fill("#ffffff", ["drawCircle", x - 26, y - 6, 8]) + fill("#212121", ["drawCircle", x - 26, y - 6, 4]) +
            line("#1565c0", 2, ["moveTo", x - 4, y - 20], ["curveTo", x + 6, y, x - 4, y + 20]))


def bird_art(x, y, color="#ffca28"):
    return (fill(color, ["drawCircle", x, y + 6, 36], line="#f57f17") +
            fill("#ffb300", ["drawEllipse", x - 10, y, 40, 26], line="#f57f17") +
            fill(color, ["drawCircle", x - 22, y - 26, 22], line="#f57f17") +
            fill("#ff7043", ["moveTo", x - 44, y - 28], ["lineTo", x - 62, y - 22], ["lineTo", x - 44, y - 18]) +
            fill("#212121", ["drawCircle", x - 28, y - 30, 4]))


def rabbit_art(x, y):
    return (fill("#fafafa", ["drawEllipse", x - 28, y - 86, 20, 62], ["drawEllipse", x + 8, y - 86, 20, 62],
                 line="#9e9e9e") +
            fill("#f8bbd0", ["drawEllipse", x - 23, y - 78, 10, 46], ["drawEllipse", x + 13, y - 78, 10, 46]) +
            fill("#fafafa", ["drawCircle", x, y, 40], line="#9e9e9e") +
            fill("#e53935", ["drawCircle", x - 14, y - 8, 5], ["drawCircle", x + 14, y - 8, 5]) +
            fill("#f48fb1", ["drawCircle", x, y + 8, 5]) +
            line("#9e9e9e", 2, ["moveTo", x, y + 13], ["lineTo", x, y + 20], ["moveTo", x - 8, y + 24],
                 ["curveTo", x, y + 28, x + 8, y + 24]))


def bone_art(x, y):
    return (blobs("#fff8e1", [["drawCircle", x - 40, y - 10, 12], ["drawCircle", x - 40, y + 10, 12],
                              ["drawCircle", x + 40, y - 10, 12], ["drawCircle", x + 40, y + 10, 12]], line="#bcaaa4") +
            fill("#fff8e1", ["drawRect", x - 40, y - 9, 80, 18]))


def carrot_art(x, y):
    return (fill("#66bb6a", ["moveTo", x, y - 30], ["lineTo", x - 18, y - 56], ["lineTo", x - 2, y - 40],
                 ["lineTo", x + 2, y - 62], ["lineTo", x + 6, y - 40], ["lineTo", x + 22, y - 54]) +
            fill("#ff9800", ["moveTo", x - 18, y - 32], ["lineTo", x + 18, y - 32], ["lineTo", x, y + 44],
                 line="#e65100") +
            line("#e65100", 2, ["moveTo", x - 8, y - 10], ["lineTo", x + 2, y - 10], ["moveTo", x - 2, y + 10],
                 ["lineTo", x + 6, y + 10]))


def worm_art(x, y):
    return (blobs("#f06292", [["drawCircle", x - 36, y + 6, 12], ["drawCircle", x - 16, y - 4, 13],
                              ["drawCircle", x + 6, y + 4, 13], ["drawCircle", x + 28, y - 6, 14]], line="#ad1457") +
            fill("#212121", ["drawCircle", x + 32, y - 10, 3]))


def apple_art(x, y):
    return (blobs("#e53935", [["drawCircle", x - 14, y + 6, 34], ["drawCircle", x + 14, y + 6, 34]], line="#b71c1c") +
            fill("#e53935", ["drawCircle", x, y + 8, 30]) +
            line("#6d4c41", 5, ["moveTo", x, y - 24], ["lineTo", x + 4, y - 44]) +
            fill("#43a047", ["drawEllipse", x + 6, y - 46, 28, 14]) +
            fill("#ffcdd2", ["drawEllipse", x - 30, y - 10, 14, 20]))


def banana_art(x, y):
    return (fill("#fdd835", ["moveTo", x - 50, y - 30], ["curveTo", x - 40, y + 40, x + 50, y + 30],
                 ["curveTo", x + 54, y + 22, x + 46, y + 16], ["curveTo", x - 20, y + 20, x - 38, y - 34],
                 line="#f9a825", thickness=3) +
            fill("#5d4037", ["drawRect", x - 54, y - 40, 10, 10]))


def grapes_art(x, y):
    cmds = line("#6d4c41", 5, ["moveTo", x, y - 40], ["lineTo", x + 6, y - 56])
    for dx, dy in ((-24, -26), (0, -26), (24, -26), (-12, -6), (12, -6), (-24, 14), (0, 14), (24, 14),
                   (-12, 34), (12, 34), (0, 52)):
        cmds += fill("#8e24aa", ["drawCircle", x + dx, y + dy, 12], line="#4a148c")
    return cmds + fill("#43a047", ["drawEllipse", x + 6, y - 58, 30, 14])


def car_art(x, y):
    return (fill("#1e88e5", ["drawRoundRect", x - 56, y - 10, 112, 36, 12], line="#0d47a1") +
            fill("#1e88e5", ["drawRoundRect", x - 32, y - 36, 62, 32, 12], line="#0d47a1") +
            fill("#bbdefb", ["drawRect", x - 24, y - 30, 22, 20], ["drawRect", x + 4, y - 30, 20, 20]) +
            fill("#263238", ["drawCircle", x - 30, y + 28, 14], ["drawCircle", x + 30, y + 28, 14]) +
            fill("#b0bec5", ["drawCircle", x - 30, y + 28, 6], ["drawCircle", x + 30, y + 28, 6]))


def ball_art(x, y, r=40):
    return (fill("#ffffff", ["drawCircle", x, y, r], line="#d32f2f", thickness=3) +
            fill("#ef5350", ["moveTo", x - r, y], ["curveTo", x, y - r * 0.5, x + r, y],
                 ["curveTo", x, y + r * 0.5, x - r, y]) +
            fill("#42a5f5", ["drawCircle", x, y - r * 0.62, r * 0.22], ["drawCircle", x, y + r * 0.62, r * 0.22]))


def house_art(x, y):
    return (fill("#d84315", ["moveTo", x - 56, y - 8], ["lineTo", x, y - 56], ["lineTo", x + 56, y - 8],
                 line="#8d2a0b") +
            fill("#ffe0b2", ["drawRect", x - 44, y - 8, 88, 60], line="#8d6e63") +
            fill("#6d4c41", ["drawRect", x - 12, y + 16, 24, 36]) +
            fill("#81d4fa", ["drawRect", x + 20, y + 2, 18, 18], ["drawRect", x - 38, y + 2, 18, 18]))


def star_art(x, y, r=16, color="#ffd54f", edge="#f9a825"):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    cmds = [["moveTo"] + list(pts[0])] + [["lineTo"] + list(p) for p in pts[1:]] + [["lineTo"] + list(pts[0])]
    return fill(color, *cmds, line=edge)


# --- 5-4-4-1: word cards ------------------------------------------------------------------------------
CARDS = [("貓", "māo", cat_art, "貓。小貓喵喵叫。"),
         ("狗", "gǒu", dog_art, "狗。小狗汪汪叫。"),
         ("魚", "yú", fish_art, "魚。小魚在水裡游。"),
         ("鳥", "niǎo", bird_art, "鳥。小鳥在天上飛。"),
         ("兔", "tù", rabbit_art, "兔。小白兔蹦蹦跳。")]


def word_cards_page(book):
    m = bg.content_page("wordTime", None, "找一找、配一配 1　動物字卡",
                        "按「唸一唸」聽字卡，按兩邊的箭頭換下一張。", book.sounds)
    frames = []
    m.shape("card_face", bg.rect(0, 0, 400, 340, "#fffdf5", "#f29e4c", 4, 28) +
            bg.rect(20, 20, 360, 200, "#e8f4ff", None, 0, 18))
    for i, (word, pinyin, art, reading) in enumerate(CARDS, 1):
        m.shape("card_art%d" % i, art(200, 130))
        m.text("card_word%d" % i, word, 200, 90, size=72, color="#333333", bold=True, align="center")
        m.text("card_pinyin%d" % i, pinyin, 200, 40, size=26, color="#f29e4c", align="center")
        m.text("card_count%d" % i, "%d / %d" % (i, len(CARDS)), 80, 30, size=16, color="#9e9e9e", align="right")
        frames += [bg.placement("card_art%d" % i, None, 0, 0, i, i),
                   bg.placement("card_word%d" % i, None, 40, 226, i, i),
                   bg.placement("card_pinyin%d" % i, None, 190, 262, i, i),
                   bg.placement("card_count%d" % i, None, 300, 300, i, i)]
        m.sound("snd_card%d" % i, spoken(book, "card%d" % i, reading, [C5, E5, G5]), export="sound_%d" % i)
    m.clip("deck", len(CARDS), [bg.placement("card_face")] + frames, [{"frame": 1, "action": "stop"}])
    m.place("deck", "mc_card", 200, 90)
    for sid, label, x in (("arrow_prev", "◀ 上一張", 40), ("arrow_next", "下一張 ▶", 630)):
        bg.label_button(m, sid, label, 130, 64, "#3d7dd8", size=20)
        m.place(sid, "btn_prev" if x < 400 else "btn_next", x, 228)
    bg.label_button(m, "read_btn", "唸一唸", 170, 54, "#3fa34d")
    m.place("read_btn", "btn_read", 315, 438)
    book.add(book.content_path(4, 1, 1), m)


# --- 5-4-4-2: circle the fruit ------------------------------------------------------------------------
def picture_card(m, sid, art, label):
    """A clip of one picture on a white card, 180 by 150."""
    m.shape(sid + "_face", bg.rect(0, 0, 180, 150, "#ffffff", "#b0bec5", 2, 16))
    m.shape(sid + "_art", art)
    m.text(sid + "_label", label, 180, 30, size=18, color="#555555", align="center")
    m.clip(sid, 1, [bg.placement(sid + "_face"), bg.placement(sid + "_art"),
                    bg.placement(sid + "_label", None, 0, 118)])
    return sid


def circle_game_page(book):
    m = bg.content_page("CircleGame", None, "找一找、配一配 2　圈一圈：哪些是水果？",
                        "先聽題目，再按下每一種水果把它圈起來。", book.sounds)
    m.sound("snd_explain", spoken(book, "circle_explain", "請仔細看，把圖裡所有的水果圈起來。", [G5, E5, C5]),
            export="sound_explain")
    m.sound("snd_end", spoken(book, "circle_end", "你把水果全部圈出來了，真厲害！", [C5, E5, G5, C6]),
            export="sound_end")
    feedback_sounds(m, book)
    # Two rows of three: fruit and other things mixed.
    pictures = [("rightAns1", apple_art, "蘋果"), ("wrongAns", car_art, "汽車"), ("rightAns2", banana_art, "香蕉"),
                ("wrongAns", ball_art, "皮球"), ("rightAns3", grapes_art, "葡萄"), ("wrongAns", house_art, "房子")]
    m.shape("red_ring", [["lineStyle", 7, "#e53935"], ["drawEllipse", 0, 0, 200, 170]])
    m.clip("ring", 1, [bg.placement("red_ring")])
    rings = []
    for i, (name, art, label) in enumerate(pictures):
        x, y = 95 + (i % 3) * 215, 95 + (i // 3) * 190
        m.place(picture_card(m, "pic%d" % i, art(90, 62), label), name, x, y)
        if name.startswith("rightAns"):
            rings.append(("ans" + name[len("rightAns"):], x - 10, y - 10))
    for name, x, y in rings:
        m.place("ring", name, x, y)
    # The answer button: frame 1 offers the answers, frame 2 hides them again.
    m.shape("ans_face", bg.rect(0, 0, 170, 54, "#f29e4c", "#ffffff", 2, 18))
    m.shape("ans_face_on", bg.rect(0, 0, 170, 54, "#c0392b", "#ffffff", 2, 18))
    m.text("ans_show", "看答案", 170, 34, size=22, color="#ffffff", bold=True, align="center")
    m.text("ans_hide", "收起答案", 170, 34, size=22, color="#ffffff", bold=True, align="center")
    m.clip("answer_button", 2, [bg.placement("ans_face", None, 0, 0, 1, 1), bg.placement("ans_show", None, 0, 10, 1, 1),
                                bg.placement("ans_face_on", None, 0, 0, 2, 2),
                                bg.placement("ans_hide", None, 0, 10, 2, 2)],
           [{"frame": 1, "action": "stop"}])
    m.place("answer_button", "btn_ans", 40, 436)
    bg.label_button(m, "clear_btn", "重來", 150, 54, "#6b7a8f")
    m.place("clear_btn", "clearBtn", 40 + 180, 436)
    book.add(book.content_path(4, 1, 2), m)


# --- 5-4-4-3: match animals and their food ----------------------------------------------------------
PAIRS = [("1", "小貓", cat_art, "魚", fish_art), ("2", "小狗", dog_art, "骨頭", bone_art),
         ("3", "小兔", rabbit_art, "紅蘿蔔", carrot_art), ("4", "小鳥", bird_art, "小蟲", worm_art)]


def match_card(m, sid, art, label, frames):
    """A card of 150 by 160: frame 1 as it rests, 2 selected, 3 (items only) matched."""
    m.shape(sid + "_f1", bg.rect(0, 0, 150, 160, "#ffffff", "#90a4ae", 3, 18))
    m.shape(sid + "_f2", bg.rect(-4, -4, 158, 168, "#fff6c7", "#f2a900", 6, 20))
    m.shape(sid + "_f3", bg.rect(0, 0, 150, 160, "#e3f6e5", "#3fa34d", 5, 18) +
            line("#3fa34d", 8, ["moveTo", 108, 22], ["lineTo", 120, 36], ["lineTo", 140, 10]))
    m.shape(sid + "_art", art)
    m.text(sid + "_label", label, 150, 30, size=20, color="#444444", bold=True, align="center")
    looks = [bg.placement(sid + "_f%d" % f, None, 0, 0, f, f) for f in range(1, frames + 1)]
    m.clip(sid, frames, looks + [bg.placement(sid + "_art"), bg.placement(sid + "_label", None, 0, 124)],
           [{"frame": 1, "action": "stop"}])
    return sid


def match_game_page(book):
    m = bg.content_page("WaterGame", None, "找一找、配一配 3　配一配：動物愛吃什麼？",
                        "先按一隻動物，再按牠愛吃的食物；配錯了就再試一次。", book.sounds)
    m.sound("snd_explain", spoken(book, "match_explain", "小動物肚子餓了。先按一隻動物，再按牠愛吃的食物。",
                                  [C5, G5, E5]), export="sound_explain")
    m.sound("snd_end", spoken(book, "match_end", "全部配對成功，小動物都吃飽了！", [C5, E5, G5, C6]),
            export="sound_end")
    feedback_sounds(m, book)
    m.text("row_animals", "動物", 60, 30, size=20, color="#8a5cc2", bold=True)
    m.place("row_animals", None, 24, 160)
    m.text("row_food", "食物", 60, 30, size=20, color="#8a5cc2", bold=True)
    m.place("row_food", None, 24, 350)
    for i, (key, animal, animal_art, _, _) in enumerate(PAIRS):
        m.place(match_card(m, "animal" + key, animal_art(75, 66), animal, 3), "wate" + key, 95 + i * 172, 90)
    food_order = [2, 4, 1, 3]  # shuffled under the animals
    for i, key in enumerate(food_order):
        _, _, _, food, food_art = PAIRS[key - 1]
        m.place(match_card(m, "food%d" % key, food_art(75, 70), food, 2), "pool%d" % key, 95 + i * 172, 280)
    bg.label_button(m, "clear_btn", "重來", 150, 54, "#6b7a8f")
    m.place("clear_btn", "clearBtn", 40, 436)
    book.add(book.content_path(4, 1, 3), m)


# --- 5-4-4-41 and 42: the hidden-item hunt --------------------------------------------------------------
def hunt_page(book, content, title, scene, items, sky_height, step):
    """A picture of 720 by 340 at (40, 84) with `items` [(name, x, y, w, h, label)] found over it."""
    m = bg.content_page("custom16", "content%d" % content, "找一找、配一配 4　" + title,
                        "按「開始找」，再到圖裡找出藏起來的東西。", book.sounds)
    feedback_sounds(m, book)
    m.sound("snd_win", spoken(book, "hunt_win", "太棒了，你全部都找到了！", [C5, E5, G5, C6, G5, C6]),
            export="sound_win")
    m.shape("scene%d" % content, scene)
    m.place("scene%d" % content)
    # The wrong areas lie over the picture, transparent: the sky (hit1) and the ground (hit2).
    m.shape("area_sky", bg.rect(0, 0, 720, sky_height, "#ffffff"))
    m.shape("area_ground", bg.rect(0, 0, 720, 340 - sky_height, "#ffffff"))
    m.clip("sky_area", 1, [bg.placement("area_sky")])
    m.clip("ground_area", 1, [bg.placement("area_ground")])
    m.place("ground_area", "hit2", 40, 84 + sky_height, alpha=0)
    m.place("sky_area", "hit1", 40, 84, alpha=0)
    # Each item: frame 1 its spot (transparent on the page), frame 2 a ring and the thing's name.
    for name, x, y, w, h, label in items:
        sid = "item_" + name
        m.shape(sid + "_spot", bg.rect(0, 0, w, h, "#ffffff"))
        m.shape(sid + "_ring", [["lineStyle", 6, "#e53935"], ["drawEllipse", -8, -8, w + 16, h + 16]])
        m.text(sid + "_label", label, 90, 30, size=18, color="#ffffff", bold=True, align="center",
               background="#e53935")
        # The name goes under the thing, or over it near the bottom of the picture (clear of the buttons).
        label_y = h + 8 if y + h < 84 + 250 else -44
        m.clip(sid, 2, [bg.placement(sid + "_spot", None, 0, 0, 1, 1), bg.placement(sid + "_ring", None, 0, 0, 2, 2),
                        bg.placement(sid + "_label", None, w / 2 - 45, label_y, 2, 2)],
               [{"frame": 1, "action": "stop"}])
        m.place(sid, name, x, y)
    m.text("found_hint", "共有 %d 樣東西藏在圖裡" % len(items), 260, 30, size=18, color="#8a5cc2", bold=True)
    m.place("found_hint", None, 500, 440)
    bg.label_button(m, "start_btn", "開始找", 150, 54, "#3fa34d")
    m.place("start_btn", "btn_mouse", 40, 436)
    bg.label_button(m, "clear_btn", "重來", 120, 54, "#6b7a8f")
    m.place("clear_btn", "clearBtn", 200, 436)
    if step == "down":
        bg.label_button(m, "step_btn", "下一張 ▶", 140, 54, "#3d7dd8", size=20)
        bg.place_button(m, "step_btn", "btn_down", 330, 436, 140, 54)
    else:
        bg.label_button(m, "step_btn", "◀ 上一張", 140, 54, "#3d7dd8", size=20)
        bg.place_button(m, "step_btn", "btn_up", 330, 436, 140, 54)
    book.add(book.content_path(4, 1, content), m)


def park_scene():
    x0, y0 = 40, 84
    return (fill("#bfe3ff", ["drawRoundRect", x0, y0, 720, 340, 18], line="#8a5cc2", thickness=3) +
            fill("#ffd54f", ["drawCircle", x0 + 640, y0 + 60, 34]) +
            blobs("#ffffff", [["drawEllipse", x0 + 120, y0 + 40, 110, 36], ["drawEllipse", x0 + 160, y0 + 24, 80, 40]]) +
            # the kite, small in the sky
            fill("#ef5350", ["moveTo", x0 + 430, y0 + 30], ["lineTo", x0 + 452, y0 + 56], ["lineTo", x0 + 430, y0 + 88],
                 ["lineTo", x0 + 408, y0 + 56]) +
            line("#795548", 2, ["moveTo", x0 + 430, y0 + 88], ["curveTo", x0 + 420, y0 + 120, x0 + 440, y0 + 150]) +
            fill("#8bc34a", ["drawRect", x0, y0 + 170, 720, 170]) +
            fill("#7cb342", ["drawEllipse", x0 + 20, y0 + 150, 300, 60]) +
            # the tree, with a yellow bird among its leaves
            fill("#8d6e63", ["drawRect", x0 + 90, y0 + 110, 30, 150]) +
            blobs("#43a047", [["drawCircle", x0 + 70, y0 + 110, 55], ["drawCircle", x0 + 140, y0 + 110, 55],
                              ["drawCircle", x0 + 105, y0 + 70, 60]]) +
            bird_art(x0 + 128, y0 + 80, "#c0ca33") +
            # the bush, with a ball peeping out of it
            blobs("#2e7d32", [["drawCircle", x0 + 300, y0 + 270, 40], ["drawCircle", x0 + 350, y0 + 262, 36],
                              ["drawCircle", x0 + 390, y0 + 282, 30]]) +
            ball_art(x0 + 408, y0 + 300, 18) +
            fill("#2e7d32", ["drawCircle", x0 + 384, y0 + 296, 16]) +
            # the bench, with a cat under it
            cat_art_small(x0 + 560, y0 + 300) +
            fill("#a1887f", ["drawRect", x0 + 480, y0 + 230, 170, 16], ["drawRect", x0 + 480, y0 + 200, 170, 12],
                 line="#6d4c41") +
            fill("#6d4c41", ["drawRect", x0 + 490, y0 + 246, 10, 60], ["drawRect", x0 + 630, y0 + 246, 10, 60]) +
            # the pond
            fill("#64b5f6", ["drawEllipse", x0 + 150, y0 + 280, 120, 40], line="#1e88e5"))


def cat_art_small(x, y):
    return (fill("#757575", ["moveTo", x - 18, y - 10], ["lineTo", x - 13, y - 30], ["lineTo", x - 3, y - 18]) +
            fill("#757575", ["moveTo", x + 18, y - 10], ["lineTo", x + 13, y - 30], ["lineTo", x + 3, y - 18]) +
            blobs("#8d8d8d", [["drawEllipse", x + 10, y, 44, 22], ["drawCircle", x, y - 4, 20]]) +
            fill("#c6ff00", ["drawCircle", x - 8, y - 8, 4], ["drawCircle", x + 8, y - 8, 4]))


def sea_scene():
    x0, y0 = 40, 84
    return (fill("#b3e5fc", ["drawRoundRect", x0, y0, 720, 340, 18], line="#8a5cc2", thickness=3) +
            fill("#ffffff", ["drawEllipse", x0 + 480, y0 + 30, 120, 34]) +
            fill("#0288d1", ["drawRect", x0, y0 + 120, 720, 90]) +
            line("#ffffff", 3, ["moveTo", x0 + 40, y0 + 150], ["curveTo", x0 + 70, y0 + 140, x0 + 100, y0 + 150],
                 ["moveTo", x0 + 300, y0 + 170], ["curveTo", x0 + 330, y0 + 160, x0 + 360, y0 + 170]) +
            # a fish jumping out of the waves
            fish_art(x0 + 560, y0 + 150, "#ff8a65") +
            fill("#ffe0a3", ["drawRect", x0, y0 + 210, 720, 130]) +
            # rocks, with a crab beside them
            blobs("#8d8d8d", [["drawEllipse", x0 + 80, y0 + 230, 120, 70], ["drawEllipse", x0 + 160, y0 + 250, 90, 60]],
                  line="#616161") +
            fill("#e53935", ["drawEllipse", x0 + 216, y0 + 284, 50, 30]) +
            line("#c62828", 4, ["moveTo", x0 + 220, y0 + 296], ["lineTo", x0 + 206, y0 + 282],
                 ["moveTo", x0 + 262, y0 + 296], ["lineTo", x0 + 276, y0 + 282]) +
            # a starfish on the sand and a shell by the bucket
            star_art(x0 + 420, y0 + 300, 24, "#ffb74d", "#ef6c00") +
            fill("#f48fb1", ["moveTo", x0 + 600, y0 + 320], ["curveTo", x0 + 590, y0 + 280, x0 + 620, y0 + 280],
                 ["curveTo", x0 + 650, y0 + 280, x0 + 640, y0 + 320], line="#c2185b") +
            fill("#42a5f5", ["moveTo", x0 + 640, y0 + 250], ["lineTo", x0 + 700, y0 + 250], ["lineTo", x0 + 690, y0 + 320],
                 ["lineTo", x0 + 650, y0 + 320], line="#1565c0") +
            # the sun
            fill("#ffd54f", ["drawCircle", x0 + 90, y0 + 60, 32]))


def build(book):
    word_cards_page(book)
    circle_game_page(book)
    match_game_page(book)
    x0, y0 = 40, 84
    hunt_page(book, 41, "找一找：公園裡藏了什麼？", park_scene(),
              [("aKite", x0 + 404, y0 + 28, 52, 64, "風箏"), ("aBird", x0 + 64, y0 + 46, 90, 80, "小鳥"),
               ("aBall", x0 + 386, y0 + 278, 44, 42, "皮球"), ("aCat", x0 + 538, y0 + 268, 80, 48, "小貓")],
              sky_height=150, step="down")
    hunt_page(book, 42, "找一找：海邊藏了什麼？", sea_scene(),
              [("aFish", x0 + 510, y0 + 122, 110, 58, "小魚"), ("aCrab", x0 + 204, y0 + 274, 76, 44, "螃蟹"),
               ("aStar", x0 + 394, y0 + 274, 52, 52, "海星"), ("aShell", x0 + 588, y0 + 274, 64, 52, "貝殼")],
              sky_height=120, step="up")
