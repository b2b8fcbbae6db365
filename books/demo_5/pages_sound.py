"""Unit 1, section 3 of the demo book: sound buttons, a story that keeps playing, and a small music-box game.

Content 1 ("playMusic") has picture cards named music1 to music4 and a drum button named musicDrum, each
playing its library sound sound_1 ... sound_4 and sound_Drum. Content 2 ("EventImport") loops the story
sound_story, read aloud by espeak-ng when it is installed (a melody otherwise). Content 3 ("loadGame")
holds game/game1.movie in its box mc_movie: a bouncing ball with its own sound and a keyboard whose keys
sound while they are held down.
"""
import math
import os
import shutil
import subprocess

import bookgen as bg

SECTION_TITLES = {(1, 3): "聲音與遊戲"}
SECTIONS = {(1, 3): {1: "按一按，聽聲音", 2: "聽故事", 3: "音樂盒遊戲"}}

# Note frequencies (Hz) of the fourth and fifth octave.
C4, D4, E4, F4, G4, A4, B4 = 262, 294, 330, 349, 392, 440, 494
C5, D5, E5, G5 = 523, 587, 659, 784

NO_LINE = ["lineStyle", 0, "#000000", 0]


def fill(color, *cmds, line=None, thickness=2):
    """Drawing commands filled with one colour (and outlined when `line` is given)."""
    head = [["lineStyle", thickness, line] if line else NO_LINE, ["beginFill", color]]
    return head + [list(c) for c in cmds] + [["endFill"]]


# --- sounds ------------------------------------------------------------------------------------------
def spoken(book, name, text, fallback_notes):
    """Speech read by espeak-ng into a WAV; a melody when espeak-ng is not there or fails."""
    path = os.path.join(book.sounds, name + ".wav")
    if os.path.exists(path):
        return path
    os.makedirs(book.sounds, exist_ok=True)
    espeak = shutil.which("espeak-ng")
    if espeak:
        result = subprocess.run([espeak, "-v", "cmn", "-s", "150", "-a", "160", "-w", path, "--", text],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if result.returncode == 0 and os.path.exists(path) and os.path.getsize(path) > 1000:
            return path
    return bg.melody(path, fallback_notes, note_ms=320)


def organ_wav(path, hz, ms=1000, rate=22050, volume=0.3):
    """A steady organ-like tone that can loop: short fades at both ends, no decay in between."""
    if os.path.exists(path):
        return path
    n = int(rate * ms / 1000)
    fade = int(rate * 0.008)
    samples = []
    for i in range(n):
        env = min(1.0, i / fade, (n - 1 - i) / fade)
        t = i / rate
        v = (math.sin(2 * math.pi * hz * t) * 0.6 + math.sin(4 * math.pi * hz * t) * 0.25 +
             math.sin(6 * math.pi * hz * t) * 0.15)
        samples.append(v * env * volume)
    return bg.write_wav(path, samples, rate)


def boing_wav(path, rate=22050):
    """A short falling 'boing' for the ball's bounce."""
    if os.path.exists(path):
        return path
    n = int(rate * 0.25)
    samples = []
    phase = 0.0
    for i in range(n):
        hz = 520 - 340 * i / n
        phase += 2 * math.pi * hz / rate
        env = min(1.0, i / (rate * 0.004)) * (1 - i / n) ** 1.5
        samples.append(math.sin(phase) * env * 0.35)
    return bg.write_wav(path, samples, rate)


# --- 5-1-3-1: sound buttons ----------------------------------------------------------------------------
def piano_art():
    cmds = fill("#333333", ["drawRoundRect", 20, 30, 120, 70, 12])
    for i in range(6):
        cmds += fill("#ffffff", ["drawRect", 27 + i * 18, 38, 16, 56])
    for i in (0, 1, 3, 4):
        cmds += fill("#222222", ["drawRect", 39 + i * 18, 38, 10, 32])
    return cmds


def bell_art():
    return (fill("#f5b82e", ["moveTo", 80, 22], ["curveTo", 48, 24, 46, 70], ["lineTo", 36, 92],
                 ["lineTo", 124, 92], ["lineTo", 114, 70], ["curveTo", 112, 24, 80, 22], line="#b07a0c") +
            fill("#b07a0c", ["drawCircle", 80, 100, 9]) +
            fill("#fff3c4", ["drawEllipse", 62, 40, 12, 26]))


def trumpet_art():
    return (fill("#f0c24b", ["drawRect", 22, 56, 80, 14], line="#a57c12") +
            fill("#f0c24b", ["moveTo", 100, 62], ["lineTo", 140, 30], ["lineTo", 140, 96], ["lineTo", 100, 64],
                 line="#a57c12") +
            fill("#a57c12", ["drawRect", 48, 40, 8, 16], ["drawRect", 62, 40, 8, 16], ["drawRect", 76, 40, 8, 16]) +
            fill("#a57c12", ["drawRect", 14, 54, 10, 18]))


def voice_art():
    return (fill("#ffd9b3", ["drawCircle", 52, 66, 30], line="#c98a55") +
            fill("#333333", ["drawCircle", 42, 60, 4], ["drawCircle", 62, 60, 4]) +
            fill("#e0605a", ["drawEllipse", 44, 76, 18, 9]) +
            fill("#ffffff", ["drawRoundRect", 86, 20, 62, 40, 16], line="#5b8bd9") +
            fill("#ffffff", ["moveTo", 92, 52], ["lineTo", 84, 70], ["lineTo", 104, 58]))


def drum_art():
    return (fill("#d9534f", ["drawRect", 30, 50, 140, 60], line="#8f2d2a", thickness=3) +
            fill("#f7e9d0", ["drawEllipse", 30, 32, 140, 36], line="#8f2d2a", thickness=3) +
            fill("#8f2d2a", ["drawEllipse", 30, 96, 140, 28]) +
            fill("#f7e9d0", ["moveTo", 40, 60], ["lineTo", 70, 108], ["lineTo", 78, 104], ["lineTo", 48, 56]) +
            fill("#f7e9d0", ["moveTo", 160, 60], ["lineTo", 130, 108], ["lineTo", 122, 104], ["lineTo", 152, 56]) +
            fill("#6b3e26", ["moveTo", 60, 10], ["lineTo", 100, 44], ["lineTo", 96, 48], ["lineTo", 56, 14]) +
            fill("#6b3e26", ["moveTo", 140, 10], ["lineTo", 104, 44], ["lineTo", 108, 48], ["lineTo", 144, 14]))


def sound_card(m, sid, art, label, color, extra=()):
    """A two-frame picture card: frame 1 as it rests, frame 2 lit up while the pointer is over it."""
    m.shape(sid + "_face", bg.rect(0, 0, 160, 190, "#ffffff", color, 3, 22))
    m.shape(sid + "_lit", bg.rect(-4, -4, 168, 198, "#fff6c7", "#f2a900", 5, 24))
    m.shape(sid + "_art", art)
    m.text(sid + "_label", label, 160, 36, size=22, color="#333333", bold=True, align="center")
    m.clip(sid, 2, [bg.placement(sid + "_face", None, 0, 0, 1, 1), bg.placement(sid + "_lit", None, 0, 0, 2, 2),
                    bg.placement(sid + "_art", None, 0, 20), bg.placement(sid + "_label", None, 0, 142)] +
           list(extra),
           [{"frame": 1, "action": "stop"}])
    return sid


def sound_buttons_page(book):
    m = bg.content_page("playMusic", None, "聲音與遊戲 1　按一按，聽聲音",
                        "按下圖卡或小鼓，聽聽它的聲音；再按一次會從頭播放。", book.sounds)
    s = book.sounds
    m.sound("snd_piano", bg.melody(os.path.join(s, "star.wav"), [C4, C4, G4, G4, A4, A4, G4, 0,
                                                                   F4, F4, E4, E4, D4, D4, C4], 300),
            export="sound_1")
    m.sound("snd_bell", bg.tone_wav(os.path.join(s, "bell.wav"), [C5, E5, G5, C5 * 2, G5, E5, C5], 220),
            export="sound_2")
    m.sound("snd_trumpet", bg.melody(os.path.join(s, "fanfare.wav"), [G4, C5, E5, G5, 0, E5, G5, G5], 200),
            export="sound_3")
    m.sound("snd_voice", spoken(book, "hello", "小朋友好！一起來聽聽看吧。",
                                [E4, G4, A4, G4, E4, D4, C4]), export="sound_4")
    m.sound("snd_drum", bg.tone_wav(os.path.join(s, "drum.wav"), [98, 0, 98, 0, 130, 98, 0, 98], 140),
            export="sound_Drum")
    cards = [("music1", piano_art(), "鋼琴", "#3d7dd8"), ("music2", bell_art(), "鈴鐺", "#e0a100"),
             ("music3", trumpet_art(), "小喇叭", "#d9534f"), ("music4", voice_art(), "說說話", "#3fa34d")]
    m.text("bubble_text", "你好", 62, 30, size=18, color="#3d7dd8", bold=True, align="center")
    extras = {"music4": [bg.placement("bubble_text", None, 86, 44)]}
    for i, (name, art, label, color) in enumerate(cards):
        m.place(sound_card(m, "card_" + name, art, label, color, extras.get(name, ())), name, 50 + i * 185, 92)
    # The drum is a simple button: its own looks show the hover and the press.
    m.shape("drum_face", bg.rect(0, 0, 200, 150, "#fdeeee", "#d9534f", 3, 20) + drum_art())
    m.shape("drum_over", bg.rect(-4, -4, 208, 158, "#fff6c7", "#f2a900", 5, 22) + drum_art())
    m.shape("drum_down", bg.rect(0, 4, 200, 150, "#ffe08a", "#f2a900", 5, 20) + drum_art())
    m.button("drum_btn", [bg.placement("drum_face")], [bg.placement("drum_over")], [bg.placement("drum_down")],
             "drum_face")
    m.place("drum_btn", "musicDrum", 300, 300)
    m.text("drum_label", "小鼓", 200, 30, size=20, color="#8f2d2a", bold=True, align="center")
    m.place("drum_label", None, 300, 455)
    # Notes drifting beside the drum.
    m.shape("notes_art", fill("#8a5cc2", ["drawEllipse", 0, 40, 22, 16], ["drawRect", 18, 0, 4, 48]) +
            fill("#8a5cc2", ["drawEllipse", 40, 56, 22, 16], ["drawRect", 58, 14, 4, 50], ["drawRect", 18, 0, 44, 6]) +
            fill("#3d7dd8", ["drawEllipse", 110, 30, 22, 16], ["drawRect", 128, -10, 4, 48]))
    m.place("notes_art", None, 560, 340)
    m.place("notes_art", None, 90, 360)
    book.add(book.content_path(1, 3, 1), m)


# --- 5-1-3-2: the story ------------------------------------------------------------------------------------
STORY = ("小兔子找朋友。從前，森林裡住著一隻小白兔。有一天，太陽暖暖的，小白兔想找朋友一起玩。"
         "牠跳呀跳，遇見了樹上的小鳥。小鳥說：我們一起唱歌吧！小白兔好開心，牠們一起唱了一首好聽的歌。")


def story_page(book):
    m = bg.content_page("EventImport", None, "聲音與遊戲 2　聽故事：小兔子找朋友",
                        "故事會一直播放，說完了會從頭再說一次。", book.sounds)
    m.sound("snd_story", spoken(book, "story", STORY, [C4, E4, G4, E4, F4, A4, G4, 0, E4, D4, C4]),
            export="sound_story")
    # The picture: sky, sun, hills, a tree with a bird, and the rabbit.
    m.shape("scene", fill("#cfe9ff", ["drawRoundRect", 30, 86, 440, 400, 24], line="#8a5cc2", thickness=3) +
            fill("#ffd34d", ["drawCircle", 400, 150, 34]) +
            fill("#8fd18b", ["moveTo", 32, 380], ["curveTo", 150, 300, 260, 380], ["curveTo", 370, 310, 468, 370],
                 ["lineTo", 468, 470], ["lineTo", 32, 470]) +
            fill("#5fb35a", ["drawRect", 32, 420, 436, 50]) +
            fill("#8b5a2b", ["drawRect", 96, 230, 26, 170]) +
            fill("#3f9a44", ["drawCircle", 70, 250, 36]) + fill("#3f9a44", ["drawCircle", 148, 250, 38]) +
            fill("#47a84c", ["drawCircle", 108, 210, 56]) +
            fill("#e8574f", ["drawEllipse", 128, 168, 34, 22]) + fill("#f3a24b", ["moveTo", 160, 176],
                                                                     ["lineTo", 174, 180], ["lineTo", 160, 184]) +
            fill("#ffffff", ["drawEllipse", 250, 330, 90, 70], line="#b9b9b9") +
            fill("#ffffff", ["drawCircle", 330, 326, 30], line="#b9b9b9") +
            fill("#ffffff", ["drawEllipse", 318, 250, 16, 58], ["drawEllipse", 338, 254, 16, 56], line="#b9b9b9") +
            fill("#f7b6c8", ["drawEllipse", 322, 262, 8, 36], ["drawEllipse", 342, 266, 8, 34]) +
            fill("#333333", ["drawCircle", 340, 320, 4]) + fill("#f07c9a", ["drawCircle", 356, 332, 4]))
    m.place("scene")
    # The story book beside the picture, with a speaker whose waves pulse while the page is shown.
    m.shape("book_panel", bg.rect(0, 0, 290, 400, "#fffdf3", "#c9a86a", 3, 18))
    m.place("book_panel", None, 490, 86)
    m.text("story_text", STORY, 250, 300, size=19, color="#3b3b3b", multiline=True, word_wrap=True)
    m.place("story_text", "txt_story", 510, 150)
    m.text("story_head", "故事時間", 250, 34, size=24, color="#8a5cc2", bold=True)
    m.place("story_head", None, 510, 100)
    m.shape("speaker", fill("#8a5cc2", ["drawRect", 0, 10, 14, 20], ["moveTo", 14, 10], ["lineTo", 30, 0],
                            ["lineTo", 30, 40], ["lineTo", 14, 30]))
    m.shape("wave", [["lineStyle", 3, "#8a5cc2"], ["moveTo", 38, 8], ["curveTo", 48, 20, 38, 32],
                     ["moveTo", 46, 2], ["curveTo", 60, 20, 46, 38]])
    m.clip("speaker_anim", 24, [bg.placement("speaker"),
                                bg.placement("wave", None, 0, 0, 1, 24,
                                             keys=[{"frame": 1, "alpha": 0.1}, {"frame": 12, "alpha": 1},
                                                   {"frame": 24, "alpha": 0.1}])])
    m.place("speaker_anim", None, 720, 96)
    book.add(book.content_path(1, 3, 2), m)


# --- 5-1-3-3: the game holder and its game -----------------------------------------------------------------
KEYS = [("do", C4), ("re", D4), ("mi", E4), ("fa", F4), ("so", G4), ("la", A4), ("si", B4), ("do", C5)]
KEY_COLORS = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#748ffc", "#da77f2", "#ff6b6b"]


def game_movie(book):
    """The music box: a ball that bounces with a 'boing', twinkling stars and eight keys that sound while
    held down (each key's pressed look holds a clip whose timeline carries its note)."""
    g = bg.Movie(None, frames=1, width=800, height=500)
    g.shape("sky", bg.rect(0, 0, 800, 500, "#fff4e0") + bg.rect(0, 0, 800, 230, "#d6ecff") +
            bg.rect(0, 230, 800, 14, "#b7d7a8"))
    g.place("sky")
    g.text("game_title", "小小音樂盒", 400, 50, size=34, color="#8a5cc2", bold=True, align="center")
    g.place("game_title", None, 200, 14)
    # Stars twinkle on a loop made by a frame action.
    g.shape("star", fill("#ffd43b", ["moveTo", 0, -14], ["lineTo", 4, -4], ["lineTo", 14, -4], ["lineTo", 6, 2],
                         ["lineTo", 9, 12], ["lineTo", 0, 6], ["lineTo", -9, 12], ["lineTo", -6, 2],
                         ["lineTo", -14, -4], ["lineTo", -4, -4]))
    g.clip("twinkle", 16, [bg.placement("star", None, 0, 0, 1, 16,
                                        keys=[{"frame": 1, "alpha": 0.2, "scaleX": 0.7, "scaleY": 0.7},
                                              {"frame": 8, "alpha": 1, "scaleX": 1.2, "scaleY": 1.2},
                                              {"frame": 16, "alpha": 0.2, "scaleX": 0.7, "scaleY": 0.7}])],
           [{"frame": 16, "action": "gotoAndPlay", "target": 1}])
    for x, y in ((90, 60), (170, 120), (640, 70), (720, 140), (560, 40)):
        g.place("twinkle", None, x, y)
    # The ball falls, says 'boing' as it lands (its sound starts at frame 12) and rises again.
    g.sound("boing", boing_wav(os.path.join(book.sounds, "boing.wav")))
    g.shape("ball_art", fill("#ff6b6b", ["drawCircle", 0, 0, 26], line="#c92a2a", thickness=3) +
            fill("#ffffff", ["drawEllipse", -14, -16, 12, 8]))
    g.shape("shadow", fill("#000000", ["drawEllipse", -24, -5, 48, 10]))
    bounce = [{"frame": 1, "y": 98}, {"frame": 12, "y": 200, "scaleY": 0.8, "scaleX": 1.15},
              {"frame": 13, "y": 196, "scaleY": 1, "scaleX": 1}, {"frame": 24, "y": 98}]
    g.clip("ball", 24, [bg.placement("shadow", None, 0, 226, 1, 24, alpha=0.25),
                        bg.placement("ball_art", None, 0, 98, 1, 24, keys=bounce)],
           sound={"symbol": "boing", "startFrame": 12})
    g.place("ball", "ball", 400, 0)
    # The keyboard.
    for i, (label, hz) in enumerate(KEYS):
        sid = "key%d" % i
        g.sound(sid + "_tone", organ_wav(os.path.join(book.sounds, "organ_%d.wav" % hz), hz))
        g.shape(sid + "_up", bg.rect(0, 0, 84, 220, "#ffffff", "#555555", 2, 10) +
                bg.rect(10, 180, 64, 28, KEY_COLORS[i], None, 2, 8))
        g.shape(sid + "_over", bg.rect(0, 0, 84, 220, "#fffbe6", "#f2a900", 3, 10) +
                bg.rect(10, 180, 64, 28, KEY_COLORS[i], None, 2, 8))
        g.shape(sid + "_down", bg.rect(0, 6, 84, 216, bg.lighten(KEY_COLORS[i], 0.55), "#f2a900", 3, 10) +
                bg.rect(10, 184, 64, 28, KEY_COLORS[i], None, 2, 8))
        g.text(sid + "_label", label, 84, 40, size=24, color="#444444", bold=True, align="center")
        # One second of the note per loop of 24 frames; it sounds while the pressed look is shown.
        g.clip(sid + "_note", 24, [], sound={"symbol": sid + "_tone"})
        g.button(sid, [bg.placement(sid + "_up"), bg.placement(sid + "_label", None, 0, 120)],
                 [bg.placement(sid + "_over"), bg.placement(sid + "_label", None, 0, 120)],
                 [bg.placement(sid + "_down"), bg.placement(sid + "_label", None, 0, 126),
                  bg.placement(sid + "_note")],
                 sid + "_up")
        g.place(sid, "key_" + label + str(i), 64 + i * 86, 262)
    return g


def game_page(book):
    book.add("game/game1.movie", game_movie(book))
    m = bg.content_page("loadGame", "game1.movie", "聲音與遊戲 3　音樂盒遊戲",
                        "按住琴鍵聽聽 do re mi，看小球跳跳跳！", book.sounds)
    # The game's box: the game is fitted into the area it covers when it has loaded. A frame drawn over it
    # keeps the game's edges tidy.
    m.shape("box_face", fill("#ffffff", ["drawRect", 0, 0, 640, 400]))
    m.clip("game_box", 1, [bg.placement("box_face")])
    m.place("game_box", "mc_movie", 80, 86)
    m.shape("box_frame", [["lineStyle", 6, "#8a5cc2"], ["drawRoundRect", -3, -3, 646, 406, 14]])
    m.place("box_frame", None, 80, 86)
    book.add(book.content_path(1, 3, 3), m)


def build(book):
    sound_buttons_page(book)
    story_page(book)
    game_page(book)
