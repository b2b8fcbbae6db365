#pragma once
// Content pages of the praise, stepper, connecting, song and colouring activities in a small book shown
// through the real shell, driven by the pointer and the clock.
#include <gtest/gtest.h>

#include <string>

#include "media/SoundPages.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"

namespace timedpages {

namespace mv = rt::movie;
using testsupport::MovieBuilder;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;

class PageTest : public mediatest::SoundPageTest {
  protected:
    // Writes the page as content `content` of section 1-1 and shows it.
    textbook::ContentPage* showAs(const std::string& content, const MovieBuilder& m) {
        b.write("page/5-1-1-" + content + ".movie", m.bytes());
        b.shell().changePage("content" + content);
        b.settle();
        return dynamic_cast<textbook::ContentPage*>(b.page());
    }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) {
        return b.page() ? b.page()->childAs<rt::MovieClip>(name) : nullptr;
    }
    std::shared_ptr<rt::DisplayObject> child(const std::string& name) {
        return b.page() ? b.page()->getChildByName(name) : nullptr;
    }
    int frameOf(const std::string& name) { return clip(name)->currentFrame(); }
    bool shown(const std::string& name) { return child(name)->visible(); }
    // A press and its release at one stage point.
    void tap(double x, double y) {
        b.h.press(x, y);
        b.h.release(x, y);
    }
    std::string loadItem() {
        auto* page = dynamic_cast<textbook::ContentPage*>(b.page());
        return page && page->loadItem() ? *page->loadItem() : std::string("(none)");
    }
    bool pointerShown() { return b.h.player().pointerShown(); }
};

}  // namespace timedpages
