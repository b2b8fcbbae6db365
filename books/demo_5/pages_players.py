"""The player pages of unit 1: videos (section 1) and animation movies (section 2).

Every page carries the player's controls as a page author draws them: the media box mc_ani, the transport
buttons, the time bar with its knob, the volume pop-up, the full-size button and the full-size bar maxBar.
The videos are made at build time with ffmpeg from its own picture sources, the animation movies here.
"""
import os
import subprocess

import bookgen as bg

SECTION_TITLES = {(1, 1): "影片", (1, 2): "動畫"}
SECTIONS = {
    (1, 1): {1: "影片欣賞", 2: "兩部影片"},
    (1, 2): {1: "動畫欣賞", 2: "兩部動畫", 3: "動畫與樂器"},
}

# The media box and the page bar (stage units).
BOX_X, BOX_Y, BOX_W, BOX_H = 40, 88, 480, 270
BAR_Y = 372
KNOB_X, TRACK_W = 204, 226
INK = "#24313d"
ACCENT = "#8a5cc2"
KNOB = "#f29e4c"


# --- building blocks ---------------------------------------------------------------------------------
def two_frame_clip(m, sid, normal, selected):
    """A clip that shows `normal` on frame 1 and `selected` on frame 2 (lists of placements), stopped."""
    m.clip(sid, 2, [dict(p, **{"from": 1, "to": 1}) for p in normal] +
           [dict(p, **{"from": 2, "to": 2}) for p in selected], [{"frame": 1, "action": "stop"}])


def icon_button(m, sid, icon_cmds, size=36):
    """A round-cornered simple button with an icon drawn in white; lighter while the pointer is over it."""
    m.shape(sid + "_up", bg.rect(0, 0, size, size, ACCENT, "#ffffff", 2, 10) + icon_cmds)
    m.shape(sid + "_over", bg.rect(0, 0, size, size, bg.lighten(ACCENT), "#ffd54a", 2, 10) + icon_cmds)
    m.button(sid, [bg.placement(sid + "_up")], [bg.placement(sid + "_over")], [bg.placement(sid + "_over")],
             sid + "_up")
    return sid


def fill(color):
    return [["lineStyle", 0, color], ["beginFill", color]]


ICONS = {
    "play": fill("#ffffff") + [["moveTo", 13, 9], ["lineTo", 27, 18], ["lineTo", 13, 27], ["lineTo", 13, 9],
                               ["endFill"]],
    "pause": fill("#ffffff") + [["drawRect", 11, 10, 5, 16], ["drawRect", 20, 10, 5, 16], ["endFill"]],
    "stop": fill("#ffffff") + [["drawRect", 11, 11, 14, 14], ["endFill"]],
    "max": [["lineStyle", 3, "#ffffff"], ["moveTo", 9, 15], ["lineTo", 9, 9], ["lineTo", 15, 9],
            ["moveTo", 21, 9], ["lineTo", 27, 9], ["lineTo", 27, 15], ["moveTo", 27, 21], ["lineTo", 27, 27],
            ["lineTo", 21, 27], ["moveTo", 15, 27], ["lineTo", 9, 27], ["lineTo", 9, 21]],
    "min": [["lineStyle", 3, "#ffffff"], ["moveTo", 9, 15], ["lineTo", 15, 15], ["lineTo", 15, 9],
            ["moveTo", 21, 9], ["lineTo", 21, 15], ["lineTo", 27, 15], ["moveTo", 27, 21], ["lineTo", 21, 21],
            ["lineTo", 21, 27], ["moveTo", 15, 27], ["lineTo", 15, 21], ["lineTo", 9, 21]],
    "speaker": fill("#ffffff") + [["moveTo", 8, 14], ["lineTo", 13, 14], ["lineTo", 19, 9], ["lineTo", 19, 27],
                                  ["lineTo", 13, 22], ["lineTo", 8, 22], ["lineTo", 8, 14], ["endFill"],
                                  ["lineStyle", 2, "#ffffff"], ["moveTo", 23, 13], ["curveTo", 27, 18, 23, 23]],
}


def bar_symbols(m, prefix, track_w):
    """The knob and the progress bar of one bar: 30 frames, frame 1 shows nothing played."""
    m.shape("knob_art", [["lineStyle", 2, "#ffffff"], ["beginFill", KNOB], ["drawCircle", 0, 0, 9], ["endFill"]])
    m.clip("knob", 2, [bg.placement("knob_art")], [{"frame": 1, "action": "stop"}])
    m.shape(prefix + "track", bg.rect(0, 0, track_w, 10, "#d9d2e6", "#b9aed0", 1, 10))
    m.shape(prefix + "played", bg.rect(0, 0, track_w, 10, ACCENT, None, 0, 10))
    keys = [{"frame": 1, "scaleX": 0.0001}, {"frame": 30, "scaleX": 1}]
    m.clip(prefix + "timebar", 30, [bg.placement(prefix + "track"),
                                    bg.placement(prefix + "played", None, 0, 0, 1, 30, keys=keys)],
           [{"frame": 1, "action": "stop"}])


def volume_symbols(m):
    """btn_volume: frame 1 closed (the speaker button), frame 2 open with its track and knob above it."""
    icon_button(m, "vol_btn_face", ICONS["speaker"])
    m.clip("vol_btn", 1, [bg.placement("vol_btn_face")])
    m.shape("vol_panel", bg.rect(-2, -112, 40, 106, "#ffffff", ACCENT, 2, 12))
    m.shape("vol_track_art", bg.rect(-4, 0, 8, 72, "#d9d2e6", "#b9aed0", 1, 8))
    m.clip("vol_track", 1, [bg.placement("vol_track_art")])
    m.shape("vol_knob_art", [["lineStyle", 2, "#ffffff"], ["beginFill", KNOB], ["drawCircle", 0, 0, 8],
                             ["endFill"]])
    m.clip("vol_knob", 1, [bg.placement("vol_knob_art")])
    m.clip("volume", 2, [bg.placement("vol_btn", "btn_vol", 0, 0, 1, 2),
                         bg.placement("vol_panel", None, 0, 0, 2, 2),
                         bg.placement("vol_track", "slideBar", 18, -100, 2, 2),
                         bg.placement("vol_knob", "volSlider", 18, -100, 2, 2)],
           [{"frame": 1, "action": "stop"}])


def player_page(book, kind, item, title, instructions, side=None):
    """A player's content page: media box, cover, backdrop, page bar, volume, full size and its bar."""
    m = bg.content_page(kind, item, title, instructions, book.sounds)
    # The screen with its frame is drawn on the page; the media box over it is a clear area of the same size
    # (an animation player scales the box with its movie, so the box draws nothing of its own).
    m.shape("screen_frame", bg.rect(BOX_X - 6, BOX_Y - 6, BOX_W + 12, BOX_H + 12, "#3b3048", None, 0, 8) +
            bg.rect(BOX_X, BOX_Y, BOX_W, BOX_H, "#0b0f14"))
    m.place("screen_frame")
    m.shape("screen", [["lineStyle", 0, "#000000", 0], ["beginFill", "#000000", 0], ["drawRect", 0, 0, BOX_W, BOX_H],
                       ["endFill"]])
    m.clip("screen_clip", 1, [bg.placement("screen")])
    # The full-size backdrop, right below the box.
    m.shape("backdrop", bg.rect(0, 0, 800, 600, "#000000"))
    m.clip("backdrop_clip", 1, [bg.placement("backdrop")])
    m.place("backdrop_clip", "maxBg")
    m.place("screen_clip", "mc_ani", BOX_X, BOX_Y)
    if kind == "loadVideo":
        # The cover that a stop press shows over the video.
        m.shape("cover_art", bg.rect(0, 0, BOX_W, BOX_H, "#2d2438") +
                fill("#ffffff") + [["moveTo", 222, 110], ["lineTo", 262, 135], ["lineTo", 222, 160],
                                   ["lineTo", 222, 110], ["endFill"]])
        m.text("cover_text", "已停止，按播放鍵從頭觀看", BOX_W, 30, size=18, color="#e8dcf6", align="center")
        m.clip("cover", 1, [bg.placement("cover_art"), bg.placement("cover_text", None, 0, 180)])
        m.place("cover", "mc_block", BOX_X, BOX_Y)

    # The page bar.
    m.shape("bar_panel", bg.rect(BOX_X - 6, BAR_Y - 6, BOX_W + 12, 50, "#f1ebf8", "#d4c6e6", 2, 14))
    m.place("bar_panel")
    for name in ("play", "pause", "stop", "max", "min"):
        icon_button(m, "icon_" + name, ICONS[name])
    bar_symbols(m, "page_", TRACK_W)
    bar_symbols(m, "full_", 526)
    volume_symbols(m)
    m.place("icon_play", "btn_play", 48, BAR_Y + 1)
    m.place("icon_pause", "btn_pause", 92, BAR_Y + 1)
    m.place("icon_stop", "btn_stop", 136, BAR_Y + 1)
    m.place("page_timebar", "mc_timebar", KNOB_X, BAR_Y + 14)
    m.place("knob", "btn_timeline", KNOB_X, BAR_Y + 19)
    m.place("volume", "btn_volume", KNOB_X + TRACK_W + 12, BAR_Y + 1)
    m.place("icon_max", "btn_max", KNOB_X + TRACK_W + 54, BAR_Y + 1)
    if side:
        side(m)

    # The full-size bar: a copy of the page bar along the bottom of the screen, hidden at start.
    m.shape("full_panel", bg.rect(-400, 0, 800, 56, "#1d1726") + [["lineStyle", 2, ACCENT], ["moveTo", -400, 0],
                                                                  ["lineTo", 400, 0]])
    m.clip("full_bar", 1, [
        bg.placement("full_panel"),
        bg.placement("icon_play", "btn_play", -392, 10),
        bg.placement("icon_pause", "btn_pause", -348, 10),
        bg.placement("icon_stop", "btn_stop", -304, 10),
        bg.placement("full_timebar", "mc_timebar", -246, 23),
        bg.placement("knob", "btn_timeline", -246, 28),
        bg.placement("volume", "btn_volume", 300, 10),
        bg.placement("icon_min", "btn_min", 350, 10),
    ])
    m.place("full_bar", "maxBar", 400, 544)
    return m


def side_card(m, title, lines, color="#fff7e6"):
    m.shape("card", bg.rect(548, 88, 222, 270, color, "#f2c38b", 2, 16))
    m.place("card")
    m.text("card_title", title, 200, 32, size=22, color=INK, bold=True)
    m.place("card_title", None, 560, 100)
    m.text("card_body", "\n".join(lines), 200, 200, size=17, color="#3b3b3b", multiline=True, word_wrap=True)
    m.place("card_body", None, 560, 140)


def switch_buttons(m, labels):
    """btn_one and btn_two: frame 2 marks the item that is chosen."""
    for i, (name, label) in enumerate(zip(("btn_one", "btn_two"), labels)):
        sid = "choice%d" % i
        m.shape(sid + "_off", bg.rect(0, 0, 210, 64, "#ffffff", "#c9b8e0", 2, 14))
        m.shape(sid + "_on", bg.rect(0, 0, 210, 64, "#efe3ff", ACCENT, 4, 14) +
                fill(ACCENT) + [["drawCircle", 22, 32, 8], ["endFill"]])
        m.text(sid + "_label", label, 170, 30, size=19, color=INK, bold=True)
        two_frame_clip(m, sid, [bg.placement(sid + "_off"), bg.placement(sid + "_label", None, 38, 17)],
                       [bg.placement(sid + "_on"), bg.placement(sid + "_label", None, 38, 17)])
        m.place(sid, name, 554, 120 + i * 84)
    m.text("switch_hint", "點選要播放的一部", 210, 26, size=16, color="#5b5b5b")
    m.place("switch_hint", None, 560, 92)


# --- videos ------------------------------------------------------------------------------------------
def make_video(book, name, source, seconds, notes, quality):
    """A short video from one of ffmpeg's picture sources with a melody track, into video/."""
    work = os.path.join(book.work, "_video")
    os.makedirs(work, exist_ok=True)
    tune = bg.melody(os.path.join(work, name + ".wav"), notes, note_ms=int(seconds * 1000 / len(notes)))
    out = os.path.join(work, name + ".mp4")
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                    "-f", "lavfi", "-i", source, "-i", tune, "-t", str(seconds),
                    "-c:v", "mpeg4", "-q:v", str(quality), "-g", "15", "-pix_fmt", "yuv420p",
                    "-c:a", "aac", "-b:a", "48k", "-ac", "1", "-shortest", out], check=True)
    book.copy("video/" + name + ".mp4", out)


# --- animation movies --------------------------------------------------------------------------------
def sun_movie(book):
    """The sun rises over the hills while clouds drift by; a melody plays along."""
    m = bg.Movie(None, frames=144, width=400, height=225)
    m.shape("sky", bg.rect(0, 0, 400, 225, "#bfe6ff"))
    m.shape("sun", [["lineStyle", 4, "#ffb300"]] + sum(([["moveTo", 0, 0], ["lineTo", 34 * dx, 34 * dy]]
                                                        for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7),
                                                                       (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))),
                                                       []) +
            [["beginFill", "#ffd54a"], ["drawCircle", 0, 0, 22], ["endFill"]])
    m.shape("cloud", sum((fill("#ffffff") + [["drawCircle", x, y, r], ["endFill"]]
                          for x, y, r in ((0, 0, 16), (18, -6, 20), (38, 0, 15))), []))
    m.shape("hills", fill("#6cc16a") + [["moveTo", 0, 225], ["lineTo", 0, 170], ["curveTo", 90, 120, 180, 168],
                                        ["curveTo", 280, 110, 400, 160], ["lineTo", 400, 225], ["lineTo", 0, 225],
                                        ["endFill"]] +
            fill("#4f9d4d") + [["moveTo", 0, 225], ["lineTo", 0, 200], ["curveTo", 200, 170, 400, 205],
                                ["lineTo", 400, 225], ["lineTo", 0, 225], ["endFill"]])
    # A cloud clip that bobs up and down on its own timeline.
    m.clip("bobbing_cloud", 48, [bg.placement("cloud", None, 0, 0, 1, 48,
                                              keys=[{"frame": 1, "y": 0}, {"frame": 24, "y": -6},
                                                    {"frame": 48, "y": 0}])])
    m.place("sky")
    m.place("sun", "sun", 60, 190, 1, 144, keys=[{"frame": 1, "x": 60, "y": 190, "rotation": 0},
                                                 {"frame": 72, "x": 200, "y": 60, "rotation": 180},
                                                 {"frame": 144, "x": 340, "y": 90, "rotation": 350}])
    m.place("bobbing_cloud", "cloud1", 30, 50, 1, 144, keys=[{"frame": 1, "x": 30}, {"frame": 144, "x": 320}])
    m.place("bobbing_cloud", "cloud2", 230, 90, 1, 144, keys=[{"frame": 1, "x": 230, "scaleX": 0.8, "scaleY": 0.8},
                                                             {"frame": 144, "x": 130, "scaleX": 0.8, "scaleY": 0.8}])
    m.place("hills")
    m.sound("tune", bg.melody(os.path.join(book.sounds, "sun.wav"), [392, 440, 494, 523, 587, 523, 494, 440,
                                                                     392, 330, 392, 523, 494, 440, 392, 392],
                              note_ms=375))
    m.bind_sound("tune")
    book.add("swf/sun.movie", m)


def ball_movie(book):
    """A red ball bounces across the floor, squashing as it lands."""
    m = bg.Movie(None, frames=96, width=400, height=225)
    m.shape("room", bg.rect(0, 0, 400, 225, "#fff3e0") + bg.rect(0, 190, 400, 35, "#c98b55"))
    m.shape("ball", [["lineStyle", 2, "#8e1b1b"], ["beginFill", "#e53935"], ["drawCircle", 0, -20, 20], ["endFill"],
                     ["lineStyle", 0, "#ffffff", 0.6], ["beginFill", "#ffffff", 0.6], ["drawCircle", -7, -28, 5],
                     ["endFill"]])
    m.shape("shadow", fill("#7a5233") + [["drawEllipse", -22, -4, 44, 8], ["endFill"]])
    keys, shadow = [], []
    for i, f in enumerate(range(1, 97, 16)):
        x = 30 + i * 56
        keys += [{"frame": f, "x": x, "y": 190, "scaleX": 1.25, "scaleY": 0.75},
                 {"frame": f + 2, "x": x + 8, "y": 190, "scaleX": 1, "scaleY": 1},
                 {"frame": f + 8, "x": x + 31, "y": 70, "scaleX": 0.95, "scaleY": 1.05}]
        shadow += [{"frame": f, "x": x, "scaleX": 1.2}, {"frame": f + 8, "x": x + 31, "scaleX": 0.5}]
    keys.append({"frame": 96, "x": 30 + 6 * 56 - 10, "y": 190, "scaleX": 1.25, "scaleY": 0.75})
    shadow.append({"frame": 96, "x": 30 + 6 * 56 - 10, "scaleX": 1.2})
    m.place("room")
    m.place("shadow", "shadow", 30, 192, 1, 96, keys=[dict(k, y=192) for k in shadow])
    m.place("ball", "ball", 30, 190, 1, 96, keys=keys)
    m.sound("tune", bg.melody(os.path.join(book.sounds, "ball.wav"), [523, 659, 784, 659] * 4, note_ms=250))
    m.bind_sound("tune")
    book.add("swf/ball.movie", m)


def fish_movie(book):
    """A fish swims through the water while bubbles rise."""
    m = bg.Movie(None, frames=120, width=400, height=225)
    m.shape("water", bg.rect(0, 0, 400, 225, "#4fc3f7") + bg.rect(0, 160, 400, 65, "#0288d1") +
            fill("#f4d58d") + [["moveTo", 0, 225], ["curveTo", 200, 195, 400, 225], ["endFill"]])
    m.shape("fish", fill("#ff8f00") + [["drawEllipse", -30, -15, 60, 30], ["endFill"]] +
            fill("#ff6f00") + [["moveTo", -26, 0], ["lineTo", -48, -16], ["lineTo", -48, 16], ["lineTo", -26, 0],
                               ["endFill"]] +
            fill("#1d2b36") + [["drawCircle", 16, -4, 3], ["endFill"]])
    m.shape("bubble", [["lineStyle", 2, "#ffffff"], ["beginFill", "#ffffff", 0.25], ["drawCircle", 0, 0, 6],
                       ["endFill"]])
    m.clip("rising", 40, [bg.placement("bubble", None, 0, 0, 1, 40,
                                       keys=[{"frame": 1, "y": 0, "alpha": 1}, {"frame": 40, "y": -150, "alpha": 0}])])
    m.place("water")
    for i, x in enumerate((60, 170, 300)):
        m.place("rising", "bubbles%d" % i, x, 200, 1 + i * 10, 120)
    m.place("fish", "fish", 60, 110, 1, 120, keys=[{"frame": 1, "x": 60, "y": 110}, {"frame": 40, "x": 160, "y": 80},
                                                   {"frame": 80, "x": 260, "y": 130},
                                                   {"frame": 120, "x": 340, "y": 100}])
    m.sound("tune", bg.melody(os.path.join(book.sounds, "fish.wav"), [330, 392, 440, 392, 330, 294, 330, 392,
                                                                      440, 523], note_ms=500))
    m.bind_sound("tune")
    book.add("swf/fish.movie", m)


def band_movie(book):
    """Notes float up from a drum that beats in time."""
    m = bg.Movie(None, frames=96, width=400, height=225)
    m.shape("stage", bg.rect(0, 0, 400, 225, "#fce4ec") + bg.rect(0, 175, 400, 50, "#ad1457"))
    m.shape("drum", fill("#ffffff") + [["drawEllipse", -50, -14, 100, 28], ["endFill"]] +
            [["lineStyle", 3, "#6a1b9a"], ["beginFill", "#ab47bc"], ["moveTo", -50, 0], ["lineTo", -50, 50],
             ["curveTo", 0, 70, 50, 50], ["lineTo", 50, 0], ["curveTo", 0, 14, -50, 0], ["endFill"]])
    m.clip("beating_drum", 12, [bg.placement("drum", None, 0, 0, 1, 12,
                                             keys=[{"frame": 1, "scaleX": 1.08, "scaleY": 0.92},
                                                   {"frame": 6, "scaleX": 1, "scaleY": 1},
                                                   {"frame": 12, "scaleX": 1.08, "scaleY": 0.92}])])
    m.shape("note", fill("#4a148c") + [["drawEllipse", -9, -6, 16, 12], ["endFill"], ["lineStyle", 3, "#4a148c"],
                                       ["moveTo", 6, -2], ["lineTo", 6, -34], ["lineTo", 16, -26]])
    m.clip("floating_note", 48, [bg.placement("note", None, 0, 0, 1, 48,
                                              keys=[{"frame": 1, "x": 0, "y": 0, "alpha": 1},
                                                    {"frame": 24, "x": 14, "y": -60, "alpha": 1},
                                                    {"frame": 48, "x": -6, "y": -120, "alpha": 0}])])
    m.place("stage")
    for i, x in enumerate((90, 200, 310)):
        m.place("floating_note", "note%d" % i, x, 150, 1 + i * 16, 96)
    m.place("beating_drum", "drum", 200, 130)
    m.sound("tune", bg.melody(os.path.join(book.sounds, "band.wav"), [262, 262, 392, 392, 440, 440, 392, 0,
                                                                      349, 349, 330, 330, 294, 294, 262, 0],
                              note_ms=250))
    m.bind_sound("tune")
    book.add("swf/band.movie", m)


def music_buttons(m, book):
    """Four instrument buttons music1 to music4 with their sounds music_1 to music_4."""
    notes = [("鼓", [98, 0], "#e57373"), ("鈴", [1568, 1318], "#ffb74d"), ("木琴", [523, 659], "#81c784"),
             ("笛", [784, 880], "#64b5f6")]
    m.text("music_hint", "按樂器，一起演奏！", 210, 26, size=17, color=INK, bold=True)
    m.place("music_hint", None, 560, 94)
    for i, (label, tones, color) in enumerate(notes, start=1):
        sid = "instrument%d" % i
        m.shape(sid + "_up", bg.rect(0, 0, 210, 56, color, "#ffffff", 2, 14))
        m.shape(sid + "_over", bg.rect(-3, -3, 216, 62, bg.lighten(color), "#ffd54a", 3, 16))
        m.text(sid + "_label", "♪ " + label, 180, 32, size=22, color="#ffffff", bold=True)
        two_frame_clip(m, sid, [bg.placement(sid + "_up"), bg.placement(sid + "_label", None, 18, 12)],
                       [bg.placement(sid + "_over"), bg.placement(sid + "_label", None, 18, 12)])
        m.place(sid, "music%d" % i, 554, 126 + (i - 1) * 64)
        wav = bg.tone_wav(os.path.join(book.sounds, "instrument%d.wav" % i), tones, note_ms=220)
        m.sound(sid + "_sound", wav, export="music_%d" % i)


def build(book):
    make_video(book, "fractal", "mandelbrot=size=320x180:rate=15", 8,
               [392, 440, 494, 523, 587, 659, 587, 523, 494, 440, 392, 392], 6)
    make_video(book, "life", "life=size=320x180:rate=15:mold=10:ratio=0.12:seed=7:life_color=#7CFC00:"
                             "death_color=#102030:mold_color=#305070", 6, [330, 392, 330, 262, 294, 330], 12)
    make_video(book, "blocks", "testsrc2=size=320x180:rate=15", 4, [523, 494, 440, 392], 8)
    sun_movie(book)
    ball_movie(book)
    fish_movie(book)
    band_movie(book)

    play_hint = "按 ▶ 播放，拖曳圓鈕或點時間軸跳到想看的地方。"
    book.add(book.content_path(1, 1, 1), player_page(
        book, "loadVideo", "fractal.mp4", "影片欣賞：碎形的世界", play_hint,
        side=lambda m: side_card(m, "看一看", ["影片裡的圖形", "會一直放大，", "放大後又出現", "相似的花紋。",
                                               "", "想一想：", "你在生活中看過", "相似的花紋嗎？"])))
    book.add(book.content_path(1, 1, 2), player_page(
        book, "loadVideo", "life.mp4_blocks.mp4", "兩部影片：生命遊戲與彩色方塊",
        "點選右邊的影片名稱切換影片，影片會自動播放。",
        side=lambda m: switch_buttons(m, ["影片一 生命遊戲", "影片二 彩色方塊"])))
    book.add(book.content_path(1, 2, 1), player_page(
        book, "loadSwf", "sun.movie", "動畫欣賞：太陽公公起床了", play_hint,
        side=lambda m: side_card(m, "聽一聽", ["太陽從山後升起，", "白雲慢慢飄過。", "", "跟著音樂，", "說說太陽",
                                               "一天的旅程。"], "#eef6ff")))
    book.add(book.content_path(1, 2, 2), player_page(
        book, "loadSwf", "ball.movie_fish.movie", "兩部動畫：跳跳球與小魚",
        "點選右邊的動畫名稱切換動畫，再按 ▶ 播放。",
        side=lambda m: switch_buttons(m, ["動畫一 跳跳球", "動畫二 小魚游泳"])))
    page = player_page(book, "loadSwf", "band.movie", "動畫與樂器：小小樂隊",
                       "按 ▶ 播放動畫，再按右邊的樂器一起演奏。", side=lambda m: music_buttons(m, book))
    book.add(book.content_path(1, 2, 3), page)
