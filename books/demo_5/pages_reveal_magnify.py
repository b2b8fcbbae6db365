"""Unit 4, section 2 of the demo book: answers revealed on demand, a picture arranged freely, and a
picture looked at through the magnifier.

Content 1 ("custom18") asks how many birds sit in a tree: btn_ans (normal, pointer over, answer shown)
shows and hides the answer ansMc with sound_ans, and btn_mag opens the enlarged treetop bigMc, which its
closeBtn closes. Content 2 ("custom19") lets the pupil lay out a garden with pieces photo1 to photo6 from
the tray, shown at full size once picked up; the eraser (eraserBtn, eraserCursor) sends a pressed piece
back to the tray, clearBtn sends them all back and btn_mouse returns to the pointer; btn_mag turns on the
glass mag, under which the hot spots touch1 to touch3 of the garden open their details in bigMc. Content 3
("custom2") shows a pond whose hot spots touch1 to touch4 open enlarged animals in bigMc while the glass
is on (btn_mag; btn_mouse puts it away). Content 4 ("custom17") asks how many apples lie on a plate, with
only the answer button. Content 5 ("custom13") has the parts of a clown's face to lay out on an empty face,
at the size they are drawn, with the eraser, clear and the pointer but no magnifier.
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


def reveal_page(book, chime):
    m = bg.content_page("custom18", "content1", "看圖回答　樹上的小鳥",
                        "數一數樹上有幾隻小鳥；按「看答案」對答案，按「放大看看」看清楚。", book.sounds)
    m.sound("snd_ans", chime, export="sound_ans")
    m.shape("sky", bg.rect(0, 0, 480, 410, "#e3f2fd", "#90caf9", 2, 12) + fill("#aed581", ["drawRect", 2, 340, 476, 68]))
    m.shape("tree_pic", tree(-15, -10, 0.95))
    m.place("sky", None, 30, 82)
    m.place("tree_pic", None, 30, 82)
    m.text("question", "樹上有幾隻小鳥？", 250, 40, size=26, color="#4e342e", bold=True)
    m.place("question", None, 530, 130)
    button_clip(m, "btn_ans", ["看答案", "看答案", "收起答案"], 540, 190, 200, 52, ["#f4a261", "#f7bd85", "#2a9d8f"])
    button_clip(m, "btn_mag", ["放大看看"], 540, 260, 200, 52, ["#8a5cc2"])
    # The answer: each bird ringed in red, and a card with the number.
    answer_overlay(m, "answer", [(30 - 15 + bx * 0.95, 82 - 10 + by * 0.95 - 4) for bx, by, _, _ in BIRDS], 30,
                   "#e53935", "答案：4 隻小鳥", 350)
    # The enlarged treetop: the four birds on their branches, large, with their colours named.
    panel_buttons(m)
    big = bg.rect(0, 0, 500, 400, "#fffde7", "#8a5cc2", 4, 18) + fill("#a5d6a7", ["drawEllipse", 16, 50, 468, 290], line="#388e3c")
    big += [["lineStyle", 10, "#8d6e63"], ["moveTo", 70, 160], ["lineTo", 430, 160], ["moveTo", 70, 290], ["lineTo", 430, 290]]
    for (x, y), (_, _, color, facing) in zip(((150, 138), (350, 138), (150, 268), (350, 268)), BIRDS):
        big += bird(x, y, 2.3, color, facing)
    m.shape("big_tree", big)
    m.text("big_caption", "藍色、紅色、黃色、綠色，一共 4 隻小鳥。", 460, 32, size=20, color="#4e342e", bold=True)
    m.clip("big_view", 1, [bg.placement("big_tree"), bg.placement("big_caption", None, 24, 352),
                           bg.placement("close_btn", "closeBtn", 454, 10)])
    m.place("big_view", "bigMc", 24, 86)
    book.add(book.content_path(4, 2, 1), m)


# --- 5-4-2-2: a garden laid out with pieces (custom19) -------------------------------------------------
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


GARDEN = (20, 80, 480, 410)  # x, y, w, h


def garden_page(book):
    gx, gy, gw, gh = GARDEN
    m = bg.content_page("custom19", "content2", "擺擺看　我的小花園",
                        "把右邊的圖拖到花園裡；「放大鏡」看看花園裡的小動物。", book.sounds)
    m.shape("garden", bg.rect(0, 0, gw, gh, "#e1f5fe", "#90a4ae", 2, 12) +
            fill("#9ccc65", ["drawRect", 2, 250, gw - 4, gh - 252]) +
            [["lineStyle", 3, "#a1887f"]] + sum(([["moveTo", 14 + 24 * i, 230], ["lineTo", 14 + 24 * i, 262]] for i in range(19)), []) +
            [["moveTo", 6, 240], ["lineTo", gw - 6, 240], ["moveTo", 6, 254], ["lineTo", gw - 6, 254]] +
            butterfly(90, 90) + snail(400, 370) + ladybird(190, 340))
    m.place("garden", None, gx, gy)
    hot_spot(m, "touch1", gx + 90, gy + 88)
    hot_spot(m, "touch2", gx + 398, gy + 362)
    hot_spot(m, "touch3", gx + 190, gy + 338)
    # The pieces lie in the tray at a little over half size; they grow to their natural size when picked up.
    arrangement_tools(m, [(name, art()) for name, art in PIECES], 510, 150, 70, 120, 0.55, magnifier=True)
    detail_panel(m, "garden_detail", [
        (butterfly(220, 150, 4.2), "蝴蝶：有四片漂亮的翅膀。"),
        (snail(230, 170, 4.2), "蝸牛：背著螺旋形的殼，慢慢地爬。"),
        (ladybird(220, 140, 5), "瓢蟲：紅色的背上有黑色的圓點。"),
    ])
    m.place("garden_detail", "bigMc", 40, 100)
    glass(m)
    book.add(book.content_path(4, 2, 2), m)


# --- 5-4-2-3: animals of the pond under the magnifier (custom2) ----------------------------------------
def frog(x, y, s=1.0):
    return (fill("#66bb6a", ["drawEllipse", x - 22 * s, y - 12 * s, 44 * s, 28 * s], line="#2e7d32", thickness=1.5) +
            fill("#66bb6a", ["drawCircle", x - 10 * s, y - 14 * s, 7 * s], ["drawCircle", x + 10 * s, y - 14 * s, 7 * s], line="#2e7d32", thickness=1.5) +
            fill("#000000", ["drawCircle", x - 10 * s, y - 15 * s, 3 * s], ["drawCircle", x + 10 * s, y - 15 * s, 3 * s]) +
            [["lineStyle", 2 * s, "#1b5e20"], ["moveTo", x - 8 * s, y + 2 * s], ["curveTo", x, y + 8 * s, x + 8 * s, y + 2 * s]])


def fish(x, y, s=1.0):
    return (fill("#ffa726", ["drawEllipse", x - 22 * s, y - 11 * s, 40 * s, 22 * s], line="#e65100", thickness=1.5) +
            fill("#ffa726", *poly([(x + 14 * s, y), (x + 28 * s, y - 12 * s), (x + 28 * s, y + 12 * s)]), line="#e65100", thickness=1.5) +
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


POND = [("青蛙", frog, (120, 300), "青蛙：坐在荷葉上，呱呱叫。"), ("小魚", fish, (300, 360), "小魚：用尾巴在水裡游來游去。"),
        ("鴨子", duck, (450, 250), "鴨子：扁扁的嘴巴，會游泳。"), ("蜻蜓", dragonfly, (250, 140), "蜻蜓：有四片透明的翅膀。")]


def pond_page(book):
    m = bg.content_page("custom2", "content3", "放大鏡　池塘裡的朋友",
                        "按「放大鏡」，再按池塘裡的動物，看看牠的樣子。", book.sounds)
    m.shape("pond", bg.rect(0, 0, 580, 410, "#e8f5e9", "#81c784", 2, 12) +
            fill("#4fc3f7", ["drawEllipse", 30, 190, 520, 200], line="#0288d1") +
            fill("#43a047", ["drawEllipse", 70, 280, 100, 40]) +
            [["lineStyle", 4, "#558b2f"], ["moveTo", 520, 220], ["lineTo", 520, 120], ["moveTo", 540, 230], ["lineTo", 545, 110]] +
            fill("#795548", ["drawEllipse", 512, 100, 14, 34], ["drawEllipse", 538, 92, 14, 34]) +
            sum((art(*at) for _, art, at, _ in POND), []))
    m.place("pond", None, 20, 80)
    for n, (_, _, (x, y), _) in enumerate(POND, start=1):
        hot_spot(m, "touch%d" % n, 20 + x, 80 + y, 40)
    button_clip(m, "btn_mag", ["放大鏡"], 620, 100, 150, 50, ["#8a5cc2"])
    button_clip(m, "btn_mouse", ["滑鼠"], 620, 165, 150, 50, ["#3d7dd8"])
    # Enlarged to fit above the caption; the dragonfly is the tallest.
    sizes = {"蜻蜓": (220, 125, 3.8)}
    detail_panel(m, "pond_detail", [(art(*sizes.get(name, (220, 150, 4.5))), text) for name, art, _, text in POND])
    m.place("pond_detail", "bigMc", 90, 100)
    glass(m)
    book.add(book.content_path(4, 2, 3), m)


# --- 5-4-2-4: apples on a plate (custom17) --------------------------------------------------------------
def apple(x, y, s=1.0):
    return (fill("#e53935", ["drawCircle", x, y, 26 * s], line="#9c2219") +
            fill("#6b3e26", ["drawRect", x - 2 * s, y - 36 * s, 5 * s, 14 * s]) +
            fill("#4caf50", ["drawEllipse", x + 3 * s, y - 36 * s, 20 * s, 10 * s]) +
            fill("#f7a59e", ["drawEllipse", x - 14 * s, y - 12 * s, 9 * s, 14 * s]))


def pear(x, y, s=1.0):
    return (fill("#cddc39", ["drawCircle", x, y + 6 * s, 22 * s], ["drawCircle", x, y - 14 * s, 14 * s], line="#827717") +
            fill("#6b3e26", ["drawRect", x - 2 * s, y - 36 * s, 4 * s, 10 * s]))


APPLES = [(150, 250), (250, 230), (350, 260)]


def apples_page(book, chime):
    m = bg.content_page("custom17", "content4", "數一數　盤子裡的蘋果",
                        "數一數盤子裡有幾個蘋果（梨子不算喔）；按「看答案」對答案。", book.sounds)
    m.sound("snd_ans", chime, export="sound_ans")
    table = bg.rect(0, 0, 480, 410, "#fff3e0", "#ffb74d", 2, 12) + fill("#ffffff", ["drawEllipse", 40, 150, 400, 170], line="#bdbdbd")
    table += fill("#eeeeee", ["drawEllipse", 90, 185, 300, 100])
    for x, y in APPLES:
        table += apple(x, y)
    for x, y in ((200, 290), (300, 300)):
        table += pear(x, y)
    m.shape("plate", table)
    m.place("plate", None, 30, 82)
    m.text("question4", "盤子裡有幾個蘋果？", 250, 40, size=26, color="#4e342e", bold=True)
    m.place("question4", None, 530, 130)
    button_clip(m, "btn_ans", ["看答案", "看答案", "收起答案"], 540, 190, 200, 52, ["#f4a261", "#f7bd85", "#2a9d8f"])
    answer_overlay(m, "apple_answer", [(30 + x, 82 + y - 4) for x, y in APPLES], 36, "#1e88e5", "答案：3 個蘋果", 300)
    book.add(book.content_path(4, 2, 4), m)


# --- 5-4-2-5: a clown's face (custom13) -------------------------------------------------------------------
FACE_PARTS = [
    ("眼睛", fill("#ffffff", ["drawEllipse", -22, -14, 44, 28], line="#000000") + fill("#1565c0", ["drawCircle", 0, 0, 9])),
    ("眼睛", fill("#ffffff", ["drawEllipse", -22, -14, 44, 28], line="#000000") + fill("#1565c0", ["drawCircle", 0, 0, 9])),
    ("鼻子", fill("#e53935", ["drawCircle", 0, 0, 22], line="#b71c1c")),
    ("嘴巴", fill("#d81b60", ["moveTo", -50, -8], ["curveTo", 0, 50, 50, -8], ["curveTo", 0, 14, -50, -8], line="#880e4f")),
    ("帽子", fill("#7e57c2", *poly([(-50, 30), (0, -50), (50, 30)]), line="#4527a0") + fill("#ffeb3b", ["drawCircle", 0, -52, 10])),
    ("頭髮", fill("#ff9800", ["drawCircle", -20, 0, 18], ["drawCircle", 0, -8, 18], ["drawCircle", 20, 0, 18], line="#e65100")),
]


def clown_page(book):
    m = bg.content_page("custom13", "content5", "拼一拼　小丑的臉",
                        "把眼睛、鼻子、嘴巴、帽子和頭髮拖到臉上，拼出小丑的臉。", book.sounds)
    # The parts lie in the tray at the size they have on the face: this board never changes a size.
    m.shape("face_board", bg.rect(0, 0, 380, 410, "#f1f8e9", "#aed581", 2, 12) +
            fill("#ffe0b2", ["drawEllipse", 50, 60, 280, 330], line="#8d6e63", thickness=3) +
            fill("#ffe0b2", ["drawEllipse", 28, 190, 40, 70], ["drawEllipse", 312, 190, 40, 70], line="#8d6e63"))
    m.place("face_board", None, 20, 80)
    arrangement_tools(m, FACE_PARTS, 410, 250, 125, 130, 0.85, magnifier=False)
    book.add(book.content_path(4, 2, 5), m)


def build(book):
    chime = bg.tone_wav(os.path.join(book.sounds, "reveal_chime.wav"), [C5, E5, G5, C6], note_ms=110)
    reveal_page(book, chime)
    garden_page(book)
    pond_page(book)
    apples_page(book, chime)
    clown_page(book)
