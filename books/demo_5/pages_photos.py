"""Unit 1, section 4 of the demo book: photos and music.

Content 1 ("PhotoViewer") is a series of five pictures of mathematical patterns, made by FFmpeg's picture
sources at build time. Each photo page speaks its sentence (espeak-ng, or a melody without it); page 2 has a
twinkling star that starts when the page shows; page 3 holds the animation swf/pinwheel.movie; background
music loops the whole time, and a button switches to a page animation and back. The button "content11" leads
to a second series (5-1-4-11) of drawn scenes whose third page plays the video video/fractal.mp4.
Content 2 ("MusicWithAni") is a song whose music clip drives a dancing star, with the transport, the time
bar and the volume line. Content 3 ("custom4") plays a tune on a turntable at once, with the transport, the
time bar and the volume pop-up.
"""
import math
import os
import shutil
import subprocess
import wave

import bookgen as bg
from pages_sound import fill, spoken

SECTION_TITLES = {(1, 4): "照片與音樂"}
SECTIONS = {(1, 4): {1: "照片：數學的圖案", 2: "唱歌：小星星", 3: "音樂欣賞：小蜜蜂"}}

FPS = 24
C4, D4, E4, F4, G4, A4, B4 = 262, 294, 330, 349, 392, 440, 494
C5, D5, E5 = 523, 587, 659

PHOTO_X, PHOTO_Y = 110, 82      # photoFrame on the page
CARD_W, CARD_H = 580, 350       # one photo page: a card with the picture and its caption
PIC_X, PIC_Y, PIC_W, PIC_H = 20, 16, 540, 280


# --- media made at build time -------------------------------------------------------------------------------
def wav_ms(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() * 1000.0 / w.getframerate()


def frames_for(ms, extra=0):
    return int(math.ceil(ms * FPS / 1000.0)) + extra


def ffmpeg_picture(book, name, source, filters=""):
    """One frame of an FFmpeg picture source as a PNG (None when FFmpeg is missing or fails)."""
    folder = os.path.join(book.work, "_pictures")
    path = os.path.join(folder, name + ".png")
    if os.path.exists(path):
        return path
    ffmpeg = shutil.which("ffmpeg")
    if not ffmpeg:
        return None
    os.makedirs(folder, exist_ok=True)
    chain = "select=gte(n\\,30)" + ("," + filters if filters else "")
    result = subprocess.run([ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi",
                             "-i", source, "-vf", chain, "-frames:v", "1", path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return path if result.returncode == 0 and os.path.exists(path) else None


def ffmpeg_video(book, path, music):
    """Six seconds of a fractal zoom with the music as its sound track (False when FFmpeg is missing)."""
    if os.path.exists(path):
        return True
    ffmpeg = shutil.which("ffmpeg")
    if not ffmpeg:
        return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    result = subprocess.run([ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                             "-f", "lavfi", "-i", "mandelbrot=s=320x240:rate=24:start_scale=3:end_scale=0.02"
                             ":end_pts=144:start_x=-0.743643887037151:start_y=0.13182590420533",
                             "-i", music, "-t", "6", "-c:v", "mpeg4", "-q:v", "4", "-g", "12",
                             "-c:a", "aac", "-b:a", "64k", "-ac", "1", "-shortest", path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return result.returncode == 0 and os.path.exists(path)


def soft_melody(book, name, notes, note_ms, volume):
    return bg.tone_wav(os.path.join(book.sounds, name + ".wav"), notes, note_ms=note_ms, volume=volume)


# --- shared pieces ---------------------------------------------------------------------------------------------
def star_cmds(r, color, line=None):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((round(math.cos(a) * rr, 2), round(math.sin(a) * rr, 2)))
    cmds = [["moveTo", *pts[0]]] + [["lineTo", *p] for p in pts[1:]] + [["lineTo", *pts[0]]]
    return fill(color, *cmds, line=line)


def two_frame_button(m, sid, face, face_over):
    """A clip used as a button: frame 1 at rest, frame 2 while the pointer is over it."""
    m.shape(sid + "_up", face)
    m.shape(sid + "_hi", face_over)
    m.clip(sid, 2, [bg.placement(sid + "_up", None, 0, 0, 1, 1), bg.placement(sid + "_hi", None, 0, 0, 2, 2)],
           [{"frame": 1, "action": "stop"}])
    return sid


def arrow_buttons(m):
    for name, x, pointing in (("btn_left", 28, -1), ("btn_right", 712, 1)):
        tip = 22 * pointing
        arrow = ["moveTo", -10 * pointing + 30, 26], ["lineTo", tip + 30, 40], ["lineTo", -10 * pointing + 30, 54]
        face = fill("#8a5cc2", ["drawCircle", 30, 40, 28], line="#ffffff", thickness=3) + fill("#ffffff", *arrow)
        over = fill("#b28ae0", ["drawCircle", 30, 40, 31], line="#ffd54a", thickness=4) + fill("#ffffff", *arrow)
        m.place(two_frame_button(m, "sym_" + name, face, over), name, x, 210)


def voice_symbol(m, sid, wav):
    """A voice clip: a small speaker whose waves pulse, with the spoken sentence along its timeline."""
    m.sound(sid + "_snd", wav)
    if "voice_speaker" not in m.library:
        m.shape("voice_speaker", fill("#ffffff", ["drawCircle", 20, 20, 22], line="#8a5cc2", thickness=2) +
                fill("#8a5cc2", ["drawRect", 7, 14, 8, 12], ["moveTo", 15, 14], ["lineTo", 24, 7],
                     ["lineTo", 24, 33], ["lineTo", 15, 26]))
        m.shape("voice_wave", [["lineStyle", 2, "#8a5cc2"], ["moveTo", 28, 13], ["curveTo", 33, 20, 28, 27],
                               ["moveTo", 32, 9], ["curveTo", 40, 20, 32, 31]])
    frames = frames_for(wav_ms(wav), 4)
    keys = [{"frame": f, "alpha": 0.15 if (f // 6) % 2 else 1} for f in range(1, frames + 1, 6)]
    m.clip(sid, frames, [bg.placement("voice_speaker"),
                         bg.placement("voice_wave", None, 0, 0, 1, frames, keys=keys)],
           sound={"symbol": sid + "_snd"})
    return sid


def twinkle_symbol(m):
    """A star that stands still until the photo page starts it at its frame 2, then twinkles on."""
    m.shape("twinkle_star", star_cmds(26, "#ffd43b", "#f08c00"))
    keys = [{"frame": 1, "scaleX": 1, "scaleY": 1, "rotation": 0},
            {"frame": 12, "scaleX": 1.5, "scaleY": 1.5, "rotation": 36},
            {"frame": 24, "scaleX": 1, "scaleY": 1, "rotation": 72}]
    m.clip("twinkle", 24, [bg.placement("twinkle_star", None, 0, 0, 1, 24, keys=keys)],
           [{"frame": 1, "action": "stop"}, {"frame": 24, "action": "gotoAndPlay", "target": 2}])
    return "twinkle"


def photo_card(m):
    if "photo_card" not in m.library:
        m.shape("photo_card", bg.rect(6, 6, CARD_W, CARD_H, "#d9d2e9", None, 0, 16) +
                bg.rect(0, 0, CARD_W, CARD_H, "#ffffff", "#8a5cc2", 3, 16))
    return "photo_card"


def caption(m, sid, text):
    m.text(sid, text, CARD_W - 60, 34, size=22, color="#4b3a6b", bold=True)
    return sid


# --- 5-1-4-1: the photo series of patterns ---------------------------------------------------------------
PATTERNS = [
    # The first page is told by the explanation sound, so it has no voice of its own.
    ("mandelbrot", "mandelbrot=s=540x280:start_scale=2.2", "", "曼德博碎形", None),
    ("cellauto", "cellauto=s=180x94:rule=110", "scale=540:280:flags=neighbor,"
     "lutrgb=r=val*0.3+40:g=val*0.6+60:b=val*0.2+180", "細胞自動機",
     "這是細胞自動機。每一行的格子，都由上一行的簡單規則決定。"),
    (None, None, None, "動畫：轉呀轉的風車", "看看這段動畫，風車轉呀轉，顏色也跟著變化。"),
    ("carpet", "sierpinski=s=540x280:type=carpet", "lutrgb=r=250-val*0.3:g=240-val*0.6:b=220-val*0.7",
     "謝爾賓斯基地毯", "這是謝爾賓斯基地毯。大方格裡面，藏著許多一樣的小方格。"),
    ("life", "life=s=108x56:mold=12:life_color=#ffcc33:death_color=#203040:mold_color=#3a6050"
     ":ratio=0.35:seed=5", "scale=540:280:flags=neighbor", "生命遊戲",
     "這是生命遊戲。每個小方格依照鄰居的多少，出現或是消失。"),
]


def pinwheel_movie():
    """The item movie: a turning pinwheel with circles that breathe, on a stage of 550 by 400."""
    a = bg.Movie(None, frames=96, width=550, height=400)
    a.shape("sky", bg.rect(0, 0, 550, 400, "#e8f4ff"))
    a.place("sky")
    colors = ["#ff6b6b", "#ffd43b", "#69db7c", "#4dabf7"]
    blades = []
    for i, c in enumerate(colors):
        ang = i * math.pi / 2
        p1 = (round(math.cos(ang) * 110, 2), round(math.sin(ang) * 110, 2))
        p2 = (round(math.cos(ang + 0.7) * 70, 2), round(math.sin(ang + 0.7) * 70, 2))
        blades += fill(c, ["moveTo", 0, 0], ["lineTo", *p1], ["lineTo", *p2], ["lineTo", 0, 0], line="#ffffff")
    a.shape("blades", blades + fill("#8a5cc2", ["drawCircle", 0, 0, 12]))
    a.shape("stick", fill("#8d6e63", ["drawRect", -6, 0, 12, 190]))
    a.place("stick", None, 275, 190)
    a.place("blades", None, 275, 190, keys=[{"frame": 1, "rotation": 0}, {"frame": 96, "rotation": 716}])
    for i, (x, y, c) in enumerate(((90, 90, "#ffc9c9"), (460, 110, "#d0ebff"), (100, 320, "#d3f9d8"),
                                   (450, 320, "#fff3bf"))):
        a.shape("dot%d" % i, fill(c, ["drawCircle", 0, 0, 40]))
        a.place("dot%d" % i, None, x, y, keys=[{"frame": 1, "scaleX": 0.6, "scaleY": 0.6},
                                                {"frame": 48, "scaleX": 1.2, "scaleY": 1.2},
                                                {"frame": 96, "scaleX": 0.6, "scaleY": 0.6}])
    a.text("ani_label", "風車轉轉", 200, 44, size=30, color="#3d7dd8", bold=True, align="center")
    a.place("ani_label", None, 175, 16)
    return a


def page_animation(m):
    """The page animation over the photos: rings open into a flower of stars, then tell the page it ended."""
    frames = 96
    m.shape("ani_back", bg.rect(0, 0, CARD_W, CARD_H, "#1f1b3a", "#8a5cc2", 3, 16))
    parts = [bg.placement("ani_back")]
    for i, c in enumerate(("#ff8787", "#ffd43b", "#69db7c", "#74c0fc", "#b197fc")):
        m.shape("ring%d" % i, [["lineStyle", 6, c], ["drawCircle", 0, 0, 30 + i * 26]])
        parts.append(bg.placement("ring%d" % i, None, CARD_W / 2, CARD_H / 2, 1, frames,
                                  keys=[{"frame": 1, "scaleX": 0.05, "scaleY": 0.05, "alpha": 0},
                                        {"frame": 20 + i * 8, "scaleX": 1, "scaleY": 1, "alpha": 1},
                                        {"frame": frames, "scaleX": 1.1, "scaleY": 1.1, "alpha": 0.4}]))
    m.shape("ani_star", star_cmds(22, "#fff3bf"))
    for k in range(8):
        ang = k * math.pi / 4
        x, y = CARD_W / 2 + math.cos(ang) * 150, CARD_H / 2 + math.sin(ang) * 120
        parts.append(bg.placement("ani_star", None, CARD_W / 2, CARD_H / 2, 30, frames,
                                  keys=[{"frame": 30, "x": CARD_W / 2, "y": CARD_H / 2, "rotation": 0},
                                        {"frame": 70, "x": round(x, 1), "y": round(y, 1), "rotation": 144}]))
    m.text("ani_words", "圖案動起來了！", 360, 50, size=32, color="#ffffff", bold=True, align="center")
    parts.append(bg.placement("ani_words", None, CARD_W / 2 - 180, 20, 50, frames))
    m.clip("page_ani", frames, parts, [{"frame": frames, "action": "dispatch", "event": "overAni", "bubbles": True},
                                       {"frame": frames, "action": "stop"}])
    m.place("page_ani", "mc_ani", PHOTO_X, PHOTO_Y)


def music_clip_symbol(m, sid, wav, art=None):
    """A clip whose timeline carries a piece of music from its first frame to its last."""
    m.sound(sid + "_snd", wav)
    frames = frames_for(wav_ms(wav))
    m.clip(sid, frames, [bg.placement(art)] if art else [], sound={"symbol": sid + "_snd"})
    return frames


def photo_frame(m, book, sid, pages, voice_notes):
    """photoFrame: a card per photo page with its picture, caption and voice clip, and the page's extra clips
    above the voice (the topmost clip of a page starts when the page shows: the voice, or what is above it)."""
    card = photo_card(m)
    placements = []
    for page, (picture, title, sentence, extras) in enumerate(pages, 1):
        placements.append(bg.placement(card, None, 0, 0, page, page))
        if picture:
            placements.append(bg.placement(picture, None, PIC_X, PIC_Y, page, page))
        cap = caption(m, "cap%d" % page, "%d／%d　%s" % (page, len(pages), title))
        placements.append(bg.placement(cap, None, PIC_X + 4, 304, page, page))
        if sentence:
            voice = voice_symbol(m, "voice%d" % page, spoken(book, "%s_voice%d" % (sid, page), sentence,
                                                             voice_notes))
            placements.append(bg.placement(voice, "mc_vocal", CARD_W - 62, 298, page, page))
        for symbol, name, x, y in extras:
            placements.append(bg.placement(symbol, name, x, y, page, page))
    m.clip(sid, len(pages), placements, [{"frame": 1, "action": "stop"}])
    m.place(sid, "photoFrame", PHOTO_X, PHOTO_Y)


def pattern_picture(m, book, name, source, filters):
    picture = ffmpeg_picture(book, name, source, filters)
    if picture:
        m.bitmap("pic_" + name, picture)
    else:
        m.shape("pic_" + name, bg.rect(0, 0, PIC_W, PIC_H, "#cfe3ff"))
    return "pic_" + name


def patterns_series(book):
    m = bg.content_page("PhotoViewer", "pinwheel.movie", "照片與音樂 1　照片：數學的圖案",
                        "按左右箭頭換照片，每張照片都會說一說；按「看動畫」欣賞動畫。", book.sounds)
    book.add("swf/pinwheel.movie", pinwheel_movie())
    m.sound("explain", spoken(book, "photo_explain", "我們來看看數學的圖案。這是曼德博碎形，把它放大來看，"
                                                   "一樣的圖案會一再出現。按右邊的箭頭看下一張。", [E4, G4, C5]),
            export="sound_explain")
    twinkle = twinkle_symbol(m)
    m.shape("holder_face", bg.rect(0, 0, 385, 280, "#e8f4ff"))
    m.clip("movie_holder", 2, [bg.placement("holder_face")])
    extras = {2: [(twinkle, "star", 470, 60)], 3: [("movie_holder", "mc_ani", (CARD_W - 385) / 2, PIC_Y)]}
    pages = []
    for page, (name, source, filters, title, sentence) in enumerate(PATTERNS, 1):
        picture = pattern_picture(m, book, name, source, filters) if source else None
        pages.append((picture, title, sentence, extras.get(page, [])))
    photo_frame(m, book, "photo_pages", pages, [E4, G4, C5, G4, E4])
    page_animation(m)
    arrow_buttons(m)
    # The switch between the photos and the animation: frame 1 offers the animation, frame 2 the photos.
    m.shape("ani_btn_face", bg.rect(0, 0, 180, 44, "#f29e4c", "#ffffff", 2, 18))
    m.text("ani_btn_go", "看動畫", 180, 30, size=20, color="#ffffff", bold=True, align="center")
    m.text("ani_btn_back", "回到照片", 180, 30, size=20, color="#ffffff", bold=True, align="center")
    m.clip("ani_switch", 2, [bg.placement("ani_btn_face"), bg.placement("ani_btn_go", None, 0, 8, 1, 1),
                             bg.placement("ani_btn_back", None, 0, 8, 2, 2)], [{"frame": 1, "action": "stop"}])
    m.place("ani_switch", "btn_ani", 40, 500)
    # Background music for the whole activity, soft under the voices.
    bgm = soft_melody(book, "photo_bgm", [C4, E4, G4, E4, F4, A4, G4, 0, E4, G4, C5, G4, F4, D4, C4, 0],
                      560, 0.12)
    music_clip_symbol(m, "bgm_clip", bgm)
    m.place("bgm_clip", "bgm", 0, 0)
    bg.nav(m, "content11", "下一組：照片與影片", 560, 440, 210, 44, "#3fa34d")
    book.add(book.content_path(1, 4, 1), m)


# --- 5-1-4-11: drawn scenes and a video ----------------------------------------------------------------------
def scene_sea():
    return (bg.rect(0, 0, PIC_W, PIC_H, "#ffb48a") + bg.rect(0, 0, PIC_W, 110, "#ff9e80") +
            fill("#ffe066", ["drawCircle", 270, 160, 56]) +
            bg.rect(0, 170, PIC_W, 110, "#3b7bbf") +
            fill("#5c9bd6", ["drawRect", 120, 190, 300, 6], ["drawRect", 170, 214, 200, 5],
                 ["drawRect", 220, 236, 100, 4]) +
            fill("#f4d8a0", ["moveTo", 0, 250], ["curveTo", 140, 226, 300, 262], ["lineTo", 540, 280],
                 ["lineTo", 0, 280]))


def scene_mountain():
    return (bg.rect(0, 0, PIC_W, PIC_H, "#bfe3ff") +
            fill("#6c8ebf", ["moveTo", 0, 280], ["lineTo", 160, 80], ["lineTo", 320, 280]) +
            fill("#4f6d99", ["moveTo", 180, 280], ["lineTo", 360, 50], ["lineTo", 540, 280]) +
            fill("#ffffff", ["moveTo", 323, 97], ["lineTo", 360, 50], ["lineTo", 397, 97], ["lineTo", 378, 90],
                 ["lineTo", 360, 104], ["lineTo", 342, 90]) +
            fill("#ffffff", ["moveTo", 136, 110], ["lineTo", 160, 80], ["lineTo", 184, 110], ["lineTo", 160, 102]) +
            bg.rect(0, 240, PIC_W, 40, "#7bc47f") +
            fill("#2f7d32", ["moveTo", 60, 250], ["lineTo", 78, 200], ["lineTo", 96, 250]) +
            fill("#2f7d32", ["moveTo", 440, 256], ["lineTo", 460, 196], ["lineTo", 480, 256]))


def scene_night():
    cmds = bg.rect(0, 0, PIC_W, PIC_H, "#14203d") + fill("#fff3bf", ["drawCircle", 80, 70, 34]) + \
        fill("#14203d", ["drawCircle", 96, 60, 30])
    for i in range(40):
        x, y = (i * 137) % PIC_W, (i * 71) % 200 + 10
        cmds += fill("#ffffff", ["drawCircle", x, y, 1.5 + (i % 3)])
    cmds += fill("#0b1326", ["moveTo", 0, 280], ["curveTo", 200, 200, 540, 250], ["lineTo", 540, 280])
    return cmds


SCENES = [
    # The first page is told by the explanation sound, so it has no voice of its own.
    ("sea", scene_sea, "傍晚的海邊", None),
    ("mountain", scene_mountain, "高山與白雪", "高高的山上，還留著白白的雪。"),
    (None, None, "影片：碎形越放越大", "看看這段影片，碎形的圖案越放越大。"),
    ("night", scene_night, "晚上的星空", "晚上的天空，有好多閃亮的星星。"),
]


def scenes_series(book):
    m = bg.content_page("PhotoViewer", "fractal.mp4", "照片與音樂 1　照片與影片",
                        "按左右箭頭換照片；第三張照片會播放影片。", book.sounds)
    m.sound("explain", spoken(book, "scene_explain", "這一組有四張照片。傍晚的海邊，太陽慢慢地落到海裡。"
                                                   "按右邊的箭頭看下一張，第三張會播放影片。", [C4, E4, G4, C5]),
            export="sound_explain")
    music = soft_melody(book, "video_music", [C4, G4, E4, G4, C5, G4, E4, G4, D4, A4, F4, A4], 500, 0.25)
    ffmpeg_video(book, os.path.join(book.out, "video", "fractal.mp4"), music)
    twinkle = twinkle_symbol(m)
    # The video holder: the surface fills the box the holder covers with the surface inside it.
    m.shape("screen_face", bg.rect(0, 0, 400, 280, "#111111"))
    m.clip("video_holder", 2, [bg.placement("screen_face")])
    extras = {3: [("video_holder", "mc_movie", (CARD_W - 400) / 2, PIC_Y)], 4: [(twinkle, "star", 460, 70)]}
    pages = []
    for page, (name, art, title, sentence) in enumerate(SCENES, 1):
        if art:
            m.shape("scene_" + name, art())
        pages.append(("scene_" + name if art else None, title, sentence, extras.get(page, [])))
    photo_frame(m, book, "scene_pages", pages, [G4, E4, C4, E4, G4])
    arrow_buttons(m)
    bg.nav(m, "content1", "上一組：數學的圖案", 560, 440, 210, 44, "#3fa34d")
    book.add(book.content_path(1, 4, 11), m)


# --- the control bar of the two music pages ------------------------------------------------------------------
BAR_X, BAR_Y, BAR_W, BAR_STEPS = 250, 440, 300, 30


def transport_buttons(m, y):
    icons = {
        "play": fill("#ffffff", ["moveTo", 19, 14], ["lineTo", 35, 24], ["lineTo", 19, 34]),
        "pause": fill("#ffffff", ["drawRect", 16, 14, 6, 20], ["drawRect", 28, 14, 6, 20]),
        "stop": fill("#ffffff", ["drawRect", 16, 15, 18, 18]),
    }
    for i, action in enumerate(("play", "pause", "stop")):
        sid = "btn_sym_" + action
        m.shape(sid + "_up", fill("#3d7dd8", ["drawCircle", 25, 24, 23], line="#ffffff") + icons[action])
        m.shape(sid + "_over", fill("#6aa0ea", ["drawCircle", 25, 24, 25], line="#ffd54a", thickness=3) +
                icons[action])
        m.button(sid, [bg.placement(sid + "_up")], [bg.placement(sid + "_over")], [bg.placement(sid + "_over")],
                 sid + "_up")
        m.place(sid, "btn_" + action, 60 + i * 58, y)


def time_bar(m):
    """The progress bar of 30 steps (frame 1: nothing played) and its knob, which marks the bar's start."""
    parts = [bg.placement("bar_track")]
    m.shape("bar_track", bg.rect(0, 0, BAR_W, 14, "#e3dcef", "#8a5cc2", 2, 14))
    for step in range(2, BAR_STEPS + 1):
        w = BAR_W * (step - 1) / (BAR_STEPS - 1)
        m.shape("bar_fill%d" % step, bg.rect(0, 0, round(w, 1), 14, "#8a5cc2", None, 0, 14))
        parts.append(bg.placement("bar_fill%d" % step, None, 0, 0, step, step))
    m.clip("bar_clip", BAR_STEPS, parts, [{"frame": 1, "action": "stop"}])
    m.place("bar_clip", "mc_timebar", BAR_X, BAR_Y)
    m.shape("knob_face", fill("#ffffff", ["drawCircle", 0, 0, 12], line="#8a5cc2", thickness=4))
    m.shape("knob_hi", fill("#ffd54a", ["drawCircle", 0, 0, 13], line="#8a5cc2", thickness=4))
    m.clip("knob_clip", 2, [bg.placement("knob_face", None, 0, 0, 1, 1), bg.placement("knob_hi", None, 0, 0, 2, 2)],
           [{"frame": 1, "action": "stop"}])
    m.place("knob_clip", "btn_timeline", BAR_X, BAR_Y + 7)


def speaker_icon(color="#3d7dd8"):
    return (fill(color, ["drawRect", 0, 8, 9, 12], ["moveTo", 9, 8], ["lineTo", 19, 0], ["lineTo", 19, 28],
                 ["lineTo", 9, 20]) +
            [["lineStyle", 2, color], ["moveTo", 24, 7], ["curveTo", 30, 14, 24, 21]])


# --- 5-1-4-2: the song with its animation ---------------------------------------------------------------------
TWINKLE = [C4, C4, G4, G4, A4, A4, G4, 0, F4, F4, E4, E4, D4, D4, C4, 0,
           G4, G4, F4, F4, E4, E4, D4, 0, G4, G4, F4, F4, E4, E4, D4, 0,
           C4, C4, G4, G4, A4, A4, G4, 0, F4, F4, E4, E4, D4, D4, C4, 0]
LYRICS = "一閃一閃亮晶晶，\n滿天都是小星星；\n掛在天上放光明，\n好像許多小眼睛。"


def dancing_star(m):
    """The animation: a smiling star that sways and hops, with notes floating up beside it."""
    frames = 48
    m.shape("stage_sky", bg.rect(0, 0, 340, 300, "#1f2a4d", "#8a5cc2", 3, 18) +
            fill("#fff3bf", ["drawCircle", 290, 56, 22]) + fill("#1f2a4d", ["drawCircle", 302, 48, 20]))
    m.shape("big_star", star_cmds(70, "#ffd43b", "#f08c00") +
            fill("#4b3a2b", ["drawCircle", -18, -8, 6], ["drawCircle", 18, -8, 6]) +
            [["lineStyle", 4, "#4b3a2b"], ["moveTo", -16, 14], ["curveTo", 0, 30, 16, 14]])
    m.shape("note", fill("#ffffff", ["drawEllipse", 0, 26, 18, 13], ["drawRect", 14, 0, 4, 32]))
    parts = [bg.placement("stage_sky"),
             bg.placement("big_star", None, 170, 170, 1, frames,
                          keys=[{"frame": 1, "y": 170, "rotation": -12}, {"frame": 12, "y": 140, "rotation": 0},
                                {"frame": 24, "y": 170, "rotation": 12}, {"frame": 36, "y": 140, "rotation": 0},
                                {"frame": frames, "y": 170, "rotation": -12}])]
    for i, (x, start) in enumerate(((50, 1), (280, 16), (70, 32))):
        parts.append(bg.placement("note", None, x, 260, 1, frames,
                                  keys=[{"frame": start, "y": 260, "alpha": 1},
                                        {"frame": min(frames, start + 30), "y": 40, "alpha": 0}]))
    m.clip("dance", frames, parts)
    m.place("dance", "mc_ani", 50, 90)


def volume_line(m):
    """The volume line from x 698 (silence) to 755 (full), its knob, and the level clip under it."""
    lo, hi, y = 698, 755, 452
    m.shape("vol_speaker", speaker_icon())
    m.place("vol_speaker", None, 660, y - 10)
    levels = 10
    parts = [bg.placement("vol_bg")]
    m.shape("vol_bg", fill("#e3dcef", ["moveTo", 0, 16], ["lineTo", hi - lo, 0], ["lineTo", hi - lo, 16]))
    for f in range(2, levels + 1):
        w = (hi - lo) * (f - 1) / (levels - 1)
        h = 16 * w / (hi - lo)
        m.shape("vol_lv%d" % f, fill("#3d7dd8", ["moveTo", 0, 16], ["lineTo", round(w, 1), round(16 - h, 1)],
                                     ["lineTo", round(w, 1), 16]))
        parts.append(bg.placement("vol_lv%d" % f, None, 0, 0, f, f))
    m.clip("vol_levels", levels, parts, [{"frame": 1, "action": "stop"}])
    m.place("vol_levels", "mc_volbar", lo, y - 6)
    m.shape("vol_rule", [["lineStyle", 2, "#8a5cc2"], ["moveTo", 0, 0], ["lineTo", hi - lo, 0]])
    m.place("vol_rule", None, lo, y + 14)
    m.shape("vol_knob_face", fill("#ffffff", ["drawRect", -5, -11, 10, 22], line="#8a5cc2", thickness=3))
    m.clip("vol_knob", 1, [bg.placement("vol_knob_face")])
    m.place("vol_knob", "btn_volline", lo, y + 14)


def song_page(book):
    m = bg.content_page("MusicWithAni", None, "照片與音樂 2　唱歌：小星星",
                        "按播放一起唱；拖動圓鈕換段落，拖動右邊的小方塊調整音量。", book.sounds)
    dancing_star(m)
    m.shape("lyrics_panel", bg.rect(0, 0, 340, 300, "#fffdf3", "#c9a86a", 3, 18))
    m.place("lyrics_panel", None, 420, 90)
    m.text("lyrics_head", "小星星", 300, 40, size=28, color="#8a5cc2", bold=True)
    m.place("lyrics_head", None, 444, 104)
    m.text("lyrics", LYRICS, 300, 220, size=24, color="#3b3b3b", multiline=True)
    m.place("lyrics", "txt_lyrics", 444, 158)
    song = bg.melody(os.path.join(book.sounds, "twinkle_song.wav"), TWINKLE, note_ms=420)
    m.shape("song_icon", fill("#8a5cc2", ["drawEllipse", 0, 18, 14, 10], ["drawRect", 11, 0, 3, 24]))
    music_clip_symbol(m, "song_clip", song, "song_icon")
    m.place("song_clip", "mc_music", 720, 104)
    transport_buttons(m, 424)
    time_bar(m)
    volume_line(m)
    book.add(book.content_path(1, 4, 2), m)


# --- 5-1-4-3: the tune on a turntable ---------------------------------------------------------------------------
BEES = [G4, E4, E4, 0, F4, D4, D4, 0, C4, D4, E4, F4, G4, G4, G4, 0,
        G4, E4, E4, 0, F4, D4, D4, 0, C4, E4, G4, G4, E4, 0, 0, 0,
        D4, D4, D4, D4, D4, E4, F4, 0, E4, E4, E4, E4, E4, F4, G4, 0,
        G4, E4, E4, 0, F4, D4, D4, 0, C4, E4, G4, G4, C4, 0, 0, 0]


def volume_popup(m):
    """The pop-up: a speaker that opens a vertical track (y -100 full to -28 silent) with its knob."""
    m.shape("pop_btn_face", fill("#ffffff", ["drawCircle", 14, 14, 19], line="#3d7dd8") +
            [list(c) for c in speaker_icon()])
    m.clip("pop_btn", 1, [bg.placement("pop_btn_face", None, 0, 0)])
    m.shape("pop_panel", bg.rect(-8, -112, 46, 100, "#fffdf3", "#3d7dd8", 2, 14))
    m.shape("pop_track_face", bg.rect(0, 0, 10, 72, "#d0def5", "#3d7dd8", 1, 8))
    m.clip("pop_track", 1, [bg.placement("pop_track_face")])
    m.shape("pop_knob_face", fill("#3d7dd8", ["drawRoundRect", -6, -5, 22, 10, 6]))
    m.clip("pop_knob", 1, [bg.placement("pop_knob_face")])
    m.clip("pop", 2, [bg.placement("pop_panel", None, 0, 0, 2, 2),
                      bg.placement("pop_track", "slideBar", 10, -100, 2, 2),
                      bg.placement("pop_knob", "volSlider", 9, -100, 2, 2),
                      bg.placement("pop_btn", "btn_vol", 0, 0, 1, 2)],
           [{"frame": 1, "action": "stop"}])
    m.place("pop", "btn_volume", 660, 428)


def turntable_art(m):
    m.shape("table", bg.rect(0, 0, 420, 300, "#a0522d", "#5d2e0e", 4, 24) +
            bg.rect(16, 16, 388, 268, "#c8794a", None, 0, 18) +
            fill("#5d2e0e", ["drawCircle", 360, 60, 16]))
    m.shape("record", fill("#1b1b1b", ["drawCircle", 0, 0, 118]) +
            [["lineStyle", 1, "#444444"], ["drawCircle", 0, 0, 100], ["drawCircle", 0, 0, 82],
             ["drawCircle", 0, 0, 64]] +
            fill("#e64980", ["drawCircle", 0, 0, 36]) + fill("#ffd43b", ["drawRect", -4, -30, 8, 16]) +
            fill("#1b1b1b", ["drawCircle", 0, 0, 4]))
    m.shape("arm", fill("#d9d9d9", ["moveTo", 0, 0], ["lineTo", 8, 0], ["lineTo", -70, 170], ["lineTo", -78, 166]) +
            fill("#868e96", ["drawRect", -86, 160, 18, 14]))


def listening_page(book):
    m = bg.content_page("custom4", "turntable", "照片與音樂 3　音樂欣賞：小蜜蜂",
                        "音樂會自己播放；拖動圓鈕換段落，按喇叭調整音量。", book.sounds)
    turntable_art(m)
    m.place("table", None, 190, 90)
    tune = bg.melody(os.path.join(book.sounds, "bees_tune.wav"), BEES, note_ms=330)
    frames = frames_for(wav_ms(tune))
    # The music clip is the turning record: one turn every two seconds while the music plays.
    m.sound("bees_snd", tune)
    m.clip("record_clip", frames, [bg.placement("record", None, 0, 0, 1, frames,
                                                keys=[{"frame": 1, "rotation": 0},
                                                      {"frame": frames, "rotation": round(frames * 7.5, 1)}])],
           sound={"symbol": "bees_snd"})
    m.place("record_clip", "mc_music", 350, 240)
    m.place("arm", None, 550, 110)
    m.text("tune_name", "小蜜蜂", 150, 36, size=26, color="#ffffff", bold=True)
    m.place("tune_name", None, 214, 100)
    transport_buttons(m, 424)
    time_bar(m)
    volume_popup(m)
    book.add(book.content_path(1, 4, 3), m)


def build(book):
    patterns_series(book)
    scenes_series(book)
    song_page(book)
    listening_page(book)
