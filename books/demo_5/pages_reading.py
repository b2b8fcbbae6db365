"""A plain content page: a reading passage with no activity, reachable from unit 2, section 1."""
import bookgen as bg

SECTION_TITLES = {(2, 1): "閱讀"}
SECTIONS = {(2, 1): {1: "課文：春天來了"}}

PASSAGE = ("春天來了，校園裡的樹長出了新葉。\n"
           "小鳥在枝頭唱歌，蝴蝶在花間飛舞。\n"
           "同學們走到操場上，感受溫暖的陽光。\n"
           "請大家讀一讀這段課文，說說你看到的春天。")


def build(book):
    m = bg.content_page("", "", "課文：春天來了", "請跟著老師朗讀課文。", book.sounds)
    m.shape("sun", [["beginFill", "#ffd54a"], ["drawCircle", 680, 170, 50], ["endFill"],
                    ["lineStyle", 4, "#ffb300"], ["moveTo", 680, 100], ["lineTo", 680, 80],
                    ["moveTo", 750, 170], ["lineTo", 770, 170], ["moveTo", 610, 170], ["lineTo", 590, 170]])
    m.place("sun")
    m.shape("tree", [["beginFill", "#8d6e63"], ["drawRect", 650, 330, 24, 110], ["endFill"],
                     ["beginFill", "#66bb6a"], ["drawCircle", 662, 310, 60], ["endFill"]])
    m.place("tree")
    m.text("passage", PASSAGE, 540, 300, size=24, color="#2b2b2b", multiline=True, word_wrap=True)
    m.place("passage", "txt_passage", 40, 110)
    book.add(book.content_path(2, 1, 1), m)
