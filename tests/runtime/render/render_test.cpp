// Rendering of the display list: fills, strokes, transforms, alpha, masks, colour transforms, filters and the
// cached-bitmap cache, checked pixel by pixel.
#include <gtest/gtest.h>

#include <functional>

#include "rt/Bitmap.h"
#include "rt/Renderer.h"
#include "runtime/render/PixelCheck.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {
// Builds a shape with one straight stroke in its own coordinates; the shape's position stays
// untouched. A thickness of 0 asks for a hairline, which the stroke test relies on, and the colour
// is black when none is given.
std::shared_ptr<Shape> line(double x0, double y0, double x1, double y1, double thickness,
                            unsigned color = 0) {
    auto s = make<Shape>();
    s->graphics().lineStyle(thickness, color);
    s->graphics().moveTo(x0, y0);
    s->graphics().lineTo(x1, y1);
    return s;
}
// A leaf that draws itself, showing another display object the way a button shows its current state.
class Badge : public DisplayObject {
  public:
    // The state is held by pointer and is not made a child of the badge here, so walking the
    // badge's children would not find it. It shows up only because drawContent draws it.
    Badge() : state_(box("state", 5, 5, 20, 20, 0x0000FF)) {}
    // The bounds are fixed and wider than the state, which fills 5 to 25 of the 0 to 30 reported.
    // That leaves an empty margin in which the test can check that nothing is painted.
    bool contentBounds(Rect& out) const override {
        out = {0, 0, 30, 30};
        return true;
    }
    // Hands the state to the renderer on the same cairo context. The state's own offset of 5,5 has
    // to be applied on the way: pixel 15,15 is expected blue and pixel 2,2 empty.
    void drawContent(_cairo* cr) const override { drawObject(cr, *state_); }

  private:
    std::shared_ptr<Sprite> state_;
};
}  // namespace

// The badge applies neither alpha nor a colour transform in its drawing code, so both must be
// applied around drawContent by the renderer. Three badges 100 units apart are drawn in one pass,
// which also shows that the effect on one does not leak into the next.
TEST(Render, LeavesThatDrawThemselvesTakeAlphaAndTints) {
    Harness h;
    auto plain = make<Badge>();
    auto faded = make<Badge>();
    faded->setX(100);
    faded->setAlpha(0.5);
    auto tinted = make<Badge>();
    tinted->setX(200);
    tinted->setColorTransform(ColorTransform::tint(0xFF0000));
    for (auto& b : {plain, faded, tinted}) h.stage().addChild(b);
    Image img = h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(15, 15), 0xFF0000FF)) << "the state with its own position";
    EXPECT_EQ(img.getPixel(2, 2), 0u);
    // Pixels read as alpha, red, green, blue with the colour not darkened by the alpha: half of
    // 255 rounds to 0x80, while blue stays at FF.
    EXPECT_TRUE(pixelNear(img.getPixel(115, 15), 0x800000FF));
    EXPECT_TRUE(pixelNear(img.getPixel(215, 15), 0xFFFF0000));
}

TEST(Render, FlatTintColoursTheTintedObjectOnly) {
    // A vector sprite takes the tint through its colours, a bitmap through its pixels.
    auto picture = make<Bitmap>(BitmapData::create(20, 20, false, 0xFF808080));
    picture->setX(100);
    auto withChild = make<Sprite>();
    withChild->addChild(box("inner", 0, 0, 20, 20, 0x123456));
    // The two children overlap from 10 to 20. The probe at x + 5 therefore hits the first child
    // alone and the probe at x + 15 hits the second one lying over it, so both must have taken the
    // tint.
    withChild->addChild(box("inner2", 10, 0, 20, 20, 0xABCDEF));
    withChild->setX(200);
    for (auto target : std::vector<std::shared_ptr<DisplayObject>>{box("fill", 0, 0, 20, 20, 0xFF0000),
                                                                   picture, withChild}) {
        // A new stage for each target, so a pixel can't be coloured by the target of an earlier
        // round.
        Harness h;
        h.stage().addChild(target);
        // Spans x 50 to 70, clear of the targets at 0, 100 and 200, so the probe at 60 sees
        // nothing but this box.
        auto other = box("other", 50, 0, 20, 20, 0x0000FF);
        h.stage().addChild(other);
        ColorTransform t = ColorTransform::tint(0x00FF00);
        target->setColorTransform(t);
        t.setColor(0xFF00FF);  // the object keeps the value it was given
        Image img = h.snapshot();
        int x = static_cast<int>(target->x());
        EXPECT_TRUE(pixelNear(img.getPixel(x + 5, 10), 0xFF00FF00)) << target->name();
        EXPECT_TRUE(pixelNear(img.getPixel(x + 15, 10), 0xFF00FF00)) << target->name();
        EXPECT_TRUE(pixelNear(img.getPixel(60, 10), 0xFF0000FF)) << "an untinted neighbour keeps its colour";
    }
}

TEST(Render, ColourTransformsConcatenateDownTheTree) {
    // The child's transform applies first: (100 + 100) * 0.5 = 100, not 100 * 0.5 + 100 = 150. A child
    // with one primitive takes it through its colour, a child with two through a layer.
    for (int primitives : {1, 2}) {
        Harness h;
        auto parent = make<Sprite>();
        auto child = box("child", 0, 0, 20, 20, 0x640000);
        // The second rectangle has the same colour and lies inside the first, at 5 to 10. The
        // expected pixels are thus the same for both rounds, and only the way the transform is
        // carried out differs.
        if (primitives == 2) {
            child->graphics().beginFill(0x640000);
            child->graphics().drawRect(5, 5, 5, 5);
            child->graphics().endFill();
        }
        parent->addChild(child);
        h.stage().addChild(parent);
        ColorTransform outer;
        outer.redMultiplier = 0.5;
        ColorTransform inner;
        inner.redOffset = 100;
        parent->setColorTransform(outer);
        child->setColorTransform(inner);
        Image img = h.snapshot();
        EXPECT_TRUE(pixelNear(img.getPixel(2, 2), 0xFF640000)) << primitives;
        EXPECT_TRUE(pixelNear(img.getPixel(7, 7), 0xFF640000)) << primitives;

        // This replaces the halving transform on the parent, so red is no longer multiplied: 100 +
        // 100 = 200, or C8. Green becomes 0 + 255 = FF and alpha 255 * 0.5 = 80, which gives
        // 80C8FF00.
        ColorTransform fade;
        fade.alphaMultiplier = 0.5;
        fade.greenOffset = 255;
        parent->setColorTransform(fade);
        img = h.snapshot();
        EXPECT_TRUE(pixelNear(img.getPixel(2, 2), 0x80C8FF00)) << primitives;
        // The pixel lies outside the 20 by 20 child. An offset added to it as well would turn it
        // green, since 255 is added whatever was there before.
        EXPECT_EQ(img.getPixel(30, 30), 0u) << "uncovered pixels stay transparent under offsets";
    }
}

// With the page at x 10, the content covers x 10 to 210 of the stage and the mask x 60 to 110, y
// 20 to 70. The probe at 75,45 must be red: green would mean the mask itself was drawn, and empty
// would mean it hid too much. The probes at 30 and 150 lie on the content but outside the mask.
TEST(Render, MaskClipsTheMaskedObjectAndIsNotDrawn) {
    struct Case {
        const char* name;
        bool maskShown;
        bool maskOnList;
    };
    for (Case c :
         {Case{"shown", true, true}, Case{"hidden", false, true}, Case{"off the list", true, false}}) {
        Harness h;
        auto page = make<Sprite>();
        page->setX(10);
        h.stage().addChild(page);
        auto content = box("content", 0, 0, 200, 100, 0xFF0000);
        page->addChild(content);
        auto zone = box("zone", 50, 20, 50, 50, 0x00FF00);
        // Visibility must not matter to a mask: a hidden one clips just as a shown one does.
        zone->setVisible(c.maskShown);
        if (c.maskOnList) page->addChild(zone);
        // The page's offset of 10 no longer reaches the mask, so 50 + 10 is set by hand. All three
        // cases then mask the same stage area and can share their probes.
        if (!c.maskOnList) zone->setX(60);  // a mask off the list counts from its own root: here, the stage
        content->setMask(zone);
        Image img = h.snapshot();
        EXPECT_TRUE(pixelNear(img.getPixel(75, 45), 0xFFFF0000)) << c.name << ": inside the mask";
        EXPECT_EQ(img.getPixel(30, 45), 0u) << c.name << ": outside the mask";
        EXPECT_EQ(img.getPixel(150, 45), 0u) << c.name;
    }
}

// The 10-unit stroke at y 100 covers 95 to 105, so row 104 is inked and row 107 is clear. Its
// round cap reaches 5 units before x 10, which puts pixel 7 inside it and pixel 3 outside.
TEST(Render, HairlinesAndStrokesCoverWhatTheyShould) {
    Harness h;
    h.stage().addChild(line(10, 50, 190, 50, 0));
    h.stage().addChild(line(10, 100, 190, 100, 10));
    auto zoomed = make<Sprite>();
    zoomed->setScaleX(4);
    zoomed->setScaleY(4);
    zoomed->addChild(line(5, 50, 45, 50, 0));  // y = 200 on the stage
    h.stage().addChild(zoomed);
    Image img = h.snapshot();
    struct Probe {
        int x, y;
        bool on;
        const char* what;
    };
    for (Probe p :
         {Probe{100, 50, true, "hairline"}, Probe{100, 52, false, "beside the hairline"},
          Probe{100, 104, true, "inside a 10-unit stroke"}, Probe{100, 107, false, "past its half width"},
          Probe{7, 100, true, "round cap"}, Probe{3, 100, false, "past the cap"},
          Probe{100, 200, true, "scaled hairline"}, Probe{100, 202, false, "still one pixel wide"}}) {
        // The limit is 100 and not full opacity because a one-pixel line centred on a pixel
        // boundary can share its ink between two rows, about 127 of 255 in each.
        std::uint32_t a = alphaOf(img.getPixel(p.x, p.y));
        if (p.on)
            EXPECT_GT(a, 100u) << p.what;
        else
            EXPECT_EQ(a, 0u) << p.what;
    }
}

TEST(Render, NestedTransformsVisibilityAndAlpha) {
    Harness h;
    auto turned = make<Sprite>();
    turned->setX(100);
    turned->setY(100);
    turned->setScaleX(2);
    turned->setScaleY(2);
    // The order is scale, then rotation, then position. The box at x 10 to 20, y 0 to 10 doubles
    // to 20 to 40 by 0 to 20; the quarter turn takes x,y to -y,x, giving -20 to 0 by 20 to 40;
    // adding 100 gives where it lands.
    turned->setRotation(90);
    turned->addChild(box("b", 10, 0, 10, 10, 0x0000FF));  // lands on x 80..100, y 120..140
    h.stage().addChild(turned);
    auto hidden = box("hidden", 300, 0, 10, 10);
    hidden->setVisible(false);
    h.stage().addChild(hidden);

    // Two overlapping children faded as a group: the overlap is no darker than the rest.
    auto group = make<Sprite>();
    group->addChild(box("a", 400, 0, 40, 40, 0xFF0000));
    group->addChild(box("b", 420, 0, 40, 40, 0xFF0000));
    group->setAlpha(0.5);
    h.stage().addChild(group);
    auto single = make<Sprite>();
    single->addChild(box("s", 500, 0, 40, 40, 0x00FF00));
    single->setAlpha(0.25);
    h.stage().addChild(single);

    Image img = h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(90, 130), 0xFF0000FF));
    EXPECT_EQ(img.getPixel(110, 130), 0u);
    EXPECT_EQ(img.getPixel(115, 105), 0u) << "not where the untransformed box would be";
    EXPECT_EQ(img.getPixel(305, 5), 0u) << "hidden";
    EXPECT_TRUE(pixelNear(img.getPixel(410, 20), 0x80FF0000));
    // Fading each child by itself would leave 1 - 0.5 * 0.5 = 0.75 here, about BF. Getting 80
    // requires the children to be joined at full strength first and faded once as a whole.
    EXPECT_TRUE(pixelNear(img.getPixel(430, 20), 0x80FF0000)) << "overlap";
    EXPECT_TRUE(pixelNear(img.getPixel(520, 20), 0x4000FF00));
}

TEST(Render, DropShadowDarkensPixelsBesideTheObject) {
    Harness h;
    auto card = box("card", 100, 100, 100, 50, 0xFFFFFF);
    DropShadowFilter f;
    f.distance = 6;
    // At 45 degrees a distance of 6 moves the shadow about 4.2 units right and down, so it shows
    // in a strip from 200 to 204 beside the card and from 150 to 154 below it. The probes at x 203
    // and y 153 lie in those strips.
    f.angle = 45;
    f.blurX = f.blurY = 4;
    card->setFilters({f});
    h.stage().addChild(card);
    Image img = h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(150, 125), 0xFFFFFFFF)) << "the object over its shadow";
    EXPECT_GT(alphaOf(img.getPixel(203, 130)), 100u) << "right of the object";
    EXPECT_GT(alphaOf(img.getPixel(150, 153)), 100u) << "below it";
    // Masking off the alpha lets a faint trace of blurred shadow pass as well as an empty pixel;
    // the next check limits how strong that trace may be.
    EXPECT_EQ(img.getPixel(150, 96) & 0xFFFFFF, 0u) << "the shadow is black";
    EXPECT_LT(alphaOf(img.getPixel(150, 96)), 10u) << "nothing above: the light comes from the top left";
    EXPECT_EQ(img.getPixel(90, 125), 0u);

    f.hideObject = true;
    // The braces copied the filter into the list handed over earlier, so changing the local one
    // has no effect on the card until it is set again.
    card->setFilters({f});
    img = h.snapshot();
    EXPECT_EQ(img.getPixel(150, 125) & 0xFFFFFF, 0u) << "hideObject shows only the shadow";
}

TEST(Render, CachedBitmapIsReusedUntilSomethingInsideChanges) {
    Harness h;
    auto cached = make<Sprite>();
    auto child = box("child", 0, 0, 50, 50, 0xFF0000);
    cached->addChild(child);
    cached->setCacheAsBitmap(true);
    h.stage().addChild(cached);
    // One renderer serves all the passes because the cached picture lives in it. Its counters
    // cover the latest pass alone: a miss is expected to read 1 again later, not 2.
    Renderer r;
    Image img = r.renderToImage(h.stage(), 200, 200);
    EXPECT_EQ(r.stats().cacheMisses, 1);
    EXPECT_TRUE(pixelNear(img.getPixel(25, 25), 0xFFFF0000));

    cached->setX(100);  // moving the cached object only moves its picture
    img = r.renderToImage(h.stage(), 200, 200);
    EXPECT_EQ(r.stats().cacheHits, 1);
    EXPECT_TRUE(pixelNear(img.getPixel(125, 25), 0xFFFF0000));
    EXPECT_EQ(img.getPixel(25, 25), 0u);

    child->graphics().clear();
    child->graphics().beginFill(0x0000FF);
    child->graphics().drawRect(0, 0, 50, 50);
    img = r.renderToImage(h.stage(), 200, 200);
    EXPECT_EQ(r.stats().cacheMisses, 1) << "a changed child invalidates the cache";
    EXPECT_TRUE(pixelNear(img.getPixel(125, 25), 0xFF0000FF));

    // The new child lies at 60 to 70, past the 50 units the old picture covered, so the picture
    // has to grow as well as be redrawn. With the container at 100, the probe falls at 165.
    auto added = box("added", 60, 0, 10, 10, 0x00FF00);
    cached->addChild(added);
    img = r.renderToImage(h.stage(), 200, 200);
    EXPECT_EQ(r.stats().cacheMisses, 1) << "so does a new child";
    EXPECT_TRUE(pixelNear(img.getPixel(165, 5), 0xFF00FF00));
}

// The changes are applied one after another to the same tree, and their order matters: the
// bitmap's pixels must change while it is still on the list, before the step that removes it.
TEST(Render, RenderVersionAndStampsFollowEveryVisibleChange) {
    Harness h;
    auto s = box("s", 0, 0, 10, 10);
    auto data = BitmapData::create(4, 4);
    auto pic = make<Bitmap>(data);
    auto maskee = box("maskee", 20, 0, 10, 10);
    auto mask = box("mask", 0, 0, 5, 5);
    auto holder = make<Sprite>();
    holder->addChild(mask);
    s->addChild(pic);
    h.stage().addChild(s);
    h.stage().addChild(maskee);
    h.stage().addChild(holder);
    maskee->setMask(mask);
    Graphics& g = s->graphics();  // kept, and drawn through later
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a bitmap's pixels",
         [&] {
             // Goes through the data and not through the bitmap that shows it, so no display
             // object is told of the change by this call.
             data->fillRect({0, 0, 1, 1}, 0xFF000000);
         }},
        {"drawing through a kept reference", [&] { g.lineTo(5, 5); }},
        {"a child removed", [&] { s->removeChild(pic.get()); }},
        {"a child moved", [&] { s->setX(3); }},
        {"the container of a mask moved", [&] { holder->setY(4); }},
    };
    for (const auto& [what, change] : changes) {
        // Run before each reading, so that changes made behind the display list's back are counted
        // before the stamp is taken. Without it, one left over from an earlier step could be
        // mistaken for the effect of the next.
        DisplayObject::noteUnannouncedChanges();
        const auto version = subtreeRenderVersion(h.stage());
        const auto stamp = h.stage().subtreeStamp();
        // Reading the version, or noting changes when there are none, must not move the numbers;
        // otherwise a renderer that compares them would redraw an idle stage.
        EXPECT_EQ(subtreeRenderVersion(h.stage()), version);
        DisplayObject::noteUnannouncedChanges();
        EXPECT_EQ(h.stage().subtreeStamp(), stamp) << "nothing changed yet";
        change();
        DisplayObject::noteUnannouncedChanges();
        // For this step the version is left unchecked and the stamp alone is required to change.
        if (std::string(what) != "the container of a mask moved") {
            EXPECT_NE(subtreeRenderVersion(h.stage()), version) << what;
        }
        EXPECT_NE(h.stage().subtreeStamp(), stamp) << what;
    }
    DisplayObject::noteUnannouncedChanges();
    const auto maskeeStamp = maskee->subtreeStamp();
    // The holder is neither above nor below the masked box in the tree, so the box's stamp can
    // follow this move only by way of its mask.
    holder->setX(2);
    DisplayObject::noteUnannouncedChanges();
    EXPECT_NE(maskee->subtreeStamp(), maskeeStamp) << "what a mask shows through moved with it";
}

TEST(Render, LongChildListDrawsItsSettledPartFromOneKeptPicture) {
    // A page of overlapping translucent strokes under one that keeps growing: the picture drawn pass after
    // pass by one renderer stays the picture drawn afresh, whatever changes where in the list.
    Harness h;
    auto page = make<Sprite>();
    page->graphics().beginFill(0xFFFFEE);
    page->graphics().drawRect(0, 0, 200, 150);
    h.stage().addChild(page);
    // Position, width and colour follow from the number alone, so runs are repeatable. Widths go
    // from 3 to 6, and at 0.6 opacity a stroke left out, drawn twice or put in the wrong order
    // shows where strokes overlap.
    auto stroke = [](int i) {
        auto s = make<Sprite>();
        s->graphics().lineStyle(3 + i % 4, 0x102030u * (i % 7 + 1), 0.6);
        s->graphics().moveTo(5 + i * 1.7, 10 + i % 13 * 9);
        s->graphics().lineTo(150 - i, 140 - i % 11 * 7);
        return s;
    };
    for (int i = 0; i < 90; ++i) page->addChild(stroke(i));
    auto open = stroke(99);
    auto cursor = box("cursor", 0, 0, 8, 8, 0x0000FF);
    page->addChild(open);
    page->addChild(cursor);

    Renderer r;
    int step = 0;
    // The kept picture composites its strokes as one layer: where many translucent strokes overlap, its
    // colours round a few levels away from strokes drawn one by one onto the page.
    auto samePicture = [&](const char* what) {
        // The first image comes from the renderer under test, which carries its kept picture from
        // call to call; the second comes from the free function, as the reference to compare with.
        Image kept = r.renderToImage(h.stage(), 200, 150);
        Image fresh = renderToImage(h.stage(), 200, 150);
        int worst = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                if (!pixelNear(kept.getPixel(x, y), fresh.getPixel(x, y), 8)) ++worst;
        EXPECT_EQ(worst, 0) << what << " (step " << step++ << ")";
    };
    samePicture("first pass: the list is drawn into its picture");
    // 90 strokes, the open one and the cursor: on the first pass all 92 children go into the
    // picture.
    EXPECT_EQ(r.stats().keptChildren, 92);
    // Changes two children in one go, the open stroke and the cursor at its tip. The stroke is
    // captured by reference, so pointing the variable at another one makes later calls extend that
    // one.
    auto grow = [&](double x, double y) {
        open->graphics().lineTo(x, y);
        cursor->setX(x);
        cursor->setY(y);
    };
    grow(60, 70);
    samePicture("the settled strokes go into the kept picture");
    EXPECT_EQ(r.stats().keptChildren, 90) << "everything below the growing stroke";
    grow(80, 20);
    samePicture("the growing stroke and the cursor are drawn on top");
    EXPECT_EQ(r.stats().keptChildren, 90);

    // The pen closes its stroke and opens the next one just below the cursor.
    auto next = stroke(98);
    // Inserting at the cursor's index pushes the cursor up by one and keeps it on top. The list
    // now has 93 children: the closed stroke is at 90, the new one at 91 and the cursor at 92, so
    // 91 lie below the new stroke.
    page->addChildAt(next, page->getChildIndex(cursor.get()));
    samePicture("the closed stroke joins the picture once it has settled");
    EXPECT_EQ(r.stats().keptChildren, 91);
    open = next;
    grow(90, 90);
    samePicture("a new stroke above the kept ones");
    EXPECT_EQ(r.stats().keptChildren, 91);

    // The new stroke and the cursor have not changed since the last pass, so they count as settled
    // too and all 93 children are kept, the faded one included.
    page->getChildAt(40)->setAlpha(0.2);
    samePicture("a faded stroke in the middle");
    EXPECT_EQ(r.stats().keptChildren, 93) << "the kept picture drawn again only where the stroke lies";
    // Every child above index 3 moves down one place without changing itself. The picture must
    // follow the children and not their indices, and 92 remain kept.
    page->removeChildAt(3);
    samePicture("a stroke removed from the kept part");
    EXPECT_EQ(r.stats().keptChildren, 92);
    samePicture("and the part below it kept again");
    EXPECT_GT(r.stats().keptChildren, 64);
    page->setX(7);
    samePicture("the list moved");
    // Moving back and hiding the bottom stroke fall into a single pass, so a move of the whole
    // list and a change inside it have to be handled together.
    page->setX(0);
    page->getChildAt(0)->setVisible(false);
    samePicture("the lowest stroke hidden");
}
