#pragma once
// Content pages of the drag-to-target exercises made in code and loaded like a book's page movie: the
// content page starts the component that its activity field names. Tests drive them with the pointer at
// stage positions and listen to what sounds through the mixer on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Components.h"
#include "rt/AudioEngine.h"
#include "rt/Loader.h"
#include "rt/Mixer.h"
#include "rt/MovieClip.h"
#include "rt/TextField.h"
#include "shell/ContentPage.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace droptest {

namespace mv = rt::movie;
using testsupport::placement;
using testsupport::timeline;

// Each feedback sound has a length of its own, so that what is heard can be told by how long it lasts.
inline const std::vector<std::pair<std::string, double>> kSounds = {
    {"sound_good", 1000}, {"sound_bad", 600}, {"sound_ans", 800}, {"sound_wrong", 400}, {"sound_right", 500}};

inline std::vector<mv::ShapeCommand> filled(double x, double y, double w, double h, mv::Color color) {
    return {mv::shape::BeginFill{color, 1}, mv::shape::DrawRect{x, y, w, h}, mv::shape::EndFill{}};
}

// A page movie of the given activity kind, built up by the tests.
class DropPageBuilder {
  public:
    explicit DropPageBuilder(const std::string& kind) {
        m.documentClass("ContentPage");
        mv::TextSymbol t;
        t.text = kind;
        m.text("attributeTxt", t);
        m.place("attributeTxt", "attributeTxt", 640, 0);
    }
    // A clip of one frame showing a w by h rectangle whose top-left is at (dx, dy) from its registration
    // point.
    DropPageBuilder& box(const std::string& name, double x, double y, double w, double h,
                         mv::Color color = 0x3366CC, double dx = 0, double dy = 0) {
        const std::string id = symbolFor(name);
        m.shape(id + "Art", filled(dx, dy, w, h, color));
        m.clip(id, timeline(1, {placement(id + "Art")}));
        m.place(id, name, x, y);
        return *this;
    }
    // A clip of one frame drawn by `art`.
    DropPageBuilder& drawn(const std::string& name, double x, double y, std::vector<mv::ShapeCommand> art) {
        const std::string id = symbolFor(name);
        m.shape(id + "Art", std::move(art));
        m.clip(id, timeline(1, {placement(id + "Art")}));
        m.place(id, name, x, y);
        return *this;
    }
    // A w by h drop target of `frames` frames: frame 1 a pale empty frame, frame F a picture of its own.
    DropPageBuilder& target(const std::string& name, double x, double y, int frames, double w = 100,
                            double h = 100) {
        const std::string id = symbolFor(name);
        std::vector<mv::Placement> looks;
        for (int f = 1; f <= frames; ++f) {
            const std::string art = id + "F" + std::to_string(f);
            m.shape(art, filled(0, 0, w, h, f == 1 ? 0xEEEEEE : 0x224400 + 0x20 * f));
            looks.push_back(placement(art, "", 0, 0, f, f));
        }
        m.clip(id, timeline(frames, looks));
        m.place(id, name, x, y);
        return *this;
    }
    // A clip of `frames` frames that plays on its own unless stopped.
    DropPageBuilder& animation(const std::string& name, double x, double y, int frames) {
        const std::string id = symbolFor(name);
        m.shape(id + "Art", filled(0, 0, 40, 20, 0xCC8800));
        m.clip(id, timeline(frames, {placement(id + "Art")}));
        m.place(id, name, x, y);
        return *this;
    }
    // A cursor clip whose artwork (a ring round its registration point) is a shape of its own.
    DropPageBuilder& cursor(const std::string& name, double x, double y) {
        const std::string id = symbolFor(name);
        m.shape(id + "Art", {mv::shape::LineStyle{3, 0x000000, 1}, mv::shape::DrawCircle{0, 0, 10}});
        m.clip(id, timeline(1, {placement(id + "Art")}));
        m.place(id, name, x, y);
        return *this;
    }
    // A clip button of `frames` frames, 80 by 40.
    DropPageBuilder& button(const std::string& name, double x, double y, int frames = 1) {
        const std::string id = symbolFor(name);
        std::vector<mv::Placement> looks;
        for (int f = 1; f <= frames; ++f) {
            m.shape(id + "F" + std::to_string(f), filled(0, 0, 80, 40, f == 1 ? 0x557799 : 0x995577));
            looks.push_back(placement(id + "F" + std::to_string(f), "", 0, 0, f, f));
        }
        m.clip(id, timeline(frames, looks, {{1, {mv::action::Stop{}}}}));
        m.place(id, name, x, y);
        return *this;
    }
    DropPageBuilder& sounds(const std::set<std::string>& names) {
        for (const auto& [name, ms] : kSounds)
            if (names.count(name)) m.sound(name + "Data", testsupport::wavBytes(ms), name);
        return *this;
    }

    testsupport::MovieBuilder m;

  private:
    std::string symbolFor(const std::string& name) { return "sym" + std::to_string(++symbols_) + "_" + name; }
    int symbols_ = 0;
};

class DropPageTest : public ::testing::Test {
  protected:
    void load(DropPageBuilder& b) {
        textbook::registerSystem();
        loader = testsupport::loadOnStage(h.stage(), b.m.bytes());
        page = dynamic_cast<textbook::ContentPage*>(loader->content().get());
        ASSERT_NE(page, nullptr);
    }
    template <class T>
    T* component() const {
        return page ? dynamic_cast<T*>(page->component()) : nullptr;
    }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) const {
        return page->childAs<rt::MovieClip>(name);
    }
    int frame(const std::string& name) const { return clip(name)->currentFrame(); }
    bool shown(const std::string& name) const { return clip(name)->visible(); }
    rt::Point at(const std::string& name) const { return {clip(name)->x(), clip(name)->y()}; }
    rt::DisplayObject* dragged() { return h.player().dragTarget(); }

    // Press, a move half-way, and the release at the end.
    void drag(rt::Point from, rt::Point to) {
        h.press(from.x, from.y);
        h.move((from.x + to.x) / 2, (from.y + to.y) / 2);
        h.release(to.x, to.y);
    }
    void press(rt::Point p) { h.press(p.x, p.y); }
    void move(rt::Point p) { h.move(p.x, p.y); }
    void release(rt::Point p) { h.release(p.x, p.y); }
    void click(rt::Point p) { h.click(p.x, p.y); }

    std::size_t voices() { return h.audio().mixer().voiceCount(); }
    // The feedback sound that plays now, told by how long it goes on (the clock runs to its end); the
    // empty text when nothing sounds.
    std::string heard() {
        if (voices() == 0) return "";
        double ms = 0;
        while (voices() > 0 && ms < 3000) {
            h.advance(10);
            ms += 10;
        }
        for (const auto& [name, length] : kSounds)
            if (std::abs(ms - length) <= 30) return name;
        return "a sound of " + std::to_string(ms) + " ms";
    }
    int traced(const std::string& line) const {
        int n = 0;
        for (const auto& l : h.traces().lines()) n += l == line;
        return n;
    }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    textbook::ContentPage* page = nullptr;
};

inline void expectAt(const rt::Point& actual, rt::Point expected, const std::string& why) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x) << why;
    EXPECT_DOUBLE_EQ(actual.y, expected.y) << why;
}

}  // namespace droptest
