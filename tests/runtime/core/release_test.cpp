// A release belongs to its press: what came onto the stage after the press does not hear it, what the press
// started and what was there at the press still do, and a press's handler can capture its release wherever
// it lands.
#include <gtest/gtest.h>

#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {

// A shell holding a page; a press on the page's button puts a new page in its place (at once, or on a later
// turn, as a page load completes), with a release-acting swatch under the button. Every release and click
// heard is logged as "type listener<target".
struct PageChange {
    Harness h;
    std::shared_ptr<Sprite> shell = make<Sprite>(), oldPage = make<Sprite>(), newPage = make<Sprite>();
    std::shared_ptr<Sprite> button = box("button", 100, 100, 100, 40),
                            swatch = box("swatch", 120, 110, 20, 20);
    std::vector<std::string> heard;

    explicit PageChange(bool onALaterTurn) {
        shell->setName("shell");
        oldPage->setName("old");
        newPage->setName("new");
        oldPage->addChild(button);
        newPage->addChild(box("paper", 0, 0, 800, 600, 0xFFFFFF));
        newPage->addChild(swatch);
        shell->addChild(oldPage);
        h.stage().addChild(shell);
        for (DisplayObject* node :
             {static_cast<DisplayObject*>(swatch.get()), static_cast<DisplayObject*>(newPage.get()),
              static_cast<DisplayObject*>(shell.get()), static_cast<DisplayObject*>(&h.stage())})
            log(*node);
        button->addEventListener(ev::mouseDown, [this, onALaterTurn](Event&) {
            if (onALaterTurn)
                h.player().post([this] { turnPage(); });
            else
                turnPage();
        });
    }
    void turnPage() {
        shell->removeChild(oldPage.get());
        shell->addChild(newPage);
    }
    std::string label(const DisplayObject* o) { return o == &h.stage() ? "stage" : o->name(); }
    void log(DisplayObject& node) {
        for (const char* type : {ev::mouseUp, ev::click})
            node.addEventListener(type, [this, type](Event& e) {
                heard.push_back(std::string(type) + " " + label(e.currentObject()) + "<" +
                                label(e.targetObject()));
            });
    }
};

}  // namespace

TEST(Release, WhatCameOntoTheStageAfterThePressHearsNeitherItsReleaseNorAClick) {
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "the page comes on a later turn" : "the page comes within the press");
        PageChange p(later);
        p.h.press(130, 120);
        p.h.turn();
        ASSERT_EQ(p.newPage->parent(), p.shell.get());
        p.h.release(130, 120);
        EXPECT_EQ(p.heard, (std::vector<std::string>{"mouseUp shell<shell", "mouseUp stage<shell"}))
            << "the release goes to the innermost object that was there at the press";

        // The new page's own presses are its own.
        p.heard.clear();
        p.h.click(130, 120);
        EXPECT_EQ(p.heard, (std::vector<std::string>{"mouseUp swatch<swatch", "mouseUp new<swatch",
                                                     "mouseUp shell<swatch", "mouseUp stage<swatch",
                                                     "click swatch<swatch", "click new<swatch",
                                                     "click shell<swatch", "click stage<swatch"}));
    }
}

TEST(Release, WhatThePressStartedAndWhatWasThereStillHearIt) {
    struct Case {
        const char* what;
        std::function<void(PageChange&)> before, onPress;  // before the press; in it, beside the page change
        Point release;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a sticker that the press made and drags",
         {},
         [](PageChange& p) {
             auto sticker = box("sticker", -10, -10, 20, 20);
             p.log(*sticker);
             p.newPage->addChild(sticker);
             sticker->startDrag(true);
         },
         {400, 300},
         {"mouseUp sticker<shell", "mouseUp new<shell", "mouseUp shell<shell", "mouseUp stage<shell"}},
        {"a listener that the press added on the stage, as a pen made by its press",
         {},
         [](PageChange& p) {
             p.h.stage().addEventListener(ev::mouseUp, [&p](Event& e) {
                 p.heard.push_back("mouseUp pen<" + p.label(e.targetObject()));
             });
         },
         {400, 300},
         {"mouseUp shell<shell", "mouseUp stage<shell", "mouseUp pen<shell"}},
        {"a target that was there, with something new inside it under the pointer",
         [](PageChange& p) {
             auto target = box("target", 600, 400, 100, 100);
             p.log(*target);
             p.h.stage().addChild(target);
         },
         [](PageChange& p) {
             auto target = std::static_pointer_cast<Sprite>(p.h.stage().getChildByName("target"));
             target->addChild(box("late", 10, 10, 30, 30));
         },
         {620, 420},
         {"mouseUp target<target", "mouseUp stage<target"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageChange p(false);
        if (c.before) c.before(p);
        p.button->addEventListener(ev::mouseDown, [&p, &c](Event&) { c.onPress(p); });
        p.h.press(130, 120);
        p.h.move(c.release.x, c.release.y);
        p.h.release(c.release.x, c.release.y);
        EXPECT_EQ(p.heard, c.heard);
        EXPECT_EQ(p.h.player().dragTarget(), nullptr);
    }
}

TEST(Release, ACapturedReleaseReachesItsObjectWhereverItLands) {
    // A page over part of the stage with a knob; a press on the knob captures the release for the page.
    Harness h;
    auto page = make<Sprite>();
    page->setName("page");
    page->addChild(box("paper", 0, 0, 400, 300, 0xFFFFFF));
    auto knob = box("knob", 100, 100, 20, 20);
    page->addChild(knob);
    h.stage().addChild(page);
    std::vector<std::string> heard;
    auto label = [&](const DisplayObject* o) { return o == &h.stage() ? std::string("stage") : o->name(); };
    for (DisplayObject* node :
         {static_cast<DisplayObject*>(page.get()), static_cast<DisplayObject*>(&h.stage())})
        node->addEventListener(ev::mouseUp, [&, label](Event& e) {
            heard.push_back(label(e.currentObject()) + "<" + label(e.targetObject()));
        });
    bool capture = true;
    knob->addEventListener(ev::mouseDown, [&](Event&) {
        if (capture) page->captureRelease();
    });

    struct Case {
        const char* where;
        Point at;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{"over the page", {300, 200}, {"page<paper", "stage<paper"}},
                          Case{"over the bare stage", {600, 500}, {"page<stage", "stage<stage"}},
                          Case{"outside the stage", {-50, 900}, {"page<stage", "stage<stage"}}}) {
        SCOPED_TRACE(c.where);
        heard.clear();
        h.press(110, 110);
        h.move(c.at.x, c.at.y);
        h.release(c.at.x, c.at.y);
        EXPECT_EQ(heard, c.heard) << "once each, the page ahead of the stage";
    }

    // Only that press's release: the next one goes where it falls.
    capture = false;
    heard.clear();
    h.press(110, 110);
    h.release(600, 500);
    EXPECT_EQ(heard, (std::vector<std::string>{"stage<stage"}));

    // No press held: nothing to capture. An object gone from the stage by the release hears nothing.
    heard.clear();
    page->captureRelease();
    h.release(600, 500);
    capture = true;
    h.press(110, 110);
    h.stage().removeChild(page.get());
    h.release(600, 500);
    EXPECT_EQ(heard, (std::vector<std::string>{"stage<stage", "stage<stage"}));
}
