// The cursor clip: on at a press it goes there and follows the pointer; off it stops, is parked and the
// system pointer comes back, with each user's park position, raise and pointer rule.
#include "common/CursorClip.h"

#include <gtest/gtest.h>

#include "rt/Player.h"
#include "support/Harness.h"

using textbook::CursorClip;

// Takes one hidden clip per settings row through a whole cycle: press and switch on, release and
// move, switch off, move again. A fresh harness and page per row keep the pointer and child order
// of one row out of the next. The expected visibility, raise and pointer state come from the row's
// own settings, while the parked position is spelled out in the row. The second test turns to
// presses instead, and checks that the clip lets them through while on and gets its own mouse
// settings back when off.
TEST(CursorClip, EachUsersSettings) {
    struct Row {
        const char* user;
        CursorClip::Settings settings;
        double parkedX, parkedY;
    };
    using S = CursorClip::Settings;
    // A park coordinate left as nullopt keeps the value the clip had when it was switched off. The
    // last move before that goes to (250, 180), so {-1000, nullopt} parks at (-1000, 180) and the
    // default settings leave it at (250, 180).
    const Row rows[] = {
        {"a drawing board's cursor", S{}, 250, 180},
        {"answer-and-draw", S{.park = {-100.0, -100.0}}, -100, -100},
        {"an eraser cursor mode",
         S{.park = {0.0, 0.0},
           .raise = CursorClip::Raise::OnStart,
           .pointer = CursorClip::SystemPointer::Hide},
         0, 0},
        {"the magnifier glass",
         S{.park = {0.0, 0.0}, .raise = CursorClip::Raise::Never, .pointer = CursorClip::SystemPointer::Hide},
         0, 0},
        {"an eraser cursor sent off the page",
         S{.park = {-1000.0, std::nullopt}, .showing = CursorClip::Showing::Untouched}, -1000, 180},
        {"an eraser cursor sent to the left edge", S{.park = {0.0, std::nullopt}}, 0, 180},
    };
    for (const auto& row : rows) {
        testsupport::Harness h;
        auto page = rt::make<rt::Sprite>();
        h.stage().addChild(page);
        auto clip = testsupport::box("cursor", 700, 20, 10, 10);
        clip->setVisible(false);
        page->addChild(clip);
        // Added after the clip, so the clip starts at child index 0 and only a raise can bring it
        // to index 1.
        page->addChild(testsupport::box("above", 0, 0, 5, 5));
        CursorClip cursor(clip, row.settings);
        const bool shows = row.settings.showing == CursorClip::Showing::WhileOn;
        const bool hides = row.settings.pointer == CursorClip::SystemPointer::Hide;
        const bool raises = row.settings.raise == CursorClip::Raise::OnStart;

        h.press(300, 200);
        cursor.on({300, 200});
        EXPECT_EQ(clip->x(), 300) << row.user;
        EXPECT_EQ(clip->visible(), shows) << row.user;
        EXPECT_EQ(page->getChildIndex(clip.get()), raises ? 1 : 0) << row.user;
        EXPECT_EQ(h.player().pointerShown(), !hides) << row.user;
        // The clip must follow moves made with the button up too, so the release comes before the
        // move.
        h.release(300, 200);
        h.move(250, 180);
        EXPECT_EQ(clip->x(), 250) << row.user << ": the registration point stays on the pointer";
        EXPECT_EQ(clip->y(), 180) << row.user;

        cursor.off();
        EXPECT_FALSE(cursor.isOn());
        EXPECT_EQ(clip->x(), row.parkedX) << row.user;
        EXPECT_EQ(clip->y(), row.parkedY) << row.user;
        EXPECT_EQ(clip->visible(), false) << row.user;
        EXPECT_TRUE(h.player().pointerShown()) << row.user;
        // No row parks at x 400, so a clip that still followed the pointer would show here.
        h.move(400, 400);
        EXPECT_EQ(clip->x(), row.parkedX) << row.user << ": it follows no more";
    }
}

// Runs twice because switching off must give back the mouse settings the clip had before, whether
// those were on or off, and not simply turn them on.
TEST(CursorClip, WhileOnNeitherItNorItsChildrenTakePressesWhateverItsArtCovers) {
    for (const bool pageMadeItTakeNone : {false, true}) {
        SCOPED_TRACE(pageMadeItTakeNone ? "the page made it take no presses" : "it took presses");
        testsupport::Harness h;
        auto page = rt::make<rt::Sprite>();
        h.stage().addChild(page);
        auto button = testsupport::box("button", 200, 100, 100, 100);
        page->addChild(button);
        int buttonPresses = 0;
        button->addEventListener(rt::ev::mouseDown, [&](rt::Event&) { ++buttonPresses; });
        // A dot centred on the registration point, as a pen cursor often is.
        auto clip = rt::make<rt::Sprite>();
        clip->addChild(testsupport::box("dot", -6, -6, 12, 12));
        clip->setVisible(false);
        clip->setMouseEnabled(!pageMadeItTakeNone);
        clip->setMouseChildren(!pageMadeItTakeNone);
        page->addChild(clip);
        CursorClip cursor(clip, {});

        // This press lands before the clip is on; the two clicks below arrive with the dot under
        // the pointer. Together they make the three presses expected.
        h.press(250, 150);
        cursor.on({250, 150});
        h.release(250, 150);
        h.click(260, 160);
        h.click(270, 170);
        EXPECT_EQ(buttonPresses, 3) << "every press reaches the button under the dot";
        cursor.off();
        EXPECT_EQ(clip->mouseEnabled(), !pageMadeItTakeNone) << "its own setting again";
        EXPECT_EQ(clip->mouseChildren(), !pageMadeItTakeNone);
    }
}
