// Opening the whiteboard on a teaching record of a given size, from the press of the home page's button to
// the finished picture of a 1024x768 window: one long note, or the same bytes as many short tabs; a record of
// a given number of tabs; and a keystroke into a long note, from the key to the finished picture.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>

#include "FrameWindow.h"
#include "rt/Keyboard.h"
#include "shell/TeachingRecord.h"
#include "whiteboard/WhiteboardBook.h"

namespace {

// A note of about `bytes` bytes: lines of Chinese text and numbers, as a teacher types them.
std::string noteOf(std::size_t bytes) {
    const std::string line = "第三單元：分數的加減 3/4 + 1/8 = 7/8，下週複習。\n";
    std::string note;
    while (note.size() + line.size() <= bytes) note += line;
    return note;
}

// About `bytes` of one paragraph that never repeats itself: Chinese characters and punctuation drawn at
// random, or English words.
std::string unlikeParagraph(std::size_t bytes, bool chinese) {
    static const char* han[] = {"天", "地", "玄", "黃", "宇", "宙", "洪", "荒", "日", "月", "盈", "昃", "辰",
                                "宿", "列", "張", "寒", "來", "暑", "往", "秋", "收", "冬", "藏", "閏", "餘"};
    static const char* marks[] = {"，", "。", "、", "：", "（", "）", "3/4", " "};
    static const char* words[] = {"the",  "teacher", "wrote", "a",     "long",   "note", "about",
                                  "what", "comes",   "next",  "sums,", "parts.", "of",   "fractions"};
    std::string s;
    std::uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    while (s.size() < bytes) {
        if (!chinese)
            s += std::string(words[next() % 14]) + " ";
        else if (next() % 9 == 0)
            s += marks[next() % 8];
        else
            s += han[next() % 26];
    }
    while (s.back() == ' ') s.pop_back();  // a note loses the blanks at its ends
    return s;
}

// About `bytes` of one right-to-left paragraph: Hebrew words drawn at random, a number now and then.
std::string rightToLeftParagraph(std::size_t bytes) {
    static const char* words[] = {"שלום",  "עולם", "המורה", "כתב", "הערה",
                                  "ארוכה", "על",   "שברים", "3/4", "מחר"};
    std::string s;
    std::uint32_t seed = 54321;
    const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    while (s.size() < bytes) s += std::string(words[next() % 10]) + " ";
    s.pop_back();  // a note loses the blanks at its ends
    return s;
}

// Many short lines, each unlike the others: four letters or digits and a line feed (3 million of them make
// about 15 MB).
std::string shortLines(int n) {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s;
    s.reserve(static_cast<std::size_t>(n) * 5);
    for (int i = 0; i < n; ++i) {
        for (int k = 0, v = i; k < 4; ++k, v /= 62) s += digits[v % 62];
        s += '\n';
    }
    return s;
}

// A note of line feeds alone: the most lines a note of its size can hold.
std::string lineFeeds(int n) {
    return "a" + std::string(static_cast<std::size_t>(n), '\n') + "a";
}

// Each opening must show the last record's note as the record holds it: a record set aside (over the size
// limit) opens empty at once, which is not what this measures.
void openWith(benchmark::State& state, const std::vector<std::vector<std::string>>& records) {
    wb::Book b;
    const std::string text = textbook::TeachingRecord::text(records);
    const auto read = textbook::TeachingRecord::parse(text);
    if (!read || read->empty()) {
        state.SkipWithError("the record does not read back");
        return;
    }
    const std::string note = read->back().note;
    b.startShell();
    FrameWindow window;
    window.draw(b.h.stage());
    for (auto _ : state) {
        state.PauseTiming();
        wb::writeFile(b.record(), text);
        state.ResumeTiming();
        b.openBoard();
        window.draw(b.h.stage());
        state.PauseTiming();
        if (!b.board()) {
            state.SkipWithError("the whiteboard did not open");
            break;
        }
        if (b.area().text() != note) {
            state.SkipWithError("the whiteboard does not show the note");
            break;
        }
        b.closeBoard();
        state.ResumeTiming();
    }
    state.counters["record_bytes"] = static_cast<double>(text.size());
}

// One keystroke into a long note, typed into the lines on view near its top (or at its end): a character,
// then a backspace, each timed from the key to the finished picture.
void keystrokeInto(benchmark::State& state, const std::string& note, bool atEnd = false) {
    wb::Book b;
    wb::writeFile(b.record(), textbook::TeachingRecord::text({{"1", note}}));
    b.startShell();
    b.openBoard();
    if (!b.board() || b.area().text() != note) {
        state.SkipWithError("the whiteboard does not show the note");
        return;
    }
    FrameWindow window;
    b.h.player().setRenderer([&] { window.draw(b.h.stage()); });
    b.click(wb::kArea);
    if (atEnd) b.h.player().keyDown(rt::key::end, true);
    window.draw(b.h.stage());
    const int lines = b.area().numLines();
    bool type = true;
    for (auto _ : state) {
        if (type)
            b.h.player().textInput("字");
        else
            b.h.player().keyDown(rt::key::backspace);
        window.draw(b.h.stage());
        type = !type;
    }
    if (!type) b.h.player().keyDown(rt::key::backspace);  // an odd count of keystrokes left a character
    if (b.area().numLines() != lines) state.SkipWithError("the note's line count changed");
    state.counters["lines"] = lines;
    b.h.player().setRenderer({});
}

}  // namespace

static void BM_OpenWhiteboardOneNote(benchmark::State& state) {
    openWith(state, {{"1", noteOf(static_cast<std::size_t>(state.range(0)))}});
}
BENCHMARK(BM_OpenWhiteboardOneNote)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(15 << 20)  // a record just under the 16 MiB limit
    ->Unit(benchmark::kMillisecond);

// One paragraph of Chinese text with no line feed: the layout breaks it between characters.
static void BM_OpenWhiteboardOneParagraph(benchmark::State& state) {
    std::string note = noteOf(static_cast<std::size_t>(state.range(0)));
    std::replace(note.begin(), note.end(), '\n', ' ');
    openWith(state, {{"1", note}});
}
BENCHMARK(BM_OpenWhiteboardOneParagraph)
    ->Arg(16 << 10)
    ->Arg(32 << 10)
    ->Arg(64 << 10)
    ->Arg(128 << 10)
    ->Unit(benchmark::kMillisecond);

// One paragraph of millions of characters that never repeats itself.
static void BM_OpenWhiteboardUnlikeParagraph(benchmark::State& state, bool chinese) {
    openWith(state, {{"1", unlikeParagraph(static_cast<std::size_t>(state.range(0)), chinese)}});
}
BENCHMARK_CAPTURE(BM_OpenWhiteboardUnlikeParagraph, chinese, true)
    ->Arg(4 << 20)
    ->Arg(16'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWhiteboardUnlikeParagraph, english, false)
    ->Arg(4 << 20)
    ->Arg(16'000'000)
    ->Unit(benchmark::kMillisecond);

// One right-to-left paragraph of a megabyte and more, opened.
static void BM_OpenWhiteboardRightToLeftParagraph(benchmark::State& state) {
    openWith(state, {{"1", rightToLeftParagraph(static_cast<std::size_t>(state.range(0)))}});
}
BENCHMARK(BM_OpenWhiteboardRightToLeftParagraph)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// One word with no place to break: the layout breaks it by characters, the slowest text of its size.
static void BM_OpenWhiteboardOneWord(benchmark::State& state) {
    openWith(state, {{"1", std::string(static_cast<std::size_t>(state.range(0)), 'a')}});
}
BENCHMARK(BM_OpenWhiteboardOneWord)
    ->Arg(16 << 10)
    ->Arg(32 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

static void BM_OpenWhiteboardManyTabs(benchmark::State& state) {
    std::vector<std::vector<std::string>> records;
    const std::size_t bytes = static_cast<std::size_t>(state.range(0));
    for (std::size_t n = 0; n * 40 < bytes; ++n) records.push_back({std::to_string(n + 1), "短"});
    openWith(state, records);
}
BENCHMARK(BM_OpenWhiteboardManyTabs)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

// A note that is one run of a single character: a letter breaks as one word, digits and "<" take the script
// of the text around them (here none), spaces are places to break. A note loses the blanks at its ends, so
// the spaces stand between two letters.
static void BM_OpenWhiteboardOneRun(benchmark::State& state, char c) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::string note(bytes, c);
    if (c == ' ') note.front() = note.back() = 'a';
    openWith(state, {{"1", note}});
}
BENCHMARK_CAPTURE(BM_OpenWhiteboardOneRun, letter, 'a')->Arg(64 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWhiteboardOneRun, digit, '7')->Arg(64 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWhiteboardOneRun, less_than, '<')
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWhiteboardOneRun, space, ' ')
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond);

static void BM_OpenWhiteboardShortLines(benchmark::State& state) {
    openWith(state, {{"1", shortLines(static_cast<int>(state.range(0)))}});
}
BENCHMARK(BM_OpenWhiteboardShortLines)->Arg(3'000'000)->Unit(benchmark::kMillisecond);

static void BM_OpenWhiteboardLineFeeds(benchmark::State& state) {
    openWith(state, {{"1", lineFeeds(static_cast<int>(state.range(0)))}});
}
BENCHMARK(BM_OpenWhiteboardLineFeeds)->Arg(16'000'000)->Unit(benchmark::kMillisecond);

// Lines of notes.
static void BM_KeystrokeIntoNote(benchmark::State& state) {
    keystrokeInto(state, noteOf(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_KeystrokeIntoNote)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(15 << 20)  // a record just under the 16 MiB limit
    ->Unit(benchmark::kMillisecond);

namespace {

double heapMb() {
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / 1048576.0;
}

// A line of the process's status in megabytes ("VmRSS:" now, "VmHWM:" its peak).
double residentMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

// A record of `count` tabs, each with a short note, opened from the press of the home page's button to the
// finished picture of a 1024x768 window (drawn as the host draws after the events of a turn). The counters:
// what the open whiteboard holds from the allocator, and the process's peak resident memory.
static void BM_ManyTabs(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::vector<std::string>> records;
    for (std::size_t n = 1; n <= count; ++n)
        records.push_back({std::to_string(n), "第" + std::to_string(n) + "課"});
    const std::string text = textbook::TeachingRecord::text(records);
    wb::Book b;
    b.startShell();
    FrameWindow window;
    window.draw(b.h.stage());
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wb::writeFile(b.record(), text);
        const double before = heapMb();
        state.ResumeTiming();
        b.openBoard();
        window.draw(b.h.stage());
        state.PauseTiming();
        held = heapMb() - before;
        if (!b.board() || b.tabCount() != count || b.area().text() != records.back()[1]) {
            state.SkipWithError("the whiteboard does not show the record's tabs");
            break;
        }
        b.closeBoard();
        window.draw(b.h.stage());
        state.ResumeTiming();
    }
    state.counters["held_mb"] = held;
    state.counters["peak_rss_mb"] = peakRssMb();
}
// 99,998 tabs and the root are the most elements the XML reader takes.
BENCHMARK(BM_ManyTabs)->Arg(20000)->Arg(99998)->Unit(benchmark::kMillisecond);

// Lines of notes typed into at their end, where a note grows.
static void BM_KeystrokeAtTheEndOfNote(benchmark::State& state) {
    keystrokeInto(state, noteOf(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(BM_KeystrokeAtTheEndOfNote)->Arg(15 << 20)->Unit(benchmark::kMillisecond);

// One paragraph of a single character, typed into near its top: every line after the keystroke moves.
static void BM_KeystrokeIntoRun(benchmark::State& state, char c) {
    std::string note(static_cast<std::size_t>(state.range(0)), c);
    if (c == ' ') note.front() = note.back() = 'a';
    keystrokeInto(state, note);
}
BENCHMARK_CAPTURE(BM_KeystrokeIntoRun, less_than, '<')->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeIntoRun, space, ' ')->Arg(5 << 20)->Unit(benchmark::kMillisecond);

static void BM_KeystrokeIntoUnlikeParagraph(benchmark::State& state, bool chinese) {
    keystrokeInto(state, unlikeParagraph(static_cast<std::size_t>(state.range(0)), chinese));
}
BENCHMARK_CAPTURE(BM_KeystrokeIntoUnlikeParagraph, chinese, true)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeIntoUnlikeParagraph, english, false)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond);

static void BM_KeystrokeIntoRightToLeftParagraph(benchmark::State& state) {
    keystrokeInto(state, rightToLeftParagraph(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_KeystrokeIntoRightToLeftParagraph)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

static void BM_KeystrokeIntoShortLines(benchmark::State& state) {
    keystrokeInto(state, shortLines(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_KeystrokeIntoShortLines)->Arg(3'000'000)->Unit(benchmark::kMillisecond);

static void BM_KeystrokeIntoLineFeeds(benchmark::State& state) {
    keystrokeInto(state, lineFeeds(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_KeystrokeIntoLineFeeds)->Arg(16'000'000)->Unit(benchmark::kMillisecond);

namespace {

// The largest records a save writes: 16 MiB of text in four tabs, the long one of plain letters, of line
// feeds (each written as four bytes), of ampersands (five) or of quotation marks in a title (six).
std::vector<std::vector<std::string>> largestRecords(char c) {
    const std::size_t text = textbook::TeachingRecord::kMaxTextBytes - 64;
    std::vector<std::vector<std::string>> records{{"1", std::string(text, c)}};
    if (c == '"') records = {{std::string(text, c), "n"}};
    for (int n = 2; n <= 4; ++n) records.push_back({std::to_string(n), "short " + std::to_string(n)});
    return records;
}

}  // namespace

// The largest records read from their file, as the whiteboard's opening reads them, and written back over it,
// as its close writes them (which reads what it replaces first). The counter is the peak resident memory of
// the reading or writing alone, over what the process held before it (the records themselves, for a write).
static void BM_LargestRecord(benchmark::State& state, char c, bool write) {
    const auto records = largestRecords(c);
    wb::Book b;
    const std::string path = b.record().string();
    wb::writeFile(b.record(), textbook::TeachingRecord::text(records));
    malloc_trim(0);
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = residentMb("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        state.ResumeTiming();
        if (write) {
            if (!textbook::TeachingRecord::write(path, records, "")) {
                state.SkipWithError("not written");
                break;
            }
        } else if (textbook::TeachingRecord::read(path, "").records.size() != records.size()) {
            state.SkipWithError("not read back");
            break;
        }
        state.PauseTiming();
        peak = std::max(peak, residentMb("VmHWM:") - before);
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["peak_over_mb"] = peak;
}
BENCHMARK_CAPTURE(BM_LargestRecord, read_letters, 'x', false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestRecord, read_line_feeds, '\n', false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestRecord, read_ampersands, '&', false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestRecord, read_quotes_in_title, '"', false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestRecord, write_line_feeds, '\n', true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestRecord, write_quotes_in_title, '"', true)->Unit(benchmark::kMillisecond);
