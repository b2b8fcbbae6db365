// Laying out a long Traditional Chinese note: once per change, and once per keystroke while editing.
#include <benchmark/benchmark.h>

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

}  // namespace
