// Laying out a long Traditional Chinese note: once per change, and once per keystroke while editing; a
// whiteboard's worth of notes and one unbroken word, laid out and drawn.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "rt/Keyboard.h"
#include "rt/TextField.h"
#include "support/Harness.h"

namespace {

// `n` characters of running text with punctuation and the odd paragraph break.
std::string paragraph(int n) {
    static const char* pool[] = {"天", "地", "玄", "黃", "宇", "宙", "洪", "荒", "日", "月", "盈", "昃",
                                 "辰", "宿", "列", "張", "寒", "來", "暑", "往", "秋", "收", "冬", "藏"};
    std::string s;
    for (int i = 1; i <= n; ++i) {
        if (i % 97 == 0)
            s += "\n";
        else if (i % 13 == 0)
            s += "，";
        else
            s += pool[(i * 7) % 24];
    }
    return s;
}

void BM_LayoutParagraph(benchmark::State& state) {
    auto field = rt::make<rt::TextField>();
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setText(paragraph(2000));
    bool wide = false;
    for (auto _ : state) {
        field->setSize(wide ? 600 : 599, 400);  // a new wrap width: laid out again
        wide = !wide;
        benchmark::DoNotOptimize(field->numLines());
    }
}
BENCHMARK(BM_LayoutParagraph);

void BM_TypeIntoParagraph(benchmark::State& state) {
    testsupport::Harness h;
    auto field = rt::make<rt::TextField>();
    field->setType("input");
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSize(600, 400);
    field->setText(paragraph(2000));
    h.stage().addChild(field);
    h.click(10, 10);
    for (auto _ : state) {
        h.player().textInput("字");  // an edit, a layout and a change event
        h.player().keyDown(rt::key::backspace);
    }
    benchmark::DoNotOptimize(field->numLines());
}
BENCHMARK(BM_TypeIntoParagraph);

// About `bytes` of lines of notes, each a little different, as a teacher types them over a year.
std::string notes(std::size_t bytes) {
    std::string s;
    for (int i = 1; s.size() < bytes; ++i)
        s += "第" + std::to_string(i) + "課：分數的加減 3/4 + 1/8 = 7/8，下週複習。\n";
    return s;
}

// The whiteboard's note area: 680 by 430, 16 px text that wraps.
std::shared_ptr<rt::TextField> noteArea() {
    auto field = rt::make<rt::TextField>();
    field->setType("input");
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSize(680, 430);
    rt::TextFormat f;
    f.size = 16;
    field->setTextFormat(f);
    return field;
}

// From the text set to its lines counted, as the whiteboard does when it opens.
void layOut(benchmark::State& state, const std::string& text) {
    auto field = noteArea();
    for (auto _ : state) {
        field->setText(text);
        benchmark::DoNotOptimize(field->numLines());
    }
    state.counters["lines"] = field->numLines();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LayoutNotes(benchmark::State& state) {
    layOut(state, notes(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_LayoutNotes)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_LayoutOneWord(benchmark::State& state) {
    layOut(state, std::string(static_cast<std::size_t>(state.range(0)), 'a'));
}
BENCHMARK(BM_LayoutOneWord)->Arg(16 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

// One frame of the note area showing the top of a megabyte of notes, laid out already.
void BM_DrawNotes(benchmark::State& state) {
    auto field = noteArea();
    field->setText(notes(static_cast<std::size_t>(state.range(0))));
    benchmark::DoNotOptimize(field->numLines());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 680, 430);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        field->drawContent(cr);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawNotes)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
