"""Unit 4, section 2 of the demo book: answers revealed on demand, a picture arranged freely, and a
picture looked at through the magnifier. Each content page has a second exercise of its kind on a sub-page
(content T1), which its btn_down opens and whose btn_up leads back.

Content 1 ("custom18") asks how many birds sit in a tree: btn_ans (normal, pointer over, answer shown)
shows and hides the answer ansMc with sound_ans, and btn_mag opens the enlarged treetop bigMc, which its
closeBtn closes; content 11 asks the same of the fish in a pond. Content 2 ("custom19") lets the pupil lay
out a garden with pieces photo1 to photo6 from the tray, shown at full size once picked up; the eraser
(eraserBtn, eraserCursor) sends a pressed piece back to the tray, clearBtn sends them all back and btn_mouse
returns to the pointer; btn_mag turns on the glass mag, under which the hot spots touch1 to touch3 of the
garden open their details in bigMc. Content 21 lays out a pond in the same way, without the magnifier.
Content 3 ("custom2") shows a pond whose hot spots touch1 to touch4 open enlarged animals in bigMc while
the glass is on (btn_mag; btn_mouse puts it away); content 31 an orchard. Content 4 ("custom17") asks how
many apples lie on a plate, with only the answer button; content 41 how many pears lie in a basket.
Content 5 ("custom13") has the parts of a clown's face to lay out on an empty face, at the size they are
drawn, with the eraser, clear and the pointer but no magnifier; content 51 the parts of a snowman.
"""
import math
import os

import bookgen as bg
from pages_sound import fill

SECTION_TITLES = {(4, 2): "放大與觀察"}
SECTIONS = {(4, 2): {1: "看圖回答：樹上的小鳥", 2: "擺擺看：我的小花園", 3: "放大鏡：池塘裡的朋友",
                     4: "數一數：盤子裡的蘋果", 5: "拼一拼：小丑的臉"}}

C5, E5, G5, C6 = 523, 659, 784, 1047


# --- furniture ---------------------------------------------------------------------------------------
def button_clip(m, name, labels, x, y, w=150, h=48, colors=None):
    """A clip used as a button, one label (and colour) per frame, resting on frame 1."""
    colors = colors or ["#3d7dd8"] * len(labels)
    sid = "clip_" + name
    parts = []
    for i, (text, color) in enumerate(zip(labels, colors), start=1):
        face = "%s_face%d" % (sid, i)
        m.shape(face, bg.rect(0, 0, w, h, color, "#ffffff", 2, 16))
        m.text("%s_label%d" % (sid, i), text, w, 32, size=20, color="#ffffff", bold=True, align="center")
        parts += [bg.placement(face, None, 0, 0, i, i), bg.placement("%s_label%d" % (sid, i), None, 0, (h - 32) / 2, i, i)]
    m.clip(sid, len(labels), parts, [{"frame": 1, "action": "stop"}])
    bg.place_button(m, sid, name, x, y, w, h)


def poly(points):
    return [["moveTo", *points[0]]] + [["lineTo", *p] for p in points[1:]] + [["lineTo", *points[0]]]


def panel_buttons(m):
    """The close, next and previous buttons of a detail panel."""
    m.shape("close_face", fill("#e53935", ["drawCircle", 18, 18, 18], line="#ffffff") +
            [["lineStyle", 4, "#ffffff"], ["moveTo", 10, 10], ["lineTo", 26, 26], ["moveTo", 26, 10], ["lineTo", 10, 26]])
    m.shape("next_face", fill("#8a5cc2", ["drawRoundRect", 0, 0, 100, 36, 14]) + fill("#ffffff", *poly([(72, 9), (90, 18), (72, 27)])))
    m.shape("up_face", fill("#8a5cc2", ["drawRoundRect", 0, 0, 100, 36, 14]) + fill("#ffffff", *poly([(28, 9), (10, 18), (28, 27)])))
    m.text("next_label", "下一個", 64, 24, size=15, color="#ffffff", bold=True)
    m.text("up_label", "上一個", 64, 24, size=15, color="#ffffff", bold=True, align="right")
    m.clip("close_btn", 1, [bg.placement("close_face")])
    m.clip("next_btn", 1, [bg.placement("next_face"), bg.placement("next_label", None, 8, 6)])
    m.clip("up_btn", 1, [bg.placement("up_face"), bg.placement("up_label", None, 28, 6)])


def detail_panel(m, sid, details, w=440, h=340):
    """A detail panel of one frame per (drawing, caption): the close button on every frame, and the next
    and previous buttons where there is a frame to step to."""
    panel_buttons(m)
    m.shape(sid + "_face", bg.rect(0, 0, w, h, "#fffde7", "#8a5cc2", 4, 18))
    parts = [bg.placement(sid + "_face")]
    for f, (art, caption) in enumerate(details, start=1):
        m.shape("%s_art%d" % (sid, f), art)
        m.text("%s_text%d" % (sid, f), caption, w - 40, 30, size=20, color="#4e342e", bold=True)
        parts += [bg.placement("%s_art%d" % (sid, f), None, 0, 0, f, f),
                  bg.placement("%s_text%d" % (sid, f), None, 20, h - 88, f, f),
                  bg.placement("close_btn", "closeBtn", w - 46, 10, f, f)]
        if f < len(details):
            parts.append(bg.placement("next_btn", "nextBtn", w - 116, h - 50, f, f))
        if f > 1:
            parts.append(bg.placement("up_btn", "upBtn", 16, h - 50, f, f))
    m.clip(sid, len(details), parts, [{"frame": 1, "action": "stop"}])


def glass(m):
    """The magnifier glass: a lens round the pointer and a handle."""
    m.shape("lens", [["lineStyle", 4, "#455a64"], ["beginFill", "#e1f5fe", 0.2], ["drawCircle", 0, 0, 36], ["endFill"],
                     ["lineStyle", 10, "#6d4c41"], ["moveTo", 27, 27], ["lineTo", 54, 54]])
    m.clip("glass", 1, [bg.placement("lens")])
    m.place("glass", "mag", 0, 0)


def arrangement_tools(m, pieces, tray_x, tray_w, col_w, row_h, scale, magnifier):
    """The tray of pieces ("photo" + N, drawn round their registration points, in two columns with their names
    below), the tool buttons down the right edge and the eraser cursor, centred on the pointer."""
    m.shape("tray", bg.rect(0, 0, tray_w, 410, "#fff8e1", "#ffb74d", 2, 12))
    m.place("tray", None, tray_x, 80)
    left = tray_x + (tray_w - 2 * col_w) / 2 + col_w / 2
    for n, (name, art) in enumerate(pieces, start=1):
        m.shape("piece_art%d" % n, art)
        m.clip("piece%d" % n, 1, [bg.placement("piece_art%d" % n)])
        col, row = (n - 1) % 2, (n - 1) // 2
        m.place("piece%d" % n, "photo%d" % n, left + col * col_w, 145 + row * row_h, scaleX=scale, scaleY=scale)
        m.text("piece_name%d" % n, name, col_w, 22, size=14, color="#6d4c41", align="center")
        m.place("piece_name%d" % n, None, left - col_w / 2 + col * col_w, 183 + row * row_h)
    tools = [("eraserBtn", "橡皮擦", "#e07a5f"), ("clearBtn", "清除", "#6b7a8f"), ("btn_mouse", "滑鼠", "#3d7dd8")]
    if magnifier:
        tools.append(("btn_mag", "放大鏡", "#8a5cc2"))
    for i, (name, label, color) in enumerate(tools):
        button_clip(m, name, [label], 670, 90 + i * 52, 116, 44, [color])
    m.shape("eraser_art", bg.rect(-20, -13, 40, 26, "#f6a5c0", "#b0466b", 2, 5) + bg.rect(-20, 4, 40, 9, "#5b8bd9"))
    m.clip("eraser_cursor", 1, [bg.placement("eraser_art")])
    m.place("eraser_cursor", "eraserCursor", 0, 0)


def answer_overlay(m, sid, centres, radius, color, text, card_y):
    """The answer `ansMc`: a ring round each thing to count and a card with the number beside the picture."""
    rings = []
    for x, y in centres:
        rings += [["lineStyle", 4, color], ["drawCircle", x, y, radius]]
    m.shape(sid + "_rings", rings)
    m.shape(sid + "_card", bg.rect(0, 0, 230, 90, "#ffffff", color, 4, 16))
    m.text(sid + "_text", text, 230, 40, size=26, color=color, bold=True, align="center")
    m.clip(sid, 1, [bg.placement(sid + "_rings"), bg.placement(sid + "_card", None, 530, card_y),
                    bg.placement(sid + "_text", None, 530, card_y + 24)])
    m.place(sid, "ansMc", 0, 0)


def hot_spot(m, name, x, y, r=34):
    """A hot spot: a circle that cannot be seen, over an animal of the picture."""
    if "spot" not in m.library:
        m.shape("spot_face", [["beginFill", "#ffffff", 0.01], ["drawCircle", 0, 0, r], ["endFill"]])
        m.clip("spot", 1, [bg.placement("spot_face")])
    m.place("spot", name, x, y)


# --- drawings ----------------------------------------------------------------------------------------
def bird(x, y, s=1.0, color="#42a5f5", facing=1):
    f = facing
    return (fill(color, ["drawEllipse", x - 16 * s, y - 10 * s, 32 * s, 22 * s], line="#1e3a5f", thickness=1.5) +
            fill(color, ["drawCircle", x + f * 14 * s, y - 10 * s, 9 * s], line="#1e3a5f", thickness=1.5) +
            fill("#ffb300", *poly([(x + f * 21 * s, y - 12 * s), (x + f * 30 * s, y - 9 * s), (x + f * 21 * s, y - 6 * s)])) +
            fill("#000000", ["drawCircle", x + f * 16 * s, y - 12 * s, 2 * s]) +
            fill(bg.lighten(color, 0.4), *poly([(x - 6 * s, y - 6 * s), (x + 6 * s, y - 2 * s), (x - 8 * s, y + 6 * s)])))


BIRDS = [(210, 180, "#42a5f5", 1), (330, 160, "#ef5350", -1), (160, 270, "#ffca28", 1), (370, 260, "#66bb6a", -1)]


def tree(ox, oy, s=1.0):
    cmds = fill("#8d6e63", ["drawRect", ox + 230 * s, oy + 250 * s, 50 * s, 160 * s], line="#5d4037")
    for cx, cy, r in ((255, 170, 130), (160, 220, 80), (350, 220, 80), (255, 90, 80)):
        cmds += fill("#81c784", ["drawCircle", ox + cx * s, oy + cy * s, r * s], line="#388e3c")
    for bx, by, color, facing in BIRDS:
        cmds += bird(ox + bx * s, oy + by * s, s, color, facing)
    return cmds


# --- 5-4-2-1 and 11: birds in a tree, fish in a pond (custom18) ------------------------------------------
def reveal_page(book, chime, kind, content, title, hint, picture, question, rings, answer, card_y, big=None):
    """A picture of 480 by 410 at (30, 82) and a question beside it. btn_ans shows and hides the answer ansMc:
    a ring round each thing to count (`rings`: their centres on the picture, the radius and the colour) and a
    card with the number. With `big` (a drawing on a panel of 500 by 400, and its caption), btn_mag opens that
    enlarged view bigMc, which its closeBtn closes."""
    m = bg.content_page(kind, "content" + content, title, hint, book.sounds)
    m.sound("snd_ans", chime, export="sound_ans")
    m.shape("picture", picture)
    m.place("picture", None, 30, 82)
    m.text("question", question, 250, 40, size=26, color="#4e342e", bold=True)
    m.place("question", None, 530, 130)
    button_clip(m, "btn_ans", ["看答案", "看答案", "收起答案"], 540, 190, 200, 52, ["#f4a261", "#f7bd85", "#2a9d8f"])
    if big:
        button_clip(m, "btn_mag", ["放大看看"], 540, 260, 200, 52, ["#8a5cc2"])
    centres, radius, color = rings
    answer_overlay(m, "answer", [(30 + x, 82 + y) for x, y in centres], radius, color, answer, card_y)
    name, label = bg.step_for(content)
    button_clip(m, name, [label], 540, 436, 200, 48, ["#3d7dd8"])
    if big:
        art, caption = big
        panel_buttons(m)
        m.shape("big_art", bg.rect(0, 0, 500, 400, "#fffde7", "#8a5cc2", 4, 18) + art)
        m.text("big_caption", caption, 460, 32, size=20, color="#4e342e", bold=True)
        m.clip("big_view", 1, [bg.placement("big_art"), bg.placement("big_caption", None, 24, 352),
                               bg.placement("close_btn", "closeBtn", 454, 10)])
        m.place("big_view", "bigMc", 24, 86)
    book.add(book.content_path(4, 2, content), m)


def birds_page(book, chime):
    picture = bg.rect(0, 0, 480, 410, "#e3f2fd", "#90caf9", 2, 12) + fill("#aed581", ["drawRect", 2, 340, 476, 68])
    # The enlarged treetop: the four birds on their branches, large, with their colours named.
    big = fill("#a5d6a7", ["drawEllipse", 16, 50, 468, 290], line="#388e3c")
    big += [["lineStyle", 10, "#8d6e63"], ["moveTo", 70, 160], ["lineTo", 430, 160], ["moveTo", 70, 290], ["lineTo", 430, 290]]
    for (x, y), (_, _, color, facing) in zip(((150, 138), (350, 138), (150, 268), (350, 268)), BIRDS):
        big += bird(x, y, 2.3, color, facing)
    reveal_page(book, chime, "custom18", "1", "看圖回答　樹上的小鳥（1/2）",
                "數一數樹上有幾隻小鳥；按「看答案」對答案，按「放大看看」看清楚。", picture + tree(-15, -10, 0.95),
                "樹上有幾隻小鳥？", ([(-15 + bx * 0.95, -10 + by * 0.95 - 4) for bx, by, _, _ in BIRDS], 30, "#e53935"),
                "答案：4 隻小鳥", 336, (big, "藍色、紅色、黃色、綠色，一共 4 隻小鳥。"))


# Where the fish swim in the pond of 5-4-2-11, and their colours.
FISH = [(130, 200, "#ffa726", "#e65100"), (300, 178, "#ef5350", "#b71c1c"), (210, 292, "#42a5f5", "#1565c0"),
        (365, 300, "#66bb6a", "#2e7d32"), (120, 330, "#ab47bc", "#6a1b9a")]


def fish_page(book, chime):
    picture = (bg.rect(0, 0, 480, 410, "#e8f5e9", "#81c784", 2, 12) +
               fill("#4fc3f7", ["drawEllipse", 20, 120, 440, 270], line="#0288d1") +
               fill("#43a047", ["drawEllipse", 362, 222, 80, 30], line="#2e7d32") +
               [["lineStyle", 4, "#558b2f"], ["moveTo", 452, 300], ["lineTo", 452, 150], ["moveTo", 466, 310], ["lineTo", 470, 140]] +
               fill("#795548", ["drawEllipse", 445, 128, 14, 34], ["drawEllipse", 463, 118, 14, 34]) +
               frog(402, 222, 1.3) + duck(200, 178, 1.3))
    for x, y, color, line in FISH:
        picture += fish(x, y, 1.3, color, line)
    # The enlarged pond: the five fish, large.
    big = fill("#b3e5fc", ["drawEllipse", 16, 50, 468, 290], line="#0288d1")
    for (x, y), (_, _, color, line) in zip(((130, 125), (350, 125), (240, 210), (150, 290), (340, 290)), FISH):
        big += fish(x, y, 2.4, color, line)
    reveal_page(book, chime, "custom18", "11", "看圖回答　池塘裡的小魚（2/2）",
                "數一數池塘裡有幾條小魚；按「看答案」對答案，按「放大看看」看清楚。", picture,
                "池塘裡有幾條小魚？", ([(x + 4, y) for x, y, _, _ in FISH], 40, "#e53935"),
                "答案：5 條小魚", 336, (big, "橘、紅、藍、綠、紫五種顏色，一共 5 條小魚。"))


# --- 5-4-2-2 and 21: a garden and a pond laid out with pieces (custom19) -------------------------------
def flower(s=1.0):
    cmds = [["lineStyle", 5 * s, "#388e3c"], ["moveTo", 0, 0], ["lineTo", 0, 45 * s]]
    for k in range(6):
        a = k * math.pi / 3
        cmds += fill("#f06292", ["drawCircle", 14 * s * math.cos(a), -10 * s + 14 * s * math.sin(a), 11 * s], line="#ad1457", thickness=1)
    return cmds + fill("#ffeb3b", ["drawCircle", 0, -10 * s, 9 * s])


def small_tree(s=1.0):
    return (fill("#8d6e63", ["drawRect", -8 * s, 10 * s, 16 * s, 40 * s], line="#5d4037") +
            fill("#66bb6a", ["drawCircle", 0, -12 * s, 34 * s], line="#2e7d32"))


def house(s=1.0):
    return (fill("#ffcc80", ["drawRect", -40 * s, -10 * s, 80 * s, 60 * s], line="#6d4c41") +
            fill("#e53935", *poly([(-50 * s, -8 * s), (0, -50 * s), (50 * s, -8 * s)]), line="#6d4c41") +
            fill("#795548", ["drawRect", -10 * s, 20 * s, 20 * s, 30 * s]) +
            fill("#90caf9", ["drawRect", 18 * s, 4 * s, 16 * s, 14 * s], line="#6d4c41", thickness=1))


def sun(s=1.0):
    cmds = fill("#ffca28", ["drawCircle", 0, 0, 26 * s], line="#f57f17")
    for k in range(8):
        a = k * math.pi / 4
        cmds += [["lineStyle", 4 * s, "#f57f17"], ["moveTo", 32 * s * math.cos(a), 32 * s * math.sin(a)],
                 ["lineTo", 42 * s * math.cos(a), 42 * s * math.sin(a)]]
    return cmds


def rabbit(s=1.0):
    return (fill("#ffffff", ["drawEllipse", -26 * s, -2 * s, 52 * s, 40 * s], line="#9e9e9e") +
            fill("#ffffff", ["drawCircle", 0, -14 * s, 16 * s], line="#9e9e9e") +
            fill("#ffffff", ["drawEllipse", -14 * s, -56 * s, 10 * s, 36 * s], line="#9e9e9e") +
            fill("#ffffff", ["drawEllipse", 4 * s, -56 * s, 10 * s, 36 * s], line="#9e9e9e") +
            fill("#f8bbd0", ["drawEllipse", -11 * s, -50 * s, 4 * s, 24 * s]) +
            fill("#f8bbd0", ["drawEllipse", 7 * s, -50 * s, 4 * s, 24 * s]) +
            fill("#000000", ["drawCircle", -6 * s, -17 * s, 2.5 * s], ["drawCircle", 6 * s, -17 * s, 2.5 * s]))


def cloud(s=1.0):
    return fill("#ffffff", ["drawCircle", -22 * s, 4 * s, 18 * s], ["drawCircle", 0, -8 * s, 24 * s],
                ["drawCircle", 24 * s, 4 * s, 18 * s], ["drawRect", -22 * s, 4 * s, 46 * s, 18 * s], line="#b0bec5")


PIECES = [("花", flower), ("樹", small_tree), ("房子", house), ("太陽", sun), ("兔子", rabbit), ("雲", cloud)]


def butterfly(x, y, s=1.0):
    return (fill("#ff8a65", ["drawEllipse", x - 22 * s, y - 18 * s, 22 * s, 20 * s], line="#bf360c", thickness=1) +
            fill("#ff8a65", ["drawEllipse", x, y - 18 * s, 22 * s, 20 * s], line="#bf360c", thickness=1) +
            fill("#ffb74d", ["drawEllipse", x - 18 * s, y, 18 * s, 14 * s], line="#bf360c", thickness=1) +
            fill("#ffb74d", ["drawEllipse", x, y, 18 * s, 14 * s], line="#bf360c", thickness=1) +
            fill("#4e342e", ["drawEllipse", x - 3 * s, y - 16 * s, 6 * s, 32 * s]) +
            [["lineStyle", 1.5 * s, "#4e342e"], ["moveTo", x, y - 15 * s], ["lineTo", x - 8 * s, y - 26 * s],
             ["moveTo", x, y - 15 * s], ["lineTo", x + 8 * s, y - 26 * s]])


def snail(x, y, s=1.0):
    return (fill("#d7ccc8", ["drawEllipse", x - 30 * s, y, 60 * s, 12 * s], line="#5d4037", thickness=1.5) +
            fill("#a1887f", ["drawCircle", x + 2 * s, y - 10 * s, 17 * s], line="#5d4037", thickness=2) +
            [["lineStyle", 2 * s, "#5d4037"], ["moveTo", x + 2 * s, y - 10 * s], ["curveTo", x + 12 * s, y - 18 * s, x + 4 * s, y - 22 * s],
             ["curveTo", x - 10 * s, y - 20 * s, x - 6 * s, y - 6 * s],
             ["moveTo", x - 24 * s, y + 2 * s], ["lineTo", x - 30 * s, y - 14 * s], ["moveTo", x - 20 * s, y + 2 * s], ["lineTo", x - 20 * s, y - 14 * s]] +
            fill("#000000", ["drawCircle", x - 30 * s, y - 15 * s, 2 * s], ["drawCircle", x - 20 * s, y - 15 * s, 2 * s]))


def ladybird(x, y, s=1.0):
    return (fill("#43a047", ["drawEllipse", x - 30 * s, y - 12 * s, 60 * s, 26 * s], line="#1b5e20", thickness=1.5) +
            fill("#e53935", ["drawCircle", x, y, 11 * s], line="#000000", thickness=1) +
            fill("#000000", ["drawCircle", x, y - 10 * s, 5 * s], ["drawCircle", x - 5 * s, y + 2 * s, 2.5 * s],
                 ["drawCircle", x + 5 * s, y + 2 * s, 2.5 * s], ["drawCircle", x, y + 7 * s, 2 * s]))


def arrangement_page(book, kind, content, title, hint, board, pieces, tray, spots=(), details=None):
    """A board (drawn from its top-left corner) at (20, 80) to lay the pieces out on, with the tray and the tools
    beside it (`tray`: its x, width, column width, row height and the pieces' scale there). With `details`, the
    magnifier: hot spots over the board at `spots` open their details in bigMc."""
    m = bg.content_page(kind, "content" + content, title, hint, book.sounds)
    m.shape("board_art", board)
    m.place("board_art", None, 20, 80)
    for n, (x, y) in enumerate(spots, start=1):
        hot_spot(m, "touch%d" % n, 20 + x, 80 + y)
    arrangement_tools(m, pieces, *tray, magnifier=details is not None)
    name, label = bg.step_for(content)
    button_clip(m, name, [label], 670, 446, 116, 44, ["#3d7dd8"])
    if details:
        detail_panel(m, "board_detail", details)
        m.place("board_detail", "bigMc", 40, 100)
        glass(m)
    book.add(book.content_path(4, 2, content), m)


def garden_page(book):
    w, h = 480, 410
    garden = (bg.rect(0, 0, w, h, "#e1f5fe", "#90a4ae", 2, 12) + fill("#9ccc65", ["drawRect", 2, 250, w - 4, h - 252]) +
              [["lineStyle", 3, "#a1887f"]] + sum(([["moveTo", 14 + 24 * i, 230], ["lineTo", 14 + 24 * i, 262]] for i in range(19)), []) +
              [["moveTo", 6, 240], ["lineTo", w - 6, 240], ["moveTo", 6, 254], ["lineTo", w - 6, 254]] +
              butterfly(90, 90) + snail(400, 370) + ladybird(190, 340))
    # The pieces lie in the tray at a little over half size; they grow to their natural size when picked up.
    arrangement_page(book, "custom19", "2", "擺擺看　我的小花園（1/2）", "把右邊的圖拖到花園裡；「放大鏡」看看花園裡的小動物。",
                     garden, [(name, art()) for name, art in PIECES], (510, 150, 70, 120, 0.55),
                     [(90, 88), (398, 362), (190, 338)], [
                         (butterfly(220, 150, 4.2), "蝴蝶：有四片漂亮的翅膀。"),
                         (snail(230, 170, 4.2), "蝸牛：背著螺旋形的殼，慢慢地爬。"),
                         (ladybird(220, 140, 5), "瓢蟲：紅色的背上有黑色的圓點。"),
                     ])


def pond_board_page(book):
    pond = (bg.rect(0, 0, 480, 410, "#e8f5e9", "#81c784", 2, 12) +
            fill("#4fc3f7", ["drawEllipse", 20, 110, 440, 280], line="#0288d1") +
            [["lineStyle", 4, "#558b2f"], ["moveTo", 40, 130], ["lineTo", 40, 30], ["moveTo", 58, 120], ["lineTo", 62, 40]] +
            fill("#795548", ["drawEllipse", 33, 16, 14, 34], ["drawEllipse", 55, 26, 14, 34]))
    pieces = [("青蛙", frog(0, 0, 2)), ("小魚", fish(0, 0, 2)), ("鴨子", duck(0, 0, 1.8)), ("蜻蜓", dragonfly(0, 0, 2)),
              ("荷葉", lily_pad(1.6)), ("荷花", lotus(1.6))]
    arrangement_page(book, "custom19", "21", "擺擺看　熱鬧的池塘（2/2）", "把右邊的動物和植物拖到池塘裡，擺出熱鬧的池塘。",
                     pond, pieces, (510, 150, 70, 120, 0.55))


# --- 5-4-2-3 and 31: a pond and an orchard under the magnifier (custom2) --------------------------------
def frog(x, y, s=1.0):
    return (fill("#66bb6a", ["drawEllipse", x - 22 * s, y - 12 * s, 44 * s, 28 * s], line="#2e7d32", thickness=1.5) +
            fill("#66bb6a", ["drawCircle", x - 10 * s, y - 14 * s, 7 * s], ["drawCircle", x + 10 * s, y - 14 * s, 7 * s], line="#2e7d32", thickness=1.5) +
            fill("#000000", ["drawCircle", x - 10 * s, y - 15 * s, 3 * s], ["drawCircle", x + 10 * s, y - 15 * s, 3 * s]) +
            [["lineStyle", 2 * s, "#1b5e20"], ["moveTo", x - 8 * s, y + 2 * s], ["curveTo", x, y + 8 * s, x + 8 * s, y + 2 * s]])


def fish(x, y, s=1.0, color="#ffa726", line="#e65100"):
    return (fill(color, ["drawEllipse", x - 22 * s, y - 11 * s, 40 * s, 22 * s], line=line, thickness=1.5) +
            fill(color, *poly([(x + 14 * s, y), (x + 28 * s, y - 12 * s), (x + 28 * s, y + 12 * s)]), line=line, thickness=1.5) +
            fill("#000000", ["drawCircle", x - 12 * s, y - 3 * s, 2.5 * s]))


def duck(x, y, s=1.0):
    return (fill("#fff176", ["drawEllipse", x - 24 * s, y - 8 * s, 48 * s, 24 * s], line="#f9a825", thickness=1.5) +
            fill("#fff176", ["drawCircle", x - 16 * s, y - 16 * s, 11 * s], line="#f9a825", thickness=1.5) +
            fill("#fb8c00", *poly([(x - 27 * s, y - 18 * s), (x - 38 * s, y - 14 * s), (x - 27 * s, y - 11 * s)])) +
            fill("#000000", ["drawCircle", x - 19 * s, y - 19 * s, 2 * s]))


def dragonfly(x, y, s=1.0):
    return (fill("#b3e5fc", ["drawEllipse", x - 26 * s, y - 10 * s, 24 * s, 8 * s], ["drawEllipse", x + 2 * s, y - 10 * s, 24 * s, 8 * s],
                 ["drawEllipse", x - 24 * s, y - 1 * s, 22 * s, 7 * s], ["drawEllipse", x + 2 * s, y - 1 * s, 22 * s, 7 * s], line="#0277bd", thickness=1) +
            fill("#1565c0", ["drawRect", x - 2 * s, y - 12 * s, 4 * s, 36 * s]) +
            fill("#1565c0", ["drawCircle", x, y - 14 * s, 5 * s]))


def lily_pad(s=1.0):
    return (fill("#43a047", ["drawEllipse", -32 * s, -14 * s, 64 * s, 28 * s], line="#2e7d32") +
            [["lineStyle", 2 * s, "#2e7d32"], ["moveTo", 0, 0], ["lineTo", 22 * s, -10 * s], ["moveTo", 0, 0], ["lineTo", -20 * s, 6 * s]])


def lotus(s=1.0):
    cmds = fill("#43a047", ["drawEllipse", -30 * s, 4 * s, 60 * s, 18 * s], line="#2e7d32")
    for dx, w in ((-22, 16), (6, 16), (-8, 16)):
        cmds += fill("#f48fb1", ["drawEllipse", dx * s, -26 * s, w * s, 34 * s], line="#c2185b", thickness=1.5)
    return cmds + fill("#fff176", ["drawCircle", 0, 4 * s, 5 * s])


POND = [("青蛙", frog, (120, 300), "青蛙：坐在荷葉上，呱呱叫。"), ("小魚", fish, (300, 360), "小魚：用尾巴在水裡游來游去。"),
        ("鴨子", duck, (450, 250), "鴨子：扁扁的嘴巴，會游泳。"), ("蜻蜓", dragonfly, (250, 140), "蜻蜓：有四片透明的翅膀。")]


def magnifier_page(book, content, title, hint, picture, spots, details):
    """A picture of 580 by 410 at (20, 80) whose hot spots (at `spots` on the picture) open their details in
    bigMc while the glass is on."""
    m = bg.content_page("custom2", "content" + content, title, hint, book.sounds)
    m.shape("picture", picture)
    m.place("picture", None, 20, 80)
    for n, (x, y) in enumerate(spots, start=1):
        hot_spot(m, "touch%d" % n, 20 + x, 80 + y, 40)
    button_clip(m, "btn_mag", ["放大鏡"], 620, 100, 150, 50, ["#8a5cc2"])
    button_clip(m, "btn_mouse", ["滑鼠"], 620, 165, 150, 50, ["#3d7dd8"])
    name, label = bg.step_for(content)
    button_clip(m, name, [label], 620, 436, 150, 50, ["#3d7dd8"])
    detail_panel(m, "picture_detail", details)
    m.place("picture_detail", "bigMc", 90, 100)
    glass(m)
    book.add(book.content_path(4, 2, content), m)


def pond_page(book):
    pond = (bg.rect(0, 0, 580, 410, "#e8f5e9", "#81c784", 2, 12) +
            fill("#4fc3f7", ["drawEllipse", 30, 190, 520, 200], line="#0288d1") +
            fill("#43a047", ["drawEllipse", 70, 280, 100, 40]) +
            [["lineStyle", 4, "#558b2f"], ["moveTo", 520, 220], ["lineTo", 520, 120], ["moveTo", 540, 230], ["lineTo", 545, 110]] +
            fill("#795548", ["drawEllipse", 512, 100, 14, 34], ["drawEllipse", 538, 92, 14, 34]) +
            sum((art(*at) for _, art, at, _ in POND), []))
    # Enlarged to fit above the caption; the dragonfly is the tallest.
    sizes = {"蜻蜓": (220, 125, 3.8)}
    magnifier_page(book, "3", "放大鏡　池塘裡的朋友（1/2）", "按「放大鏡」，再按池塘裡的動物，看看牠的樣子。", pond,
                   [at for _, _, at, _ in POND],
                   [(art(*sizes.get(name, (220, 150, 4.5))), text) for name, art, _, text in POND])


def orchard_page(book):
    orchard = (bg.rect(0, 0, 580, 410, "#e3f2fd", "#90caf9", 2, 12) + fill("#aed581", ["drawRect", 2, 300, 576, 108]) +
               fill("#8d6e63", ["drawRect", 130, 190, 30, 130], ["drawRect", 410, 190, 30, 130], line="#5d4037"))
    # One fill per circle of the crowns: overlapping circles in one fill would leave holes where they cross.
    for cx, cy, r in ((145, 150, 80), (95, 185, 50), (195, 185, 50), (425, 150, 80), (375, 185, 50), (475, 185, 50)):
        orchard += fill("#81c784", ["drawCircle", cx, cy, r], line="#388e3c")
    for x, y in ((110, 120), (170, 100), (195, 175), (100, 195)):
        orchard += apple(x, y, 0.8)
    for x, y in ((390, 120), (455, 125), (425, 190)):
        orchard += pear(x, y, 0.9)
    orchard += bird(285, 90, 1.3, "#42a5f5") + snail(300, 360, 1.2)
    magnifier_page(book, "31", "放大鏡　果園裡的發現（2/2）", "按「放大鏡」，再按果園裡的東西，看看它的樣子。", orchard,
                   [(285, 85), (100, 190), (455, 125), (300, 352)], [
                       (bird(220, 150, 4.5, "#42a5f5"), "小鳥：在果園裡飛來飛去，吱吱喳喳。"),
                       (apple(220, 150, 3.6), "蘋果：紅紅圓圓的，又香又甜。"),
                       (pear(220, 150, 3.2), "梨子：黃綠色的，咬一口水分很多。"),
                       (snail(230, 170, 4.2), "蝸牛：背著螺旋形的殼，慢慢地爬。"),
                   ])


# --- 5-4-2-4 and 41: apples on a plate, pears in a basket (custom17) -------------------------------------
def apple(x, y, s=1.0):
    return (fill("#e53935", ["drawCircle", x, y, 26 * s], line="#9c2219") +
            fill("#6b3e26", ["drawRect", x - 2 * s, y - 36 * s, 5 * s, 14 * s]) +
            fill("#4caf50", ["drawEllipse", x + 3 * s, y - 36 * s, 20 * s, 10 * s]) +
            fill("#f7a59e", ["drawEllipse", x - 14 * s, y - 12 * s, 9 * s, 14 * s]))


def pear(x, y, s=1.0):
    """Two outlined circles, then their insides filled again without the outline, so that the outline is
    the pear's alone (overlapping circles in one fill would leave a hole where they cross)."""
    body, top = (x, y + 6 * s, 22 * s), (x, y - 14 * s, 14 * s)
    cmds = fill("#cddc39", ["drawCircle", *body], line="#827717") + fill("#cddc39", ["drawCircle", *top], line="#827717")
    for cx, cy, r in (body, top):
        cmds += fill("#cddc39", ["drawCircle", cx, cy, r - 1.2])
    return cmds + fill("#6b3e26", ["drawRect", x - 2 * s, y - 36 * s, 4 * s, 10 * s])


APPLES = [(150, 250), (250, 230), (350, 260)]


def apples_page(book, chime):
    table = bg.rect(0, 0, 480, 410, "#fff3e0", "#ffb74d", 2, 12) + fill("#ffffff", ["drawEllipse", 40, 150, 400, 170], line="#bdbdbd")
    table += fill("#eeeeee", ["drawEllipse", 90, 185, 300, 100])
    for x, y in APPLES:
        table += apple(x, y)
    for x, y in ((200, 290), (300, 300)):
        table += pear(x, y)
    reveal_page(book, chime, "custom17", "4", "數一數　盤子裡的蘋果（1/2）",
                "數一數盤子裡有幾個蘋果（梨子不算喔）；按「看答案」對答案。", table, "盤子裡有幾個蘋果？",
                ([(x, y - 4) for x, y in APPLES], 36, "#1e88e5"), "答案：3 個蘋果", 300)


PEARS = [(130, 172), (210, 150), (290, 166), (370, 154)]


def pears_page(book, chime):
    """A basket: its handle behind the fruit, the fruit, and the basket's front over the fruit's lower part."""
    basket = (bg.rect(0, 0, 480, 410, "#f1f8e9", "#aed581", 2, 12) +
              [["lineStyle", 10, "#8d6e63"], ["moveTo", 80, 232], ["curveTo", 240, -70, 400, 232]])
    for x, y in PEARS:
        basket += pear(x, y, 1.2)
    for x, y in ((170, 196), (330, 192)):
        basket += apple(x, y)
    basket += fill("#d7a86e", *poly([(50, 230), (430, 230), (390, 370), (90, 370)]), line="#8d6e63", thickness=3)
    # The weave, from side to side of the basket, which narrows by 40 on each side over its 140 of height.
    for y in (258, 286, 314, 342):
        inset = 40 * (y - 230) / 140
        basket += [["lineStyle", 2, "#a1785a"], ["moveTo", 50 + inset, y], ["lineTo", 430 - inset, y]]
    reveal_page(book, chime, "custom17", "41", "數一數　籃子裡的梨子（2/2）",
                "數一數籃子裡有幾個梨子（蘋果不算喔）；按「看答案」對答案。", basket, "籃子裡有幾個梨子？",
                ([(x, y + 2) for x, y in PEARS], 38, "#1e88e5"), "答案：4 個梨子", 300)


# --- 5-4-2-5 and 51: a clown's face and a snowman (custom13) ----------------------------------------------
FACE_PARTS = [
    ("眼睛", fill("#ffffff", ["drawEllipse", -22, -14, 44, 28], line="#000000") + fill("#1565c0", ["drawCircle", 0, 0, 9])),
    ("眼睛", fill("#ffffff", ["drawEllipse", -22, -14, 44, 28], line="#000000") + fill("#1565c0", ["drawCircle", 0, 0, 9])),
    ("鼻子", fill("#e53935", ["drawCircle", 0, 0, 22], line="#b71c1c")),
    ("嘴巴", fill("#d81b60", ["moveTo", -50, -8], ["curveTo", 0, 50, 50, -8], ["curveTo", 0, 14, -50, -8], line="#880e4f")),
    ("帽子", fill("#7e57c2", *poly([(-50, 30), (0, -50), (50, 30)]), line="#4527a0") + fill("#ffeb3b", ["drawCircle", 0, -52, 10])),
    ("頭髮", fill("#ff9800", ["drawCircle", -20, 0, 18], ["drawCircle", 0, -8, 18], ["drawCircle", 20, 0, 18], line="#e65100")),
]


def clown_page(book):
    # The parts lie in the tray at the size they have on the face: this board never changes a size.
    face = (bg.rect(0, 0, 380, 410, "#f1f8e9", "#aed581", 2, 12) +
            fill("#ffe0b2", ["drawEllipse", 50, 60, 280, 330], line="#8d6e63", thickness=3) +
            fill("#ffe0b2", ["drawEllipse", 28, 190, 40, 70], ["drawEllipse", 312, 190, 40, 70], line="#8d6e63"))
    arrangement_page(book, "custom13", "5", "拼一拼　小丑的臉（1/2）", "把眼睛、鼻子、嘴巴、帽子和頭髮拖到臉上，拼出小丑的臉。",
                     face, FACE_PARTS, (410, 250, 125, 130, 0.85))


SNOWMAN_PARTS = [
    ("眼睛", fill("#263238", ["drawCircle", 0, 0, 11])),
    ("眼睛", fill("#263238", ["drawCircle", 0, 0, 11])),
    ("鼻子", fill("#fb8c00", *poly([(-8, -10), (46, 0), (-8, 10)]), line="#e65100")),
    ("帽子", fill("#37474f", ["drawRect", -36, -62, 72, 62], ["drawRect", -56, -2, 112, 14], line="#263238") +
     fill("#e53935", ["drawRect", -36, -18, 72, 12])),
    ("圍巾", fill("#e53935", ["drawRoundRect", 24, -8, 24, 44, 8], line="#b71c1c") +
     fill("#e53935", ["drawRoundRect", -58, -24, 116, 24, 12], line="#b71c1c")),
    ("鈕扣", fill("#1565c0", ["drawCircle", 0, -30, 9], ["drawCircle", 0, 0, 9], ["drawCircle", 0, 30, 9], line="#0d47a1")),
]


def snowman_page(book):
    """A snowman with nothing on it, in the snow; its parts lie in the tray at the size they have on it."""
    snow = bg.rect(0, 0, 380, 410, "#e3f2fd", "#90caf9", 2, 12) + fill("#ffffff", ["drawRect", 2, 330, 376, 78])
    for x, y in ((30, 40), (90, 20), (330, 30), (350, 110), (40, 150), (300, 200), (20, 260), (360, 270)):
        snow += fill("#ffffff", ["drawCircle", x, y, 5], line="#bbdefb", thickness=1)
    # Twigs for arms, behind the body.
    snow += [["lineStyle", 5, "#6d4c41"], ["moveTo", 110, 250], ["lineTo", 40, 190], ["moveTo", 62, 209], ["lineTo", 48, 172],
             ["moveTo", 270, 250], ["lineTo", 340, 190], ["moveTo", 318, 209], ["lineTo", 332, 172]]
    snow += (fill("#ffffff", ["drawCircle", 190, 290, 100], line="#90a4ae", thickness=3) +
             fill("#ffffff", ["drawCircle", 190, 135, 68], line="#90a4ae", thickness=3))
    arrangement_page(book, "custom13", "51", "拼一拼　雪人（2/2）", "把眼睛、鼻子、帽子、圍巾和鈕扣拖到雪人身上，堆一個雪人。",
                     snow, SNOWMAN_PARTS, (410, 250, 125, 130, 0.85))


def build(book):
    chime = bg.tone_wav(os.path.join(book.sounds, "reveal_chime.wav"), [C5, E5, G5, C6], note_ms=110)
    birds_page(book, chime)
    fish_page(book, chime)
    garden_page(book)
    pond_board_page(book)
    pond_page(book)
    orchard_page(book)
    apples_page(book, chime)
    pears_page(book, chime)
    clown_page(book)
    snowman_page(book)
