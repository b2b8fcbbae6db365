"""Builds the demo book into the executable's folder: the shell movie, the home, unit, section and
content pages, and their items. Usage: build_book.py MOVIEPACK WORK_DIR OUT_DIR

Each pages_*.py module beside this file adds its own content pages: it declares SECTIONS, a map from
(unit, section) to {content number: button label}, and a build(book) function.
"""
import glob
import json
import importlib.util
import os
import subprocess
import sys

import bookgen as bg

HERE = os.path.dirname(os.path.abspath(__file__))

UNITS = {
    1: "第一單元 影音",
    2: "第二單元 閱讀與繪畫",
    3: "第三單元 練習",
    4: "第四單元 遊戲",
}


class Book:
    def __init__(self, moviepack, work, out):
        self.moviepack = moviepack
        self.work = work
        self.out = out
        self.sounds = os.path.join(work, "_sounds")
        self.sections = {}  # (unit, section) -> {content: label}
        self.manifest = {}  # packed movie -> its navigation buttons
        self.kinds = {}  # packed content page -> its activity kind
        self.items = {}  # packed content page -> its item name
        self.section_titles = {}

    def add(self, rel, movie):
        """Packs a movie into OUT/rel (rel ends in .movie)."""
        src = os.path.join(self.work, rel[:-len(".movie")])
        movie.write(src)
        if movie.buttons:
            self.manifest[rel] = movie.buttons
        if movie.kind:
            self.kinds[rel] = movie.kind
        if movie.item:
            self.items[rel] = movie.item
        target = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        subprocess.run([self.moviepack, src, target], check=True)

    def copy(self, rel, file):
        target = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(file, "rb") as src, open(target, "wb") as dst:
            dst.write(src.read())

    def content_path(self, unit, section, content):
        return "page/5-%d-%d-%s.movie" % (unit, section, content)


def shell_movie(book):
    m = bg.Movie("Main")
    # The opening animation: frame 1 is its resting picture, frames 2 to 36 show the book's title card.
    m.shape("card", bg.rect(0, 0, 800, 600, "#fff7e6") + bg.rect(250, 150, 300, 300, "#f29e4c", "#ffffff", 6, 40))
    m.text("card_title", "示範課本", 300, 70, size=48, color="#ffffff", bold=True, align="center")
    m.text("card_sub", "Demo Book 5", 300, 40, size=26, color="#fff3d6", align="center")
    keys_in = [{"frame": 2, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6, "x": 520, "y": 405},
               {"frame": 20, "alpha": 1, "scaleX": 1, "scaleY": 1, "x": 250, "y": 240},
               {"frame": 36, "alpha": 1, "scaleX": 1, "scaleY": 1, "x": 250, "y": 240}]
    m.clip("init_clip", 36, [bg.placement("card"),
                              bg.placement("card_title", None, 250, 240, 2, 36, keys=keys_in),
                              bg.placement("card_sub", None, 250, 330, 12, 36)],
           [{"frame": 1, "action": "stop"}])
    m.place("init_clip", "initAni")
    # The loading animation: a turning wheel in the corner.
    m.shape("wheel", [["lineStyle", 6, "#f29e4c"], ["drawCircle", 0, 0, 18], ["lineStyle", 6, "#ffffff"],
                      ["moveTo", 0, -18], ["lineTo", 0, 0]])
    m.clip("load_clip", 12, [bg.placement("wheel", None, 0, 0, 1, 12,
                                          keys=[{"frame": 1, "rotation": 0}, {"frame": 12, "rotation": 330}])])
    m.place("load_clip", "loadAni", 760, 40)
    book.add("Main.movie", m)


def home_page(book):
    m = bg.Movie("Page")
    bg.page_base(m, "示範課本 五年級", "請選擇單元，或打開白板記錄教學筆記。", "home")
    bg.hover_sound(m, book.sounds)
    for unit, title in UNITS.items():
        bg.nav(m, "dir%d" % unit, title, 80 + ((unit - 1) % 2) * 340, 140 + ((unit - 1) // 2) * 110, 300, 80,
               "#f29e4c")
    bg.nav(m, "open_wb", "白板", 80, 400, 300, 70, "#3fa34d")
    bg.nav(m, "exitBtn", "離開", 420, 400, 300, 70, "#c0392b")
    book.add("HomePage.movie", m)


def unit_page(book, unit):
    m = bg.Movie("Page")
    bg.page_base(m, UNITS[unit], "請選擇一個小節。", "unit")
    bg.hover_sound(m, book.sounds)
    for s in range(1, 5):
        title = book.section_titles.get((unit, s), "第%d節" % s)
        bg.nav(m, "section%d" % s, title, 80 + ((s - 1) % 2) * 340, 130 + ((s - 1) // 2) * 110, 300, 80)
    bg.nav(m, "backBook", "回首頁", 600, 500, 170, 44, "#6b7a8f")
    bg.nav(m, "backPrev", "上一層", 420, 500, 170, 44, "#6b7a8f")
    book.add("dir/dir%d.movie" % unit, m)


def section_page(book, unit, section):
    m = bg.Movie("Page")
    title = book.section_titles.get((unit, section), "第%d節" % section)
    bg.page_base(m, UNITS[unit] + "  " + title, "請選擇一個活動。", "section")
    bg.hover_sound(m, book.sounds)
    contents = book.sections.get((unit, section), {})
    for i, (content, label) in enumerate(sorted(contents.items())):
        bg.nav(m, "content%s" % content, label, 80 + (i % 2) * 340, 110 + (i // 2) * 90, 300, 70, "#3fa34d")
    bg.nav(m, "backBook", "回首頁", 600, 500, 170, 44, "#6b7a8f")
    bg.nav(m, "backDir", "回單元", 420, 500, 170, 44, "#6b7a8f")
    if (unit, section) in PDF_SECTIONS:
        bg.nav(m, "pdfBtn", "教學講義 PDF", 80, 420, 300, 60, "#c0392b")
    book.add("dir/section%d%d.movie" % (unit, section), m)


# Sections with a handout in pdf/ (book, unit and section digits joined by "_").
PDF_SECTIONS = {(1, 1): ["Demo Book 5 - Unit 1, Section 1", "", "Teaching handout:", "- Watch the video together.",
                         "- Ask the class what they saw.", "- Play it again in full screen."]}


def pdfs(book):
    for (unit, section), lines in PDF_SECTIONS.items():
        bg.simple_pdf(os.path.join(book.out, "pdf", "5_%d_%d.pdf" % (unit, section)), lines)


def main():
    moviepack, work, out = sys.argv[1:4]
    book = Book(moviepack, work, out)
    modules = []
    for path in sorted(glob.glob(os.path.join(HERE, "pages_*.py"))):
        module_spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
        mod = importlib.util.module_from_spec(module_spec)
        module_spec.loader.exec_module(mod)
        modules.append(mod)
        for key, contents in getattr(mod, "SECTIONS", {}).items():
            book.sections.setdefault(key, {}).update(contents)
        book.section_titles.update(getattr(mod, "SECTION_TITLES", {}))
    shell_movie(book)
    home_page(book)
    for unit in UNITS:
        unit_page(book, unit)
        for section in range(1, 5):
            section_page(book, unit, section)
    pdfs(book)
    for mod in modules:
        mod.build(book)
    # Where every page's navigation and stepping buttons are, which activity each content page starts and
    # which content name it reads, for the end-to-end walk of the real window.
    with open(os.path.join(work, "buttons.json"), "w", encoding="utf-8") as f:
        json.dump({"sections": {"%d%d" % k: sorted(v) for k, v in book.sections.items()},
                   "pages": book.manifest, "kinds": book.kinds,
                   "items": book.items}, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    main()
