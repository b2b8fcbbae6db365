"""Unit 2, section 2 of the demo book: drawing over a photo ("DrawWithPhoto"), then answering on paper.

Sub-page 1 shows a picture of a school on a sunny morning in the print area. The pupil draws over it with
the brush in the palette's colours, wipes things away with the eraser, sticks pictures from a sticker
strip of eight stickers (stepped by its two arrows), turns the hands of the clock beside the picture to the
time school starts, hears the explanation again, prints the picture with the drawing and clears it. Its
"next page" button steps to sub-page 2 and carries the chosen tool: sub-page 2 is an answer-and-draw page
("AnsNDraw", the board that takes a carried tool) on which the pupil draws what they do after school, with
the brush already in hand when it was chosen on sub-page 1. The first sub-page is the section's content 1
and also content 11, so that stepping up from content 12 finds it.

The picture is painted at build time by ImageMagick; without it the same scene is drawn in vector shapes.
"""
import math
import os
import shutil
import subprocess

import bookgen as bg
from pages_answer_draw import PALETTE, tool_button
from pages_photos import star_cmds
from pages_sound import fill, spoken, C4, E4, G4, A4, C5, E5, G5

SECTION_TITLES = {(2, 2): "看圖畫畫"}
SECTIONS = {(2, 2): {1: "畫一畫：上學的早晨"}}

AREA = (122, 82, 468, 328)  # printContainer: x, y, width, height (a white mount around the picture)
PIC_W, PIC_H = 460, 320
CLOCK = (697, 416, 54)  # centre and radius of the clock face
STRIP = (612, 100, 170, 196)  # displayZone: the sticker strip's window


# --- the picture -----------------------------------------------------------------------------------------
def school_picture(book):
    """A school on a sunny morning, painted by ImageMagick (None without it)."""
    folder = os.path.join(book.work, "_pictures")
    path = os.path.join(folder, "school_morning.jpg")
    if os.path.exists(path):
        return path
    convert = shutil.which("convert")
    if not convert:
        return None
    os.makedirs(folder, exist_ok=True)
    draw = [
        ("#7fbf5a", None, "ellipse 90,190 190,45 180,360"), ("#5ea845", None, "ellipse 380,185 170,38 180,360"),
        ("#ffd54a", None, "circle 395,58 395,24"),
        ("rgba(255,255,255,0.92)", None, "ellipse 110,60 40,16 0,360"),
        ("rgba(255,255,255,0.92)", None, "ellipse 140,52 30,16 0,360"),
        ("rgba(255,255,255,0.92)", None, "ellipse 280,84 36,13 0,360"),
        ("#f6e0b5", "#b7895a", "rectangle 160,120 330,230"), ("#c0392b", "#8e2a1f", "polygon 148,122 245,70 342,122"),
        ("#8fd0ff", "#ffffff", "rectangle 178,140 212,172"), ("#8fd0ff", "#ffffff", "rectangle 278,140 312,172"),
        ("#8fd0ff", "#ffffff", "rectangle 178,186 212,216"), ("#8fd0ff", "#ffffff", "rectangle 278,186 312,216"),
        ("#8d5a3b", "#5d3a24", "rectangle 230,180 260,230"), ("#ffffff", "#8e2a1f", "circle 245,100 245,88"),
        ("#9e9e9e", None, "rectangle 340,96 343,230"), ("#e53935", None, "polygon 343,98 372,106 343,114"),
        ("#d8c7a6", None, "polygon 232,230 258,230 300,320 190,320"),
        ("#6d4c41", None, "rectangle 56,170 66,240"), ("#6d4c41", None, "rectangle 398,176 408,244"),
        ("#3f9b3a", None, "circle 61,150 61,112"), ("#4caf50", None, "circle 403,156 403,122"),
        ("#ff7043", None, "circle 120,270 120,264"), ("#ffeb3b", None, "circle 140,284 140,278"),
        ("#ec407a", None, "circle 350,276 350,270"), ("#ab47bc", None, "circle 372,292 372,286"),
    ]
    cmd = [convert, "-size", "%dx%d" % (PIC_W, PIC_H), "gradient:#7cc6f5-#e6f6ff",
           "(", "-size", "%dx150" % PIC_W, "-seed", "11", "plasma:", "-colorspace", "gray",
           "+level-colors", "#2f7d32,#7ccf5a", "-blur", "0x0.8", ")", "-geometry", "+0+170", "-composite"]
    for colour, line, primitive in draw:
        cmd += ["-fill", colour, "-stroke", line or "none", "-strokewidth", "2", "-draw", primitive]
    cmd += ["-attenuate", "0.2", "+noise", "Gaussian", "-quality", "90", path]
    result = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return path if result.returncode == 0 and os.path.exists(path) else None


def school_vector():
    """The same scene in vector shapes, for a machine without ImageMagick."""
    return (bg.rect(0, 0, PIC_W, 170, "#a9dcfa") + bg.rect(0, 170, PIC_W, 150, "#4f9d3c") +
            fill("#ffd54a", ["drawCircle", 395, 58, 34]) +
            fill("#ffffff", ["drawEllipse", 70, 44, 80, 32], ["drawEllipse", 110, 36, 60, 32]) +
            fill("#f6e0b5", ["drawRect", 160, 120, 170, 110], line="#b7895a") +
            fill("#c0392b", ["moveTo", 148, 122], ["lineTo", 245, 70], ["lineTo", 342, 122], ["lineTo", 148, 122]) +
            fill("#8fd0ff", ["drawRect", 178, 140, 34, 32], ["drawRect", 278, 140, 34, 32],
                 ["drawRect", 178, 186, 34, 30], ["drawRect", 278, 186, 34, 30], line="#ffffff", thickness=3) +
            fill("#8d5a3b", ["drawRect", 230, 180, 30, 50]) +
            fill("#d8c7a6", ["moveTo", 232, 230], ["lineTo", 258, 230], ["lineTo", 300, 320], ["lineTo", 190, 320]) +
            fill("#6d4c41", ["drawRect", 56, 170, 10, 70], ["drawRect", 398, 176, 10, 68]) +
            fill("#3f9b3a", ["drawCircle", 61, 150, 38], ["drawCircle", 403, 156, 34]))


# --- stickers ------------------------------------------------------------------------------------------
def heart(c="#e91e63"):
    return fill(c, ["moveTo", 0, 16], ["curveTo", -26, -2, -11, -21], ["curveTo", -2, -25, 0, -10],
                ["curveTo", 2, -25, 11, -21], ["curveTo", 26, -2, 0, 16], line="#ad1457")


def flower():
    cmds = []
    for i in range(6):
        a = i * math.pi / 3
        cmds.append(["drawCircle", round(13 * math.cos(a), 2), round(13 * math.sin(a), 2), 9])
    return fill("#f48fb1", *cmds, line="#d81b60") + fill("#fdd835", ["drawCircle", 0, 0, 8])


def sun():
    rays = [["lineStyle", 3, "#ffa000"]]
    for i in range(8):
        a = i * math.pi / 4
        rays += [["moveTo", round(16 * math.cos(a), 2), round(16 * math.sin(a), 2)],
                 ["lineTo", round(24 * math.cos(a), 2), round(24 * math.sin(a), 2)]]
    return rays + fill("#ffd54a", ["drawCircle", 0, 0, 13], line="#ffa000")


def balloon():
    return ([["lineStyle", 2, "#616161"], ["moveTo", 0, 12], ["curveTo", 5, 20, 0, 26]] +
            fill("#42a5f5", ["drawEllipse", -13, -22, 26, 34], line="#1565c0") +
            fill("#ffffff", ["drawEllipse", -7, -16, 6, 9]))


def cloud():
    return fill("#ffffff", ["drawCircle", -11, 4, 10], ["drawCircle", 2, -3, 13], ["drawCircle", 14, 5, 9],
                ["drawRect", -11, 4, 25, 10], line="#90a4ae")


def butterfly():
    return (fill("#ab47bc", ["drawEllipse", -22, -18, 20, 20], ["drawEllipse", 2, -18, 20, 20], line="#6a1b9a") +
            fill("#ce93d8", ["drawEllipse", -18, 0, 16, 14], ["drawEllipse", 2, 0, 16, 14], line="#6a1b9a") +
            fill("#4e342e", ["drawEllipse", -3, -16, 6, 30]))


def fish():
    return (fill("#ff7043", ["drawEllipse", -18, -11, 30, 22], ["moveTo", 10, 0], ["lineTo", 22, -10],
                 ["lineTo", 22, 10], ["lineTo", 10, 0], line="#d84315") +
            fill("#263238", ["drawCircle", -9, -3, 2.5]))


STICKERS = [lambda: star_cmds(22, "#fbc02d", "#c49000"), heart, flower, sun, balloon, cloud, butterfly, fish]


def sticker_strip(m):
    """`itemGroup` with photo1 to photo8 in two columns, longer than its window `displayZone`."""
    sources = []
    for i, art in enumerate(STICKERS, start=1):
        m.shape("sticker_art%d" % i, art())
        m.clip("sticker_sym%d" % i, 1, [bg.placement("sticker_art%d" % i)], export="sticker%d" % i)
        m.shape("source_face%d" % i, bg.rect(0, 0, 76, 60, "#fff8e1", "#ffb300", 2, 10))
        m.clip("source%d" % i, 1, [bg.placement("source_face%d" % i), bg.placement("sticker_art%d" % i, None, 38, 30)])
        sources.append(bg.placement("source%d" % i, "photo%d" % i, 4 + ((i - 1) % 2) * 86, ((i - 1) // 2) * 65.4))
    m.clip("group_clip", 1, sources)
    x, y, w, h = STRIP
    m.shape("zone_art", bg.rect(0, 0, w, h, "#ffffff"))
    m.clip("zone_clip", 1, [bg.placement("zone_art")])
    m.shape("strip_back", bg.rect(x - 4, y - 4, w + 8, h + 8, "#fff3e0", "#ffb300", 2, 10))
    m.place("strip_back")
    m.place("zone_clip", "displayZone", x, y)
    m.place("group_clip", "itemGroup", x, y)
    for name, top, pointing in (("arrowUp", y - 26, -1), ("arrowDown", y + h + 6, 1)):
        tip = 16 if pointing > 0 else 2
        base = 2 if pointing > 0 else 16
        m.shape(name + "_art", bg.rect(0, 0, 44, 18, "#ffb300", None, 2, 8) +
                fill("#ffffff", ["moveTo", 12, base], ["lineTo", 22, tip], ["lineTo", 32, base], ["lineTo", 12, base]))
        m.clip(name + "_clip", 1, [bg.placement(name + "_art")])
        m.place(name + "_clip", name, x + w / 2 - 22, top)


# --- the clock -----------------------------------------------------------------------------------------
def clock(m):
    cx, cy, r = CLOCK
    face = fill("#ffffff", ["drawCircle", 0, 0, r], line="#5a3d91", thickness=4)
    for i in range(60):
        a = i * math.pi / 30
        inner = r - (9 if i % 5 == 0 else 4)
        face += [["lineStyle", 3 if i % 5 == 0 else 1, "#5a3d91"],
                 ["moveTo", round(inner * math.sin(a), 2), round(-inner * math.cos(a), 2)],
                 ["lineTo", round((r - 2) * math.sin(a), 2), round(-(r - 2) * math.cos(a), 2)]]
    m.shape("clock_face_art", face)
    parts = [bg.placement("clock_face_art")]
    for n in range(1, 13):
        a = n * math.pi / 6
        m.text("clock_num%d" % n, str(n), 22, 20, size=12, color="#333333", bold=True, align="center")
        parts.append(bg.placement("clock_num%d" % n, None, round((r - 18) * math.sin(a) - 11, 2),
                                  round(-(r - 18) * math.cos(a) - 9, 2)))
    m.clip("clock_face", 1, parts)
    m.place("clock_face", "clockFace", cx, cy)
    m.shape("hour_art", fill("#37474f", ["drawRoundRect", -4.5, -28, 9, 36, 6]) + fill("#37474f", ["drawCircle", 0, 0, 7]))
    m.shape("min_art", fill("#1e88e5", ["drawRoundRect", -3, -42, 6, 50, 4]) + fill("#1e88e5", ["drawCircle", 0, 0, 5]))
    m.clip("hour_hand", 1, [bg.placement("hour_art")])
    m.clip("min_hand", 1, [bg.placement("min_art")])
    m.place("hour_hand", "hourArrow", cx, cy, rotation=240)  # eight o'clock
    m.place("min_hand", "minArrow", cx, cy)
    m.text("clock_title", "幾點上學？撥一撥", 180, 24, size=15, color="#5a3d91", bold=True, align="center")
    m.place("clock_title", None, cx - 90, cy - r - 28)


# --- shared pieces -------------------------------------------------------------------------------------
def tools(m):
    """Brush, eraser and clear down the left side, with the palette below them."""
    brush = (fill("#a1887f", ["moveTo", 22, 46], ["lineTo", 52, 12], ["lineTo", 60, 20], ["lineTo", 30, 54]) +
             fill("#1e88e5", ["moveTo", 22, 46], ["lineTo", 30, 54], ["lineTo", 16, 56]))
    eraser = fill("#ffffff", ["moveTo", 16, 36], ["lineTo", 38, 14], ["lineTo", 64, 32], ["lineTo", 42, 54],
                  ["lineTo", 16, 36], line="#1e88e5", thickness=3)
    clear = (fill("#b0bec5", ["drawRect", 28, 18, 28, 30], line="#455a64") + fill("#455a64", ["drawRect", 22, 12, 40, 6]))
    m.place(tool_button(m, "brush_btn", brush, "畫筆", "#1e88e5"), "brushBtn", 20, 82)
    m.place(tool_button(m, "eraser_btn", eraser, "橡皮擦", "#1e88e5"), "eraserBtn", 20, 164)
    m.place(tool_button(m, "clear_btn", clear, "全部清除", "#455a64"), "clearBtn", 20, 246)
    m.place(bg.palette_board(m, PALETTE, "#e3f2fd", "#90caf9"), "clrBoard", 11, 330)


def small_button(m, sid, label, color, name, x, y, w=100, h=34):
    bg.label_button(m, sid + "_face", label, w, h, color, size=17)
    m.clip(sid, 1, [bg.placement(sid + "_face")])
    bg.place_button(m, sid, name, x, y, w, h)


def cursors(m):
    """The pen cursor (a crayon whose tip `_tagMc` sits just below-right of the pointer, with the colour
    swatch `clrMark` on its side) and the eraser cursor; their artwork leaves the pointer's own spot free."""
    m.shape("crayon", fill("#ffffff", ["moveTo", 7, -3], ["lineTo", 38, -34], ["lineTo", 46, -26], ["lineTo", 15, 5],
                           line="#37474f") +
            fill("#37474f", ["moveTo", 7, -3], ["lineTo", 15, 5], ["lineTo", 3, 3]))
    m.shape("crayon_tip", bg.rect(0, 0, 3, 3, "#000000"))
    m.clip("swatch_clip", 1, [])
    m.clip("pen_cursor", 1, [bg.placement("crayon"), bg.placement("swatch_clip", "clrMark", 44, -54),
                             bg.placement("crayon_tip", "_tagMc", 1, 1)])
    m.shape("rubber", fill("#ffffff", ["drawRoundRect", 4, 4, 24, 16, 5], line="#1e88e5", thickness=2) +
            fill("#90caf9", ["drawRect", 4, 4, 8, 16]))
    m.clip("eraser_cursor", 1, [bg.placement("rubber")])
    m.place("pen_cursor", "penCursor", -100, -100)
    m.place("eraser_cursor", "eraserCursor", -100, -100)


# --- sub-page 1: drawing over the photo ----------------------------------------------------------------
def photo_page(book):
    m = bg.content_page("DrawWithPhoto", "content11", "看圖畫畫　上學的早晨（1/2）",
                        "在照片上畫畫、貼貼紙，把時鐘撥到上學的時間，畫好了可以列印。", book.sounds)
    m.sound("snd_explain", spoken(book, "drawphoto_explain",
                                  "小朋友，照片裡是上學的早晨。選一個顏色，用畫筆在照片上畫出你自己，"
                                  "也可以貼上貼紙。再把時鐘的指針撥到你上學的時間。", [C4, E4, G4, E4, C5]),
            export="sound_explain")
    x, y, w, h = AREA
    m.shape("area_art", bg.rect(0, 0, w, h, "#ffffff"))
    m.clip("area_clip", 1, [bg.placement("area_art")])
    m.place("area_clip", "hitMc", x, y)  # the pen's drawing area, under the picture
    picture = school_picture(book)
    mount = [bg.placement("area_art")]
    if picture:
        m.bitmap("school_picture", picture)
        mount.append(bg.placement("school_picture", "photo_mc", 4, 4))
    else:
        m.shape("school_vector", school_vector())
        mount.append(bg.placement("school_vector", None, 4, 4))
    m.clip("print_area", 1, mount)
    m.place("print_area", "printContainer", x, y)

    tools(m)
    small_button(m, "vol_button", "再聽一次", "#f29e4c", "btn_vol", 12, 440)
    small_button(m, "print_button", "列印", "#43a047", "printBtn", 12, 482)
    sticker_strip(m)
    clock(m)
    small_button(m, "down_button", "下一頁 ▶", "#3d7dd8", "btn_down", 440, 420, 150, 40)
    cursors(m)
    m.action(1, "stop")
    return m


# --- sub-page 2: answering on paper, the tool carried over -----------------------------------------------
def kite_art():
    return (fill("#ef5350", ["moveTo", 120, 10], ["lineTo", 150, 45], ["lineTo", 120, 90], ["lineTo", 90, 45],
                 ["lineTo", 120, 10], line="#b71c1c") +
            [["lineStyle", 2, "#5d4037"], ["moveTo", 120, 90], ["curveTo", 150, 120, 200, 130]] +
            fill("#ffcc80", ["drawCircle", 220, 100, 14], line="#8d6e63") +
            fill("#42a5f5", ["drawRect", 210, 114, 20, 30]) +
            [["lineStyle", 4, "#42a5f5"], ["moveTo", 214, 144], ["lineTo", 206, 170], ["moveTo", 226, 144],
             ["lineTo", 234, 170], ["moveTo", 210, 120], ["lineTo", 200, 130]])


def paper_page(book):
    m = bg.content_page("AnsNDraw", "content12", "看圖畫畫　放學以後（2/2）",
                        "放學以後你做什麼？用畫筆在紙上畫下來，按「看例子」看一看。", book.sounds)
    m.sound("snd_explain", spoken(book, "drawphoto_after", "放學以後你做什麼呢？請在紙上畫下來。",
                                  [G4, E4, G4, C5]), export="sound_explain")
    m.sound("snd_explain1", spoken(book, "drawphoto_after_again", "用畫筆在紙上畫出放學以後做的事。",
                                   [E4, G4, A4, G4]), export="sound_explain1")
    m.sound("snd_ans", bg.tone_wav(os.path.join(book.sounds, "drawphoto_chime.wav"), [G5, E5, C5], 160),
            export="sound_ans")
    x, y, w, h = AREA
    m.shape("paper_art", bg.rect(0, 0, w, h, "#ffffff", "#90caf9", 3, 10))
    m.clip("paper_clip", 1, [bg.placement("paper_art")])
    m.place("paper_clip", "hitMc", x, y)
    tools(m)
    small_button(m, "vol_button", "再聽一次", "#f29e4c", "btn_vol", 12, 440)
    for i, art in enumerate(STICKERS[:4], start=1):
        m.shape("sticker_art%d" % i, art())
        m.clip("sticker_sym%d" % i, 1, [bg.placement("sticker_art%d" % i)], export="sticker%d" % i)
        m.shape("source_face%d" % i, bg.rect(-32, -28, 64, 56, "#fff8e1", "#ffb300", 2, 10))
        m.clip("source%d" % i, 1, [bg.placement("source_face%d" % i), bg.placement("sticker_art%d" % i)])
        m.place("source%d" % i, "photo%d" % i, 650 + ((i - 1) % 2) * 76, 130 + ((i - 1) // 2) * 66)
    bg.label_button(m, "ans_face", "看例子", 150, 40, "#8a5cc2", size=19)
    m.shape("ans_on", bg.rect(0, 0, 150, 40, "#ffd54a", "#8a5cc2", 3, 18))
    m.text("ans_on_label", "收起例子", 150, 30, size=19, color="#5a3d91", bold=True, align="center")
    m.clip("ans_button", 2, [bg.placement("ans_face", None, 0, 0, 1, 1), bg.placement("ans_on", None, 0, 0, 2, 2),
                             bg.placement("ans_on_label", None, 0, 5, 2, 2)], [{"frame": 1, "action": "stop"}])
    m.place("ans_button", "btn_ans", 625, 270)
    m.shape("example_art", bg.rect(0, 0, 300, 190, "#fffde7", "#fbc02d", 3, 12) + kite_art())
    m.text("example_text", "例子：放學後去公園放風箏", 300, 26, size=17, color="#8a5cc2", bold=True, align="center")
    m.clip("example_clip", 1, [bg.placement("example_art"), bg.placement("example_text", None, 0, 160)])
    m.place("example_clip", "ans", x + 84, y + 70)
    small_button(m, "up_button", "◀ 上一頁", "#3d7dd8", "btn_up", 440, 420, 150, 40)
    cursors(m)
    m.action(1, "stop")
    return m


def build(book):
    first = photo_page(book)
    book.add(book.content_path(2, 2, "1"), first)
    book.add(book.content_path(2, 2, "11"), first)
    book.add(book.content_path(2, 2, "12"), paper_page(book))
