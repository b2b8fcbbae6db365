"""Writes movie source folders (movie.json and assets) for the demo book, ready for moviepack.

A Movie collects library symbols, main-timeline placements and frame actions; write() lays out the folder.
The helpers below give every page of the book the same furniture: a background, a title bar, a line of
instructions and buttons with labels.
"""
import json
import math
import os
import shutil
import struct
import wave


class Movie:
    def __init__(self, document_class=None, frames=1, frame_rate=24, width=800, height=600):
        self.document_class = document_class
        self.frames = frames
        self.frame_rate = frame_rate
        self.width = width
        self.height = height
        self.library = {}
        self.placements = []
        self.actions = []
        self.sound_binding = None
        self.assets = {}  # path in the archive -> file on disk
        self.buttons = {}  # button name -> [x, y, w, h] on the stage, for the real-window tests that press it
        self.kind = None  # a content page's activity kind
        self.item = None  # a content page's own content name (its item name), which its stepping buttons read

    # --- library ---------------------------------------------------------------------------------
    def shape(self, sid, commands, export=None):
        return self._add(sid, {"kind": "shape", "commands": commands}, export)

    def text(self, sid, text, width, height, size=20, color="#1d2b36", bold=False, align="left", kind="dynamic",
             multiline=False, word_wrap=False, selectable=False, border=None, background=None, export=None):
        sym = {"kind": "text", "width": width, "height": height, "text": text, "size": size, "color": color,
               "bold": bold, "align": align, "type": kind, "multiline": multiline, "wordWrap": word_wrap,
               "selectable": selectable}
        if border:
            sym["border"] = border
        if background:
            sym["background"] = background
        return self._add(sid, sym, export)

    def sound(self, sid, file, export=None):
        path = "sounds/" + os.path.basename(file)
        self.assets[path] = file
        return self._add(sid, {"kind": "sound", "asset": path}, export)

    def bitmap(self, sid, file, export=None):
        path = "images/" + os.path.basename(file)
        self.assets[path] = file
        return self._add(sid, {"kind": "bitmap", "asset": path}, export)

    def clip(self, sid, frames, placements, actions=None, cls=None, export=None, sound=None):
        tl = {"frames": frames, "placements": placements}
        if actions:
            tl["actions"] = actions
        if sound:
            tl["sound"] = sound
        sym = {"kind": "clip", "timeline": tl}
        if cls:
            sym["class"] = cls
        return self._add(sid, sym, export)

    def button(self, sid, up, over=None, down=None, hit=None, export=None):
        sym = {"kind": "button", "up": up}
        for key, value in (("over", over), ("down", down), ("hit", hit)):
            if value is not None:
                sym[key] = value
        return self._add(sid, sym, export)

    def _add(self, sid, sym, export):
        if export:
            sym["export"] = export
        self.library[sid] = sym
        return sid

    # --- main timeline ---------------------------------------------------------------------------
    def place(self, symbol, name=None, x=0, y=0, frm=None, to=None, **extra):
        self.placements.append(placement(symbol, name, x, y, frm, to, **extra))

    def action(self, frame, action, **extra):
        a = {"frame": frame, "action": action}
        a.update(extra)
        self.actions.append(a)

    def bind_sound(self, symbol, start_frame=1):
        self.sound_binding = {"symbol": symbol, "startFrame": start_frame}

    def write(self, folder):
        os.makedirs(folder, exist_ok=True)
        doc = {"format": 1, "width": self.width, "height": self.height, "frameRate": self.frame_rate,
               "library": self.library,
               "timeline": {"frames": self.frames, "placements": self.placements, "actions": self.actions}}
        if self.document_class:
            doc["documentClass"] = self.document_class
        if self.sound_binding:
            doc["timeline"]["sound"] = self.sound_binding
        with open(os.path.join(folder, "movie.json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
        for path, source in self.assets.items():
            target = os.path.join(folder, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)


def placement(symbol, name=None, x=0, y=0, frm=None, to=None, **extra):
    p = {"symbol": symbol, "x": x, "y": y}
    if name:
        p["name"] = name
    if frm is not None:
        p["from"] = frm
    if to is not None:
        p["to"] = to
    p.update(extra)
    return p


# --- sounds ----------------------------------------------------------------------------------------
def tone_wav(path, notes, note_ms=180, rate=22050, volume=0.35):
    """A WAV of notes (Hz; 0 is a rest), each with a soft attack and decay."""
    if os.path.exists(path):
        return path
    samples = []
    per = int(rate * note_ms / 1000)
    for hz in notes:
        for i in range(per):
            env = min(1.0, i / (rate * 0.01)) * max(0.0, 1.0 - i / per) ** 0.6
            v = 0.0
            if hz:
                t = i / rate
                v = math.sin(2 * math.pi * hz * t) * 0.8 + math.sin(4 * math.pi * hz * t) * 0.2
            samples.append(v * env * volume)
    return write_wav(path, samples, rate)


def write_wav(path, samples, rate=22050):
    """A mono 16-bit WAV of samples in -1..1."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for v in samples:
        frames += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))
    return path


def melody(path, notes, note_ms=300):
    return tone_wav(path, notes, note_ms=note_ms)


# --- page furniture --------------------------------------------------------------------------------
PALETTE = {
    "home": ("#fff7e6", "#f29e4c"),
    "unit": ("#eef6ff", "#3d7dd8"),
    "section": ("#f0fbf1", "#3fa34d"),
    "content": ("#fbf7ff", "#8a5cc2"),
    "board": ("#fdfdf8", "#6b7a8f"),
}


def rect(x, y, w, h, fill, line=None, thickness=2, radius=0):
    cmds = []
    if line:
        cmds.append(["lineStyle", thickness, line])
    cmds.append(["beginFill", fill])
    cmds.append(["drawRoundRect", x, y, w, h, radius] if radius else ["drawRect", x, y, w, h])
    cmds.append(["endFill"])
    return cmds


def page_base(m, title, instructions="", style="content"):
    """Background, title bar with the title, and a line of instructions at the bottom."""
    paper, accent = PALETTE[style]
    m.shape("paper", rect(0, 0, 800, 600, paper) + rect(0, 0, 800, 70, accent) +
            [["lineStyle", 3, accent], ["moveTo", 20, 555], ["lineTo", 780, 555]])
    m.place("paper")
    m.text("title_text", title, 700, 50, size=30, color="#ffffff", bold=True)
    m.place("title_text", "txt_title", 24, 12)
    if instructions:
        m.text("hint_text", instructions, 560, 30, size=17, color="#3b3b3b")
        m.place("hint_text", "txt_hint", 24, 563)


def label_button(m, sid, label, w=170, h=54, color="#3d7dd8", text_color="#ffffff", size=22):
    """A simple button with a rounded face and a label; lighter while the pointer is over it."""
    face, face_over, text_id = sid + "_face", sid + "_over", sid + "_label"
    m.shape(face, rect(0, 0, w, h, color, "#ffffff", 2, 18))
    m.shape(face_over, rect(-3, -3, w + 6, h + 6, lighten(color), "#ffd54a", 3, 20))
    m.text(text_id, label, w, size * 1.6, size=size, color=text_color, bold=True, align="center")
    top = max(0, (h - size * 1.6) / 2)
    up = [placement(face), placement(text_id, None, 0, top)]
    over = [placement(face_over), placement(text_id, None, 0, top)]
    return m.button(sid, up, over, over, face)


def palette_board(m, entries, back="#ede7f6", line="#b39ddb"):
    """The drawing boards' colour palette `clrBoard`: a clip of 24 by 24 boxes named "cBox_" and their
    palette index, three to a row, on a 102 by 102 card. Returns the clip's id, ready to place."""
    boxes = []
    for i, (name, color) in enumerate(entries):
        m.shape("box_" + name, rect(0, 0, 24, 24, color, "#ffffff", 2, 4))
        m.clip("boxclip_" + name, 1, [placement("box_" + name)])
        boxes.append(placement("boxclip_" + name, name, 6 + (i % 3) * 30, 8 + (i // 3) * 30))
    m.shape("palette_back", rect(0, 0, 102, 102, back, line, 2, 10))
    m.clip("palette_clip", 1, [placement("palette_back")] + boxes)
    return "palette_clip"


def lighten(hex_color, amount=0.3):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (int(c + (255 - c) * amount) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def nav(m, name, label, x, y, w=170, h=54, color="#3d7dd8"):
    sid = "btn_" + name
    if sid not in m.library:
        label_button(m, sid, label, w, h, color)
    place_button(m, sid, name, x, y, w, h)


def place_button(m, symbol, name, x, y, w, h):
    """Places a button that the end-to-end walk presses and records where it lies on the stage."""
    m.place(symbol, name, x, y)
    m.buttons[name] = [x, y, w, h]


def step_for(content):
    """The stepping button of a two-page exercise and its label: "next exercise" on the first page (content T),
    "previous exercise" on its sub-page (content T1)."""
    return ("btn_up", "◀ 上一題") if len(content) > 1 else ("btn_down", "下一題 ▶")


def hover_sound(m, sounds_dir):
    m.sound("hover", tone_wav(os.path.join(sounds_dir, "hover.wav"), [1318], note_ms=70), export="sound_btn")


def back_buttons(m, dir_button=True):
    nav(m, "backBook", "回首頁", 600, 500, 170, 44, "#6b7a8f")
    nav(m, "backPrev", "上一層", 420, 500, 170, 44, "#6b7a8f")
    if dir_button:
        nav(m, "backDir", "回單元", 240, 500, 170, 44, "#6b7a8f")


def content_page(kind, item, title, instructions, sounds_dir, dir_button=True, frames=1):
    """A content page: the hidden fields naming the activity and its item, the back buttons and the furniture."""
    m = Movie("ContentPage", frames=frames)
    m.kind = kind
    m.item = item
    page_base(m, title, instructions, "content")
    hover_sound(m, sounds_dir)
    m.text("attr_field", kind, 160, 24, size=12)
    m.place("attr_field", "attributeTxt", 620, 72)
    if item is not None:
        m.text("load_field", item, 160, 24, size=12)
        m.place("load_field", "loadTxt", 620, 96)
    back_buttons(m, dir_button)
    return m


def simple_pdf(path, lines):
    """A one-page PDF of ASCII lines in Helvetica, written by hand (no library needed)."""
    def esc(t):
        return t.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    text = "BT /F1 22 Tf 72 760 Td 28 TL " + " ".join("(%s) '" % esc(l) for l in lines) + " ET"
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text),
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += ("%d 0 obj\n%s\nendobj\n" % (i, body)).encode("latin-1")
    xref = len(out)
    out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode()
    for o in offsets:
        out += ("%010d 00000 n \n" % o).encode()
    out += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)).encode()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(out)
