// The drawing board's brush-size panel and shape chooser on their own, on the board's page without the
// board: what they report, and that nothing they registered acts once they are gone while the page stays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BoardPage.h"
#include "drawing/BrushSizePanel.h"
#include "drawing/ShapeChooser.h"

using namespace boardtest;

namespace {

// Subscribes straight on the target, so only the helper's own bag ends these registrations.
rt::Listener direct(rt::EventDispatcher& target, const std::string& type, rt::Handler handler,
                    rt::HandlerKey key) {
    return target.addEventListener(type, std::move(handler), key);
}

class BoardHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The board's page as a plain clip: nothing starts the board.
        loader = testsupport::loadOnStage(h.stage(), boardPage().documentClass("").bytes());
        page = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
        ASSERT_TRUE(page);
        required.emplace(*page, "test");
    }
    void click(rt::Point p) { h.click(p.x, p.y); }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    std::shared_ptr<rt::MovieClip> page;
    std::optional<textbook::RequiredChild> required;
};

TEST_F(BoardHelpersTest, TheBrushPanelReportsTheKnobsSizesAndNothingOnceItIsGone) {
    std::vector<int> sizes;
    auto panel = std::make_unique<textbook::BrushSizePanel>();
    ASSERT_TRUE(panel->init(*page, *required,
                            {.listen = direct,
                             .pen = [] { return nullptr; },
                             .sized = [&](int size) { sizes.push_back(size); }}));
    auto clip = page->getChildByName("brush_mc");
    EXPECT_FALSE(clip->visible());
    panel->show();
    EXPECT_TRUE(clip->visible());

    h.move(knobAt(1.5).x, knobAt(1.5).y);
    h.press(knobAt(1.5).x, knobAt(1.5).y);
    h.move(knobAt(45.5).x, knobAt(45.5).y);
    h.release(knobAt(45.5).x, knobAt(45.5).y);
    click(trackAt(60));
    EXPECT_EQ(sizes, (std::vector<int>{15, 19}));

    // Gone in the middle of a knob drag: neither its release nor a press on the track reaches it.
    h.press(knobAt(60).x, knobAt(60).y);
    h.move(knobAt(80).x, knobAt(80).y);
    panel.reset();
    h.release(knobAt(80).x, knobAt(80).y);
    click(trackAt(30));
    EXPECT_EQ(sizes.size(), 2u);
    EXPECT_EQ(h.player().dragTarget(), nullptr) << "the release ended the drag";
}

TEST_F(BoardHelpersTest, TheShapeChooserSelectsTheToolChoosesFiguresAndNothingOnceItIsGone) {
    bool toolOn = false;
    std::vector<std::optional<rt::Point>> chosen;
    auto shapes = std::make_unique<textbook::ShapeChooser>();
    ASSERT_TRUE(shapes->init(*page, *required,
                             {.listen = direct,
                              .toolOn = [&] { return toolOn; },
                              .chooseTool =
                                  [&](std::optional<rt::Point> at) {
                                      chosen.push_back(at);
                                      toolOn = true;
                                  }}));
    auto chooser = page->getChildByName("shape_mc");
    auto button = page->childAs<rt::MovieClip>("shape_btn");
    EXPECT_FALSE(chooser->visible());

    click(kShapeBtn);
    ASSERT_EQ(chosen.size(), 1u);
    ASSERT_TRUE(chosen[0]);
    EXPECT_EQ(chosen[0]->x, kShapeBtn.x) << "at the release's stage position";
    EXPECT_EQ(chosen[0]->y, kShapeBtn.y);
    EXPECT_FALSE(chooser->visible()) << "the first release only selects the tool";
    click(kShapeBtn);
    EXPECT_TRUE(chooser->visible());
    EXPECT_EQ(chosen.size(), 1u);

    click(figureBtn(2));
    EXPECT_EQ(shapes->figureName(), "triangl");
    EXPECT_EQ(shapes->figureFrame(), 3);
    EXPECT_FALSE(chooser->visible());
    EXPECT_EQ(chosen.size(), 2u) << "a figure selects the shape tool again";
    EXPECT_EQ(button->childAs<rt::MovieClip>("shape")->currentFrame(), 3);

    shapes.reset();
    chooser->setVisible(true);
    click(figureBtn(4));
    click(kShapeBtn);
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(chooser->visible()) << "neither the figure nor the button acts";
    EXPECT_EQ(button->childAs<rt::MovieClip>("shape")->currentFrame(), 3);
}

}  // namespace
