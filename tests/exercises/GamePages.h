#pragma once
// Content pages of the counting games and the word cards, shown through the real shell: clips of two or
// three frames placed by name, and sounds of known lengths, so that what sounds can be told by when it ends.
#include <string>
#include <vector>

#include "media/SoundPages.h"
#include "rt/MovieClip.h"

namespace exercisetest {

namespace mv = rt::movie;
using testsupport::placement;
using testsupport::timeline;

// Clips "frames1" to "frames5": one square of 60 by 60 per frame, each frame its own colour, stopped on
// frame 1 as authors make them.
inline void addFrameClips(testsupport::MovieBuilder& m) {
    const unsigned colors[] = {0xCCCCCC, 0x33AA33, 0x3355CC, 0xCC3333, 0xAA33AA};
    for (int f = 1; f <= 5; ++f) m.rect("sq" + std::to_string(f), 60, 60, colors[f - 1]);
    for (int n = 1; n <= 5; ++n) {
        std::vector<mv::Placement> looks;
        for (int f = 1; f <= n; ++f) looks.push_back(placement("sq" + std::to_string(f), "", 0, 0, f, f));
        m.clip("frames" + std::to_string(n), timeline(n, looks, {{1, {mv::action::Stop{}}}}));
    }
}

class GamePageTest : public mediatest::SoundPageTest {
  protected:
    // A page of `kind` with the frame clips in its library (see addFrameClips).
    testsupport::MovieBuilder gamePage(const std::string& kind, std::optional<std::string> item = {}) {
        auto m = contentPage(kind, std::move(item));
        addFrameClips(m);
        return m;
    }
    void sound(testsupport::MovieBuilder& m, const std::string& name, double ms) {
        m.sound(name + "Data", testsupport::wavBytes(ms), name);
    }
    // A press and release at the centre of a 60 by 60 clip placed at (x, y).
    void pressAt(double x, double y) {
        b.h.press(x + 30, y + 30);
        b.h.release(x + 30, y + 30);
    }
    void pressOn(const std::string& name) {
        auto c = b.page()->getChildByName(name);
        ASSERT_TRUE(c) << name;
        pressAt(c->x(), c->y());
    }
    rt::MovieClip& clip(const std::string& name) { return *b.page()->childAs<rt::MovieClip>(name); }
    std::size_t lines() { return b.h.traces().lines().size(); }
};

}  // namespace exercisetest
