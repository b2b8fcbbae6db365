"""Unit 2, section 3 of the demo book: the drawing board ("DrawBoard").

Content 1 is a large white sheet with the tools down the left edge (brush with its size panel, eraser, paint
bucket, pointer, shapes with their chooser, magnifier, clear, print), the colour palette, three stickers
(a sun, a flower and a house) and a picture of a garden on the right whose two hot spots (the ladybird and
the snail) open enlarged details under the magnifier. Soft background music loops while an explanation is
spoken. Its "next page" arrow opens a second sheet (content 11) with the same tools, whose "back" arrow
returns.
"""
import math
import os

import bookgen as bg
from pages_sound import spoken

SECTION_TITLES = {(2, 3): "繪畫板"}
SECTIONS = {(2, 3): {1: "繪畫板：自由畫"}}

SHEET_X, SHEET_Y, SHEET_W, SHEET_H = 80, 78, 560, 412
TOOL_X, TOOL_W, TOOL_H = 10, 62, 50
TOOLS = ["brushBtn", "eraserBtn", "bucketBtn", "btn_mouse", "shape_btn", "btn_mag", "clearBtn", "printBtn"]
LABELS = {"brushBtn": "畫筆", "eraserBtn": "橡皮擦", "bucketBtn": "油漆桶", "btn_mouse": "選取",
          "shape_btn": "形狀", "btn_mag": "放大鏡", "clearBtn": "清除", "printBtn": "列印"}
PALETTE = [0x804040, 0xFF0000, 0xFF8080, 0xFF8040, 0xFFFF00, 0xFFFF80, 0x00FF00, 0x80FF00, 0x80FF80,
           0x008080, 0x008740, 0x00FF80, 0x004080, 0x00FFFF, 0x80FFFF, 0x8080FF, 0x0080C0, 0x0080FF,
           0x800040, 0x8080C0, 0xFF80C0, 0xFF0080, 0xFF00FF, 0xFF80FF, 0x0A0A0A, 0xFFFFFF, 0x8000FF]
PALETTE_X, PALETTE_Y, BOX, BOX_STEP = 652, 78, 22, 27   # 5 columns, 6 rows
GARDEN_X, GARDEN_Y, GARDEN_W, GARDEN_H = 652, 248, 138, 110
STICKER_Y = 372
PANEL_X, PANEL_Y = 80, 494                               # the size panel and the shape chooser pop up here


def hexc(c):
    return "#%06x" % c


def poly(points, close=True):
    cmds = [["moveTo", points[0][0], points[0][1]]]
    cmds += [["lineTo", x, y] for x, y in points[1:]]
    if close:
        cmds.append(["lineTo", points[0][0], points[0][1]])
    return cmds


def star_points(cx, cy, r, inner=0.4, n=5, start=-math.pi / 2):
    return [(cx + (r if i % 2 == 0 else r * inner) * math.cos(start + i * math.pi / n),
             cy + (r if i % 2 == 0 else r * inner) * math.sin(start + i * math.pi / n)) for i in range(2 * n)]


def filled(color, cmds, line=None, thickness=2):
    head = [["lineStyle", thickness, line]] if line else []
    return head + [["beginFill", color]] + cmds + [["endFill"]]


# --- the artwork -------------------------------------------------------------------------------------------
def icons(m):
    """One picture per tool, drawn within a 30 by 26 box."""
    m.shape("ic_brush", filled("#f4c542", poly([(6, 22), (22, 4), (27, 9), (11, 27)]), "#7a5a00", 1.5) +
            filled("#3b2f2f", poly([(6, 22), (11, 27), (3, 29)])))
    m.shape("ic_eraser", filled("#f48fb1", poly([(4, 18), (16, 6), (27, 17), (15, 29)]), "#ad1457", 1.5) +
            filled("#90caf9", poly([(4, 18), (10, 12), (21, 23), (15, 29)])))
    m.shape("ic_bucket", filled("#90a4ae", poly([(6, 10), (24, 10), (21, 28), (9, 28)]), "#37474f", 1.5) +
            filled("#e53935", [["drawEllipse", 5, 6, 20, 8]]) +
            [["lineStyle", 2, "#37474f"], ["moveTo", 6, 10], ["curveTo", 15, -2, 24, 10]])
    m.shape("ic_mouse", filled("#ffffff", poly([(8, 2), (8, 26), (14, 20), (19, 30), (23, 28), (18, 18),
                                                 (26, 18)]), "#222222", 1.5))
    m.shape("ic_mag", [["lineStyle", 3, "#455a64"], ["beginFill", "#e1f5fe"], ["drawCircle", 12, 12, 9],
                       ["endFill"], ["lineStyle", 5, "#6d4c41"], ["moveTo", 19, 19], ["lineTo", 28, 28]])
    m.shape("ic_clear", filled("#b0bec5", poly([(7, 9), (23, 9), (21, 29), (9, 29)]), "#455a64", 1.5) +
            filled("#78909c", [["drawRect", 4, 5, 22, 4]]) +
            [["lineStyle", 1.5, "#455a64"], ["moveTo", 12, 13], ["lineTo", 12, 26], ["moveTo", 18, 13],
             ["lineTo", 18, 26]])
    m.shape("ic_print", filled("#eceff1", [["drawRect", 8, 2, 14, 10]], "#455a64", 1.5) +
            filled("#607d8b", [["drawRoundRect", 2, 10, 26, 12, 4]]) +
            filled("#ffffff", [["drawRect", 8, 18, 14, 11]], "#455a64", 1.5))
    # The chosen figure on the shape button, in frames 1 to 5.
    pent = [(15 + 12 * math.cos(-math.pi / 2 + k * 2 * math.pi / 5), 15 + 12 * math.sin(-math.pi / 2 + k * 2 * math.pi / 5))
            for k in range(5)]
    figures = {
        "fig_square": filled("#ffb74d", [["drawRect", 4, 5, 22, 20]], "#000000", 2),
        "fig_polygon": filled("#81c784", poly(pent), "#000000", 2),
        "fig_triangl": filled("#64b5f6", poly([(15, 3), (27, 26), (3, 26)]), "#000000", 2),
        "fig_circle": filled("#e57373", [["drawCircle", 15, 15, 11]], "#000000", 2),
        "fig_star": filled("#fff176", poly(star_points(15, 16, 13)), "#000000", 2),
    }
    for sid, cmds in figures.items():
        m.shape(sid, cmds)
    m.clip("shape_pic", 5, [bg.placement(sid, None, 0, 0, i + 1, i + 1) for i, sid in enumerate(figures)],
           [{"frame": 1, "action": "stop"}])
    return list(figures)


def tool_button(m, name, icon):
    """A tool button: a rounded face, its picture and its name. The shape button has three frames (normal,
    pointer over, pressed), each showing the chosen figure."""
    m.shape("tool_face", bg.rect(0, 0, TOOL_W, TOOL_H, "#ffffff", "#90a4ae", 2, 10))
    m.shape("tool_face_over", bg.rect(0, 0, TOOL_W, TOOL_H, "#fff3c4", "#f2a900", 3, 10))
    m.shape("tool_face_down", bg.rect(0, 0, TOOL_W, TOOL_H, "#ffe082", "#c77700", 3, 10))
    m.text("lbl_" + name, LABELS[name], TOOL_W, 18, size=12, color="#37474f", align="center")
    if name == "shape_btn":
        faces = ["tool_face", "tool_face_over", "tool_face_down"]
        parts = []
        for f, face in enumerate(faces, 1):
            parts += [bg.placement(face, None, 0, 0, f, f), bg.placement("shape_pic", "shape", 16, 1, f, f),
                      bg.placement("lbl_" + name, None, 0, 32, f, f)]
        m.clip("tool_" + name, 3, parts, [{"frame": 1, "action": "stop"}])
    else:
        m.clip("tool_" + name, 1, [bg.placement("tool_face"), bg.placement(icon, None, 16, 2),
                                   bg.placement("lbl_" + name, None, 0, 32)])


def cursors(m):
    """The cursors keep their artwork off their registration point, so a press lands on what lies below."""
    m.clip("swatch", 1, [])
    m.shape("tip_shape", filled("#000000", [["drawRect", 0, 0, 2, 2]]))
    m.clip("tip", 1, [bg.placement("tip_shape")])
    m.shape("pencil", filled("#f4c542", poly([(4, 7), (7, 4), (27, 24), (24, 27)]), "#7a5a00", 1) +
            filled("#3b2f2f", poly([(2, 2), (7, 4), (4, 7)])))
    m.clip("pen_cursor", 1, [bg.placement("pencil"), bg.placement("swatch", "clrMark", 28, 28),
                             bg.placement("tip", "_tagMc", 1, 1)])
    m.shape("eraser_block", filled("#f48fb1", [["drawRect", 4, 4, 26, 16]], "#ad1457", 1.5))
    m.clip("eraser_cursor", 1, [bg.placement("eraser_block")])
    m.shape("bucket_pic", filled("#90a4ae", poly([(6, 8), (24, 8), (21, 26), (9, 26)]), "#37474f", 1.5))
    m.clip("bucket_cursor", 1, [bg.placement("bucket_pic", None, 2, 2), bg.placement("swatch", "clrMark", 28, 28)])
    # The glass: a lens around the pointer and a handle.
    m.shape("lens", [["lineStyle", 4, "#455a64"], ["beginFill", "#e1f5fe", 0.18], ["drawCircle", 0, 0, 34],
                     ["endFill"], ["lineStyle", 9, "#6d4c41"], ["moveTo", 25, 25], ["lineTo", 50, 50]])
    m.clip("glass", 1, [bg.placement("lens")])


def size_panel(m):
    """The brush-size panel: a track from thin to thick and its knob."""
    m.shape("panel_face", bg.rect(0, 0, 150, 58, "#ffffff", "#8a5cc2", 2, 10))
    m.text("panel_label", "筆的粗細", 100, 20, size=13, color="#5d4037")
    m.shape("track_face", filled("#ffffff", [["drawRect", 0, 0, 100, 16]], "#b39ddb", 1) +
            filled("#b39ddb", poly([(2, 8), (98, 2), (98, 14)])))
    m.clip("track", 1, [bg.placement("track_face")])
    m.shape("knob_face", filled("#8a5cc2", [["drawCircle", 0, 0, 8]], "#ffffff", 2))
    m.clip("knob", 1, [bg.placement("knob_face")])
    # The panel's own coordinates: the knob runs from x 1.5 to 90 at y 44.15 over the track.
    m.clip("size_panel", 1, [bg.placement("panel_face", None, -6, 0), bg.placement("panel_label", None, 4, 4),
                             bg.placement("track", "mc_bSize", 0, 36), bg.placement("knob", "btn_bSize", 1.5, 44.15)])


def chooser(m, figures):
    m.shape("chooser_face", bg.rect(0, 0, 158, 44, "#ffffff", "#8a5cc2", 2, 10))
    m.shape("fig_btn_face", bg.rect(0, 0, 28, 28, "#f3e5f5", "#ce93d8", 1.5, 6))
    m.shape("fig_btn_over", bg.rect(0, 0, 28, 28, "#fff3c4", "#f2a900", 2.5, 6))
    parts = [bg.placement("chooser_face")]
    for i, (name, fig) in enumerate(zip(["btn_square", "btn_polygon", "btn_triangl", "btn_circle", "btn_star"],
                                        figures)):
        m.clip("figbtn_" + name, 2, [bg.placement("fig_btn_face", None, 0, 0, 1, 1),
                                     bg.placement("fig_btn_over", None, 0, 0, 2, 2),
                                     bg.placement(fig, None, -1, -1, scaleX=0.93, scaleY=0.93)],
               [{"frame": 1, "action": "stop"}])
        parts.append(bg.placement("figbtn_" + name, name, 5 + i * 30, 8))
    m.clip("shape_chooser", 1, parts)


def palette(m):
    m.shape("pal_face", bg.rect(-4, -4, 5 * BOX_STEP + 4, 6 * BOX_STEP + 4, "#ffffff", "#b0bec5", 1.5, 8))
    parts = [bg.placement("pal_face")]
    for i, c in enumerate(PALETTE, 1):
        sid = "box%d" % i
        m.shape(sid + "_face", bg.rect(0, 0, BOX, BOX, hexc(c), "#78909c", 1, 4))
        m.clip(sid, 1, [bg.placement(sid + "_face")])
        parts.append(bg.placement(sid, "cBox_%d" % i, ((i - 1) % 5) * BOX_STEP, ((i - 1) // 5) * BOX_STEP))
    m.clip("palette", 1, parts)


def garden(m):
    """A little garden with a ladybird (hot spot 1) and a snail (hot spot 2), and their enlarged details."""
    m.shape("garden_pic",
            bg.rect(0, 0, GARDEN_W, GARDEN_H, "#e3f2fd", "#90a4ae", 1.5, 6) +
            filled("#81c784", [["drawRect", 1, 70, GARDEN_W - 2, 39]]) +
            filled("#ffd54f", [["drawCircle", 112, 22, 12]]) +
            [["lineStyle", 3, "#388e3c"], ["moveTo", 40, 100], ["lineTo", 40, 50]] +
            filled("#ec407a", [["drawCircle", 40, 42, 10]]) + filled("#ffee58", [["drawCircle", 40, 42, 4]]) +
            filled("#e53935", [["drawCircle", 58, 60, 7]], "#000000", 1) + filled("#000000", [["drawCircle", 58, 55, 3]]) +
            filled("#a1887f", [["drawCircle", 100, 88, 9]], "#5d4037", 1.5) +
            filled("#d7ccc8", [["drawEllipse", 82, 93, 34, 8]], "#5d4037", 1))
    m.shape("spot_face", [["beginFill", "#ffffff", 0.01], ["drawCircle", 0, 0, 14], ["endFill"]])
    m.clip("hot_spot", 1, [bg.placement("spot_face")])
    # The detail panel: frame 1 the ladybird, frame 2 the snail.
    m.shape("detail_face", bg.rect(0, 0, 420, 330, "#fffde7", "#8a5cc2", 4, 16))
    m.shape("ladybird_big", filled("#e53935", [["drawEllipse", 110, 90, 200, 150]], "#000000", 4) +
            [["lineStyle", 4, "#000000"], ["moveTo", 210, 95], ["lineTo", 210, 238]] +
            filled("#000000", [["drawEllipse", 165, 60, 90, 60]]) +
            filled("#000000", [["drawCircle", 160, 140, 14], ["drawCircle", 255, 135, 16], ["drawCircle", 175, 200, 12],
                               ["drawCircle", 245, 200, 13]]) +
            filled("#ffffff", [["drawCircle", 190, 80, 6], ["drawCircle", 230, 80, 6]]))
    m.shape("snail_big", filled("#d7ccc8", [["drawEllipse", 60, 200, 300, 50]], "#5d4037", 4) +
            filled("#a1887f", [["drawCircle", 230, 150, 80]], "#5d4037", 5) +
            [["lineStyle", 5, "#5d4037"], ["moveTo", 230, 150], ["curveTo", 270, 120, 250, 95],
             ["curveTo", 200, 80, 185, 140], ["curveTo", 200, 200, 280, 180],
             ["lineStyle", 4, "#5d4037"], ["moveTo", 90, 205], ["lineTo", 75, 150], ["moveTo", 110, 205], ["lineTo", 110, 150]] +
            filled("#000000", [["drawCircle", 75, 148, 6], ["drawCircle", 110, 148, 6]]))
    m.text("detail1", "瓢蟲：紅色的背上有黑色的圓點。", 380, 30, size=20, color="#4e342e")
    m.text("detail2", "蝸牛：背著螺旋形的殼，慢慢地爬。", 380, 30, size=20, color="#4e342e")
    m.shape("close_face", filled("#e53935", [["drawCircle", 16, 16, 16]], "#ffffff", 2) +
            [["lineStyle", 4, "#ffffff"], ["moveTo", 9, 9], ["lineTo", 23, 23], ["moveTo", 23, 9], ["lineTo", 9, 23]])
    m.shape("next_face", filled("#8a5cc2", [["drawRoundRect", 0, 0, 90, 34, 14]]) +
            filled("#ffffff", poly([(62, 8), (80, 17), (62, 26)])))
    m.shape("up_face", filled("#8a5cc2", [["drawRoundRect", 0, 0, 90, 34, 14]]) +
            filled("#ffffff", poly([(28, 8), (10, 17), (28, 26)])))
    m.text("next_label", "下一個", 60, 22, size=14, color="#ffffff")
    m.text("up_label", "上一個", 60, 22, size=14, color="#ffffff", align="right")
    m.clip("close_btn", 1, [bg.placement("close_face")])
    m.clip("next_btn", 1, [bg.placement("next_face"), bg.placement("next_label", None, 6, 6)])
    m.clip("up_btn", 1, [bg.placement("up_face"), bg.placement("up_label", None, 26, 6)])
    m.clip("detail_panel", 2, [
        bg.placement("detail_face"),
        bg.placement("ladybird_big", None, 0, 0, 1, 1), bg.placement("detail1", None, 20, 250, 1, 1),
        bg.placement("close_btn", "closeBtn", 378, 10, 1, 1), bg.placement("next_btn", "nextBtn", 318, 286, 1, 1),
        bg.placement("snail_big", None, 0, 0, 2, 2), bg.placement("detail2", None, 20, 250, 2, 2),
        bg.placement("close_btn", "closeBtn", 378, 10, 2, 2), bg.placement("up_btn", "upBtn", 12, 286, 2, 2),
    ], [{"frame": 1, "action": "stop"}])


def stickers(m):
    sun = filled("#ffca28", [["drawCircle", 0, 0, 14]], "#f57f17", 2)
    for k in range(8):
        a = k * math.pi / 4
        sun += [["lineStyle", 3, "#f57f17"], ["moveTo", 18 * math.cos(a), 18 * math.sin(a)],
                ["lineTo", 21 * math.cos(a), 21 * math.sin(a)]]
    flower = [["lineStyle", 3, "#388e3c"], ["moveTo", 0, 6], ["lineTo", 0, 26]]
    for k in range(5):
        a = k * 2 * math.pi / 5
        flower += filled("#f06292", [["drawCircle", 9 * math.cos(a), -6 + 9 * math.sin(a), 7]])
    flower += filled("#ffeb3b", [["drawCircle", 0, -6, 5]])
    house = (filled("#ffcc80", [["drawRect", -18, -4, 36, 28]], "#6d4c41", 2) +
             filled("#e53935", poly([(-24, -2), (0, -24), (24, -2)]), "#6d4c41", 2) +
             filled("#795548", [["drawRect", -5, 8, 10, 16]]))
    for n, (name, art) in enumerate([("sun", sun), ("flower", flower), ("house", house)], 1):
        m.shape("st_" + name, art)
        m.clip("sticker_" + name, 1, [bg.placement("st_" + name)], export="sticker%d" % n)
        # The source shows the same picture on a small card.
        m.shape("src_face%d" % n, bg.rect(-22, -22, 44, 44, "#ffffff", "#b0bec5", 1.5, 8))
        m.clip("source_" + name, 1, [bg.placement("src_face%d" % n), bg.placement("st_" + name)])


def stepping_arrow(m, sid, label, pointing_right):
    m.shape(sid + "_face", filled("#3fa34d", [["drawRoundRect", 0, 0, 70, 36, 14]]) +
            filled("#ffffff", poly([(48, 8), (62, 18), (48, 28)] if pointing_right else [(22, 8), (8, 18), (22, 28)])))
    m.text(sid + "_label", label, 50, 20, size=13, color="#ffffff", align="left" if pointing_right else "right")
    m.clip(sid, 1, [bg.placement(sid + "_face"),
                    bg.placement(sid + "_label", None, 6 if pointing_right else 16, 8)])


def board_page(book, content, title, hint, next_arrow):
    m = bg.content_page("DrawBoard", "content%s" % content, title, hint, book.sounds)
    figures = icons(m)
    for name, icon in zip(TOOLS, ["ic_brush", "ic_eraser", "ic_bucket", "ic_mouse", None, "ic_mag", "ic_clear",
                                  "ic_print"]):
        tool_button(m, name, icon)
    cursors(m)
    size_panel(m)
    chooser(m, figures)
    palette(m)
    garden(m)
    stickers(m)
    # The sheet and the drawing area, which is seen through and lies a little inside the sheet's edge.
    m.shape("sheet", bg.rect(0, 0, SHEET_W, SHEET_H, "#ffffff", "#b0bec5", 2))
    m.clip("sheet_clip", 1, [bg.placement("sheet")])
    m.shape("area_face", filled("#ffffff", [["drawRect", 0, 0, SHEET_W - 12, SHEET_H - 12]]))
    m.clip("area_clip", 1, [bg.placement("area_face")])
    m.place("sheet_clip", "printContainer", SHEET_X, SHEET_Y)
    m.place("area_clip", "hitMc", SHEET_X + 6, SHEET_Y + 6, alpha=0)
    for i, name in enumerate(TOOLS):
        m.place("tool_" + name, name, TOOL_X, SHEET_Y + i * 52)
    m.place("palette", "clrBoard", PALETTE_X + 4, PALETTE_Y + 4)
    m.place("garden_pic", None, GARDEN_X, GARDEN_Y)
    m.place("hot_spot", "touch1", GARDEN_X + 58, GARDEN_Y + 58)
    m.place("hot_spot", "touch2", GARDEN_X + 100, GARDEN_Y + 90)
    for n, name in enumerate(["sun", "flower", "house"]):
        m.place("source_" + name, "photo%d" % (n + 1), GARDEN_X + 22 + n * 47, STICKER_Y + 22)
    if next_arrow:
        stepping_arrow(m, "arrow_down", "下一頁", True)
        bg.place_button(m, "arrow_down", "btn_down", 708, 430, 70, 36)
    else:
        stepping_arrow(m, "arrow_up", "上一頁", False)
        bg.place_button(m, "arrow_up", "btn_up", 652, 430, 70, 36)
    m.place("size_panel", "brush_mc", PANEL_X + 6, PANEL_Y)
    m.place("shape_chooser", "shape_mc", PANEL_X, PANEL_Y)
    m.place("detail_panel", "bigMc", 150, 105)
    m.place("pen_cursor", "penCursor", 0, 0)
    m.place("eraser_cursor", "eraserCursor", 0, 0)
    m.place("bucket_cursor", "bucketCursor", 0, 0)
    m.place("glass", "mag", 0, 0)
    # Sounds: the explanation read aloud, and a gentle tune that loops beneath it.
    m.sound("explain", spoken(book, "drawboard_explain",
                              "這是繪畫板。選一支畫筆和顏色，在白紙上畫畫。也可以用油漆桶、形狀和貼紙，"
                              "按放大鏡看看花園裡的小動物。",
                              [392, 440, 494, 523, 494, 440]), export="sound_explain")
    tune = bg.melody(os.path.join(book.sounds, "drawboard_bgm.wav"),
                     [262, 330, 392, 330, 349, 440, 523, 440, 392, 330, 294, 330, 262, 0], note_ms=420)
    m.sound("bgm", tune, export="sound_bgm")
    book.add(book.content_path(2, 3, content), m)


def build(book):
    board_page(book, "1", "繪畫板：自由畫", "選工具和顏色，在白紙上畫畫；放大鏡看看花園。", True)
    board_page(book, "11", "繪畫板：第二張紙", "再畫一張；按「上一頁」回到第一張。", False)
