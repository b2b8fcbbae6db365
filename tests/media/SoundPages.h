#pragma once
// Content pages of the media activities in a small book, shown through the real shell: a page movie with
// the hidden fields, the back buttons and whatever children and library a test adds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rt/AudioEngine.h"
#include "rt/Mixer.h"
#include "rt/TextField.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"

namespace mediatest {

namespace mv = rt::movie;

class SoundPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        b.writeStandardBook();
        b.startShell();
        b.shell().changePage("section1");
        b.settle();
    }

    // A content page of that activity kind (and item), with the back buttons at the bottom.
    testsupport::MovieBuilder contentPage(const std::string& kind, std::optional<std::string> item = {}) {
        auto m =
            testsupport::pageMovie({"ContentPage", {{"backBook", {50, 500}}, {"backPrev", {200, 500}}}, {}});
        auto field = [&](const std::string& id, const std::string& text) {
            mv::TextSymbol t;
            t.text = text;
            m.text(id, t);
            m.place(id, id, 600, 10);
        };
        field("attributeTxt", kind);
        if (item) field("loadTxt", *item);
        return m;
    }

    // Writes the page as content 7 of section 1-1 and shows it.
    textbook::ContentPage* show(const testsupport::MovieBuilder& m) {
        b.write("page/5-1-1-7.movie", m.bytes());
        b.shell().changePage("content7");
        b.settle();
        return dynamic_cast<textbook::ContentPage*>(b.page());
    }

    template <class T>
    T* component() {
        auto* page = dynamic_cast<textbook::ContentPage*>(b.page());
        return page ? dynamic_cast<T*>(page->component()) : nullptr;
    }

    // Leaves the content page for its section page.
    void leave() {
        b.shell().changePage("section1");
        b.settle();
    }

    std::size_t voices() { return b.h.audio().mixer().voiceCount(); }
    int traced(const std::string& line) {
        int n = 0;
        for (const auto& l : b.h.traces().lines()) n += l == line;
        return n;
    }

    testsupport::BookFixture b;
};

}  // namespace mediatest
