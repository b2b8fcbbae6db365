#pragma once
// A drawing board on content pages of a small book, shown by the real shell: the book started on section 1
// of unit 1, pages written into it and shown, and what a test reads of the board's page and does to it with
// the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components.h"
#include "rt/AudioEngine.h"
#include "rt/Mixer.h"
#include "rt/Player.h"
#include "rt/Sprite.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"

namespace drawingtest {

template <class Board>
class BoardBook : public ::testing::Test {
  protected:
    void SetUp() override {
        textbook::registerSystem();
        b.writeStandardBook();
        b.startShell();
        b.shell().changePage("section1");
        b.settle();
    }
    // Writes content `content` (for example "content71") of section 1-1 and shows it.
    void showPage(const std::string& content, const std::vector<std::uint8_t>& bytes) {
        b.write("page/5-1-1-" + content.substr(7) + ".movie", bytes);
        b.shell().changePage(content);
        b.settle();
    }
    textbook::ContentPage* page() { return dynamic_cast<textbook::ContentPage*>(b.page()); }
    Board* board() { return page() ? dynamic_cast<Board*>(page()->component()) : nullptr; }
    template <class T = rt::DisplayObject>
    std::shared_ptr<T> child(const std::string& name) {
        return page()->template childAs<T>(name);
    }
    // The page's children whose names begin with `prefix`, bottom first.
    std::vector<std::shared_ptr<rt::DisplayObject>> named(const std::string& prefix) {
        std::vector<std::shared_ptr<rt::DisplayObject>> found;
        for (const auto& c : page()->children())
            if (c->name().rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
    // The strokes holding at least one segment (a press opens a stroke that a move outside closes empty).
    std::vector<std::shared_ptr<rt::DisplayObject>> drawn() {
        std::vector<std::shared_ptr<rt::DisplayObject>> found;
        for (const auto& s : named("dmc")) {
            const auto& items = dynamic_cast<rt::Sprite&>(*s).graphics().items();
            if (!items.empty() && items.front().path.size() > 1) found.push_back(s);
        }
        return found;
    }
    std::size_t voices() { return b.h.audio().mixer().voiceCount(); }
    // How often `line` was traced, from the trace line numbered `from` on.
    int traced(const std::string& line, std::size_t from = 0) {
        int n = 0;
        const auto& lines = b.h.traces().lines();
        for (std::size_t i = from; i < lines.size(); ++i) n += lines[i] == line;
        return n;
    }
    std::size_t mark() const { return b.h.traces().lines().size(); }
    void click(rt::Point p) { b.h.click(p.x, p.y); }
    void drag(std::vector<rt::Point> path) {
        b.h.press(path.front().x, path.front().y);
        for (std::size_t i = 1; i < path.size(); ++i) b.h.move(path[i].x, path[i].y);
        b.h.release(path.back().x, path.back().y);
    }

    testsupport::BookFixture b;
};

}  // namespace drawingtest
