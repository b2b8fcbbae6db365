"""Unit 3, section 2 of the demo book, contents 4 and 5: two matching exercises, each with a second exercise on
a sub-page (contents 41 and 51) that its btn_down opens and whose btn_up leads back.

Content 4 ("custom14") sorts animals into their homes: two sky slots (hit1a, hit1b, key 1) and two sea
slots (hit2a, hit2b, key 2); the pieces photo11 (bird), photo12 (butterfly), photo21 (fish) and photo22
(octopus) each carry their key and their variant, and a filled slot shows the bird or fish on frame 2 and
the butterfly or octopus on frame 3. Content 41 sorts the sun and a rainbow into the day, the moon and a star
into the night, in the same way. Content 5 ("custom7") matches pictures to word tags (tagcat, tagdog, taghen)
whose answer zones (hitcat ...) show the picture, beside three sticker sources (stick1 to 3); content 51
does the same with a fish, a bird and a butterfly.
"""
import math
import os

import bookgen as bg
from pages_sound import fill, spoken
from pages_drop_exercises import clip_button, star

SECTIONS = {(3, 2): {4: "分類：動物住哪裡", 5: "配對：圖和字"}}

C5, E5, G5, C6 = 523, 659, 784, 1047


def sounds(book, m):
    s = book.sounds
    m.sound("snd_right", spoken(book, "match_right", "答對了！", [C5, E5, G5, C6]), export="sound_right")
    m.sound("snd_ans", spoken(book, "match_ans", "答對了！", [C5, E5, G5, C6]), export="sound_ans")
    m.sound("snd_wrong", bg.tone_wav(os.path.join(s, "match_buzz.wav"), [196, 0, 185], note_ms=160),
            export="sound_wrong")


# --- pictures, drawn round (0, 0) at size 1 in a 70 by 70 box -------------------------------------------
def bird(ox, oy):
    return (fill("#4f9bd9", ["drawEllipse", ox + 12, oy + 26, 44, 28], line="#2b6aa3") +
            fill("#4f9bd9", ["drawCircle", ox + 52, oy + 28, 11], line="#2b6aa3") +
            fill("#f2a900", ["moveTo", ox + 62, oy + 26], ["lineTo", ox + 72, oy + 30], ["lineTo", ox + 62, oy + 33]) +
            fill("#2b6aa3", ["moveTo", ox + 24, oy + 30], ["lineTo", ox + 40, oy + 8], ["lineTo", ox + 44, oy + 32]) +
            fill("#222222", ["drawCircle", ox + 55, oy + 25, 2]))


def butterfly(ox, oy):
    return (fill("#e573b5", ["drawEllipse", ox + 6, oy + 8, 28, 30], line="#a53f7c") +
            fill("#e573b5", ["drawEllipse", ox + 36, oy + 8, 28, 30], line="#a53f7c") +
            fill("#f7b6d9", ["drawEllipse", ox + 12, oy + 36, 22, 22], line="#a53f7c") +
            fill("#f7b6d9", ["drawEllipse", ox + 36, oy + 36, 22, 22], line="#a53f7c") +
            fill("#5d4037", ["drawRoundRect", ox + 32, oy + 10, 6, 50, 6]))


def fish(ox, oy):
    return (fill("#ff8a3d", ["drawEllipse", ox + 8, oy + 20, 46, 30], line="#c55a11") +
            fill("#ff8a3d", ["moveTo", ox + 52, oy + 35], ["lineTo", ox + 68, oy + 20], ["lineTo", ox + 68, oy + 50],
                 line="#c55a11") +
            fill("#222222", ["drawCircle", ox + 20, oy + 31, 3]))


def octopus(ox, oy):
    cmds = fill("#9c6ade", ["drawCircle", ox + 35, oy + 26, 20], line="#6a3fb0")
    for i in range(5):
        cmds += fill("#9c6ade", ["drawRoundRect", ox + 14 + i * 9, oy + 38, 6, 26, 6])
    return cmds + fill("#ffffff", ["drawCircle", ox + 28, oy + 24, 4], ["drawCircle", ox + 42, oy + 24, 4])


def cat(ox, oy):
    return (fill("#f0a35e", ["drawCircle", ox + 35, oy + 38, 24], line="#b5651d") +
            fill("#f0a35e", ["moveTo", ox + 14, oy + 26], ["lineTo", ox + 16, oy + 4], ["lineTo", ox + 32, oy + 16],
                 line="#b5651d") +
            fill("#f0a35e", ["moveTo", ox + 56, oy + 26], ["lineTo", ox + 54, oy + 4], ["lineTo", ox + 38, oy + 16],
                 line="#b5651d") +
            fill("#222222", ["drawCircle", ox + 27, oy + 36, 3], ["drawCircle", ox + 43, oy + 36, 3]) +
            fill("#e0605a", ["drawCircle", ox + 35, oy + 45, 3]))


def dog(ox, oy):
    return (fill("#c8a27a", ["drawCircle", ox + 35, oy + 36, 24], line="#8a6440") +
            fill("#8a6440", ["drawEllipse", ox + 6, oy + 18, 16, 34], ["drawEllipse", ox + 48, oy + 18, 16, 34]) +
            fill("#222222", ["drawCircle", ox + 27, oy + 32, 3], ["drawCircle", ox + 43, oy + 32, 3],
                 ["drawEllipse", ox + 29, oy + 42, 12, 8]))


def hen(ox, oy):
    return (fill("#ffffff", ["drawEllipse", ox + 10, oy + 22, 46, 38], line="#999999") +
            fill("#ffffff", ["drawCircle", ox + 52, oy + 20, 12], line="#999999") +
            fill("#e53935", ["drawCircle", ox + 52, oy + 6, 5]) +
            fill("#f2a900", ["moveTo", ox + 63, oy + 18], ["lineTo", ox + 72, oy + 22], ["lineTo", ox + 63, oy + 25]) +
            fill("#222222", ["drawCircle", ox + 55, oy + 18, 2]))


def heart(ox, oy, color="#e91e63"):
    x, y = ox + 35, oy + 30
    return fill(color, ["moveTo", x, y + 22], ["curveTo", x - 34, y - 2, x - 14, y - 28],
                ["curveTo", x - 2, y - 32, x, y - 14], ["curveTo", x + 2, y - 32, x + 14, y - 28],
                ["curveTo", x + 34, y - 2, x, y + 22], line="#ad1457")


def sun(ox, oy):
    cmds = fill("#ffca28", ["drawCircle", ox + 35, oy + 35, 17], line="#f57f17")
    for k in range(8):
        a = k * math.pi / 4
        cmds += [["lineStyle", 4, "#f57f17"], ["moveTo", ox + 35 + 23 * math.cos(a), oy + 35 + 23 * math.sin(a)],
                 ["lineTo", ox + 35 + 32 * math.cos(a), oy + 35 + 32 * math.sin(a)]]
    return cmds


def rainbow(ox, oy):
    """Six bands, each half of a circle round (35, 58)."""
    cmds = []
    for i, color in enumerate(("#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#8e24aa")):
        r = 33 - i * 4
        cmds += [["lineStyle", 4, color], ["moveTo", ox + 35 - r, oy + 58],
                 ["curveTo", ox + 35, oy + 58 - 2 * r, ox + 35 + r, oy + 58]]
    # A cloud at each foot, one fill per puff: overlapping circles in one fill leave holes where they cross.
    for x in (ox, ox + 50):
        for dx, dy, r in ((0, 60, 7), (10, 56, 9), (19, 61, 6)):
            cmds += fill("#ffffff", ["drawCircle", x + dx, oy + dy, r], line="#b0bec5", thickness=1.5)
    return cmds


def moon(ox, oy):
    """A crescent, open to the right."""
    return fill("#fff176", ["moveTo", ox + 42, oy + 6], ["curveTo", ox - 22, oy + 35, ox + 42, oy + 64],
                ["curveTo", ox + 26, oy + 35, ox + 42, oy + 6], line="#f9a825")


def night_star(ox, oy):
    return star(ox + 35, oy + 35, 30, "#ffd54f")


def eraser_cursor(m):
    """The eraser's cursor: a rubber block round its registration point."""
    m.shape("eraser_cursor_art", fill("#f48fb1", ["drawRoundRect", -16, -12, 32, 24, 6], line="#ad1457"))
    m.clip("eraser_cursor", 1, [bg.placement("eraser_cursor_art")])


# --- 5-3-2-4 and 41: things sorted into their places (custom14) ----------------------------------------
HOMES = {
    "4": ("練習 4　分類：動物住哪裡（1/2）", "把會飛的放到天空，住在水裡的放到海洋。按橡皮擦再按格子可以拿回來。",
          [("天空", "#d6ecff", "#4f9bd9", "#2b6aa3", bird, butterfly), ("海洋", "#c7f0ec", "#2a9d8f", "#1f776c", fish, octopus)]),
    "41": ("練習 4　分類：白天和晚上（2/2）", "把白天和晚上看到的東西放好。按橡皮擦再按格子可以拿回來。",
           [("白天", "#fff8e1", "#f9a825", "#e65100", sun, rainbow), ("晚上", "#303f9f", "#1a237e", "#ffffff", moon, night_star)]),
}

def homes_page(book, content):
    """Two places, each with two slots (keys 1 and 2); the pieces "photo" + key + variant lie on cards on the
    right, and a filled slot shows its place's first thing on frame 2 and the second on frame 3."""
    title, hint, places = HOMES[content]
    m = bg.content_page("custom14", "content" + content, title, hint, book.sounds)
    sounds(book, m)
    pieces = []
    for key, (label, paper, line, ink, first, second) in enumerate(places, start=1):
        y = 82 + (key - 1) * 180
        m.shape("place%d" % key, bg.rect(0, 0, 390, 170, paper, line, 3, 18))
        m.text("place_label%d" % key, label, 100, 30, size=22, color=ink, bold=True)
        m.place("place%d" % key, None, 30, y)
        m.place("place_label%d" % key, None, 44, y + 6)
        # Each slot: frame 1 empty, frame 2 the first thing of its place, frame 3 the second.
        m.shape("slot_empty%d" % key, bg.rect(0, 0, 110, 110, "#ffffff", "#9e9e9e", 2, 14))
        m.shape("slot_a%d" % key, bg.rect(0, 0, 110, 110, "#ffffff", "#43a047", 3, 14) + first(20, 20))
        m.shape("slot_b%d" % key, bg.rect(0, 0, 110, 110, "#ffffff", "#43a047", 3, 14) + second(20, 20))
        m.clip("slot%d" % key, 3, [bg.placement("slot_empty%d" % key, None, 0, 0, 1, 1),
                                   bg.placement("slot_a%d" % key, None, 0, 0, 2, 2),
                                   bg.placement("slot_b%d" % key, None, 0, 0, 3, 3)], [{"frame": 1, "action": "stop"}])
        m.place("slot%d" % key, "hit%da" % key, 150, y + 14)
        m.place("slot%d" % key, "hit%db" % key, 280, y + 14)
        pieces += [("photo%d1" % key, first), ("photo%d2" % key, second)]
    # The pieces, on cards along the right, the places mixed; the registration point is the card's top-left.
    for i, (name, art) in enumerate(pieces[0::2] + pieces[1::2]):
        m.shape("card_" + name, bg.rect(0, 0, 90, 90, "#fffaf0", "#f2a900", 2, 12) + art(10, 10))
        m.clip("piece_" + name, 1, [bg.placement("card_" + name)])
        m.place("piece_" + name, name, 460 + (i % 2) * 105, 100 + (i // 2) * 110)
    clip_button(m, "eraserBtn", "橡皮擦", 460, 340, 95, 46, "#ad1457")
    clip_button(m, "btn_mouse", "滑鼠", 565, 340, 95, 46, "#3d7dd8")
    clip_button(m, "clearBtn", "重來", 670, 340, 95, 46, "#455a64")
    clip_button(m, *bg.step_for(content), 615, 410, 150, 46, "#3d7dd8")
    eraser_cursor(m)
    m.place("eraser_cursor", "eraserCursor", 0, 0)
    m.action(1, "stop")
    book.add(book.content_path(3, 2, content), m)


# --- 5-3-2-5 and 51: pictures to words, with stickers (custom7) ------------------------------------------
WORDS = {
    "5": ("練習 5　配對：圖和字（1/2）", [("cat", "貓", cat), ("dog", "狗", dog), ("hen", "雞", hen)], [1, 2, 0]),
    "51": ("練習 5　配對：圖和字（2/2）", [("fish", "魚", fish), ("bird", "鳥", bird), ("fly", "蝴蝶", butterfly)],
           [2, 0, 1]),
}


def words_page(book, content):
    """Three word tags ("tag" + key) over their answer zones ("hit" + key), the pictures ("photo" + key) in
    another order below them, and three sticker sources (stick1 to 3) on the right."""
    title, animals, order = WORDS[content]
    m = bg.content_page("custom7", "content" + content, title,
                        "把圖片拖到正確的字上；右邊的貼紙可以貼在任何地方。", book.sounds)
    sounds(book, m)
    for i, (key, word, art) in enumerate(animals):
        x = 40 + i * 150
        # The word tag, the drop target.
        m.shape("tag_face_" + key, bg.rect(0, 0, 130, 60, "#fff3c4", "#f2a900", 3, 14))
        m.text("tag_word_" + key, word, 130, 50, size=34, color="#5a3d91", bold=True, align="center")
        m.clip("tag_" + key, 1, [bg.placement("tag_face_" + key), bg.placement("tag_word_" + key, None, 0, 6)])
        m.place("tag_" + key, "tag" + key, x, 90)
        # Its answer zone: empty, then the picture.
        m.shape("zone_empty_" + key, bg.rect(0, 0, 130, 110, "#ffffff", "#bdbdbd", 2, 14))
        m.shape("zone_full_" + key, bg.rect(0, 0, 130, 110, "#ffffff", "#43a047", 3, 14) + art(30, 20))
        m.clip("zone_" + key, 2, [bg.placement("zone_empty_" + key, None, 0, 0, 1, 1),
                                  bg.placement("zone_full_" + key, None, 0, 0, 2, 2)], [{"frame": 1, "action": "stop"}])
        m.place("zone_" + key, "hit" + key, x, 160)
    for i, (key, _, art) in enumerate(animals[n] for n in order):
        m.shape("pcard_" + key, bg.rect(0, 0, 90, 90, "#fffaf0", "#3d7dd8", 2, 12) + art(10, 10))
        m.clip("piece_" + key, 1, [bg.placement("pcard_" + key)])
        m.place("piece_" + key, "photo" + key, 60 + i * 130, 320)
    # Sticker sources and their stickers.
    m.text("stick_title", "貼紙", 120, 26, size=18, color="#5a3d91", bold=True, align="center")
    m.place("stick_title", None, 620, 78)
    for i, art in enumerate((lambda: star(35, 35, 28, "#fbc02d"), lambda: heart(0, 0),
                             lambda: star(35, 35, 28, "#29b6f6")), start=1):
        m.shape("sticker_art%d" % i, [["lineStyle", 0, "#000000", 0]] + art())
        m.clip("sticker%d_sym" % i, 1, [bg.placement("sticker_art%d" % i, None, -35, -35)], export="sticker%d" % i)
        m.shape("stick_face%d" % i, bg.rect(0, 0, 80, 80, "#fffde7", "#ffb300", 2, 12))
        m.clip("stick_src%d" % i, 1, [bg.placement("stick_face%d" % i), bg.placement("sticker_art%d" % i, None, 5, 5)])
        m.place("stick_src%d" % i, "stick%d" % i, 640, 110 + (i - 1) * 92)
    clip_button(m, "eraserBtn", "橡皮擦", 380, 430, 110, 46, "#ad1457")
    clip_button(m, "clearBtn", "重來", 500, 430, 110, 46, "#455a64")
    clip_button(m, *bg.step_for(content), 620, 430, 150, 46, "#3d7dd8")
    eraser_cursor(m)
    m.place("eraser_cursor", "eraserCursor", -1000, 0)
    m.action(1, "stop")
    book.add(book.content_path(3, 2, content), m)


def build(book):
    for content in HOMES:
        homes_page(book, content)
    for content in WORDS:
        words_page(book, content)
