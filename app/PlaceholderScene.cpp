/*
 * Draws an 800 by 600 page and puts three buttons and a quit disc on the player's stage. The page
 * is added first, so the rest lies over it. The buttons repaint themselves from their own mouse
 * listeners, while the disc and the stage's key listener call the player by reference, so it must
 * outlive them.
 */
#include "PlaceholderScene.h"

#include "rt/Event.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"

namespace {
void roundBox(rt::Graphics& g, double w, double h, unsigned color) {
    // Drops the previous shade, so that repeated presses do not pile up boxes.
    g.clear();
    g.lineStyle(2, 0xFFFFFF, 0.6);
    g.beginFill(color);
    g.drawRoundRect(0, 0, w, h, 24, 24);
    g.endFill();
}

// A button that shows a darker shade while it is held down.
void addButton(rt::Stage& stage, double x, double y, unsigned color, unsigned pressed) {
    constexpr double w = 180, h = 72;
    auto b = rt::make<rt::Sprite>();
    b->setX(x);
    b->setY(y);
    b->setButtonMode(true);
    roundBox(b->graphics(), w, h, color);
    rt::DropShadowFilter shadow;
    shadow.distance = 3;
    shadow.alpha = 0.4;
    shadow.blurX = shadow.blurY = 6;
    b->setFilters({shadow});
    // A plain pointer, because the sprite holds these listeners: a shared one inside them would
    // keep the sprite alive for ever.
    rt::Sprite* self = b.get();
    b->addEventListener(rt::ev::mouseDown,
                        [self, pressed](rt::Event&) { roundBox(self->graphics(), w, h, pressed); });
    // Leaving counts as well as releasing, or a button dragged off while held would stay dark.
    for (const char* type : {rt::ev::mouseUp, rt::ev::mouseOut})
        b->addEventListener(type, [self, color](rt::Event&) { roundBox(self->graphics(), w, h, color); });
    stage.addChild(b);
}
}  // namespace

void buildPlaceholderScene(rt::Player& player) {
    rt::Stage& stage = player.stage();
    auto page = rt::make<rt::Sprite>();
    auto& g = page->graphics();
    g.beginFill(0xF5EEDC);
    g.drawRect(0, 0, 800, 600);
    g.beginFill(0x2E5E8C);
    g.drawRect(0, 0, 800, 84);
    // An open book in the header band.
    g.lineStyle(3, 0xFFFFFF);
    g.beginFill(0xFDFBF5);
    g.moveTo(40, 22);
    g.curveTo(62, 14, 84, 24);
    g.lineTo(84, 66);
    g.curveTo(62, 56, 40, 64);
    g.lineTo(40, 22);
    g.moveTo(84, 24);
    g.curveTo(106, 14, 128, 22);
    g.lineTo(128, 64);
    g.curveTo(106, 56, 84, 66);
    g.endFill();
    // Otherwise the rule below would get the book's white outline.
    g.lineStyleNone();
    g.beginFill(0xE0D5B8);
    g.drawRect(60, 520, 680, 4);
    g.endFill();
    stage.addChild(page);

    // 180 wide and 220 apart: gaps of 40, and 90 left at either side of the page.
    addButton(stage, 90, 260, 0xE8892B, 0xA85A10);
    addButton(stage, 310, 260, 0x3E9E5A, 0x22663A);
    addButton(stage, 530, 260, 0x7D5BA6, 0x4E3570);

    auto quit = rt::make<rt::Sprite>();
    quit->setX(752);
    quit->setY(42);
    quit->setButtonMode(true);
    auto& q = quit->graphics();
    q.beginFill(0xC8402E);
    q.drawCircle(0, 0, 22);
    q.endFill();
    q.lineStyle(4, 0xFFFFFF);
    q.moveTo(-8, -8);
    q.lineTo(8, 8);
    q.moveTo(8, -8);
    q.lineTo(-8, 8);
    quit->addEventListener(rt::ev::click, [&player](rt::Event&) { player.exit(); });
    stage.addChild(quit);
    stage.addEventListener(rt::ev::keyDown, [&player](rt::Event& e) {
        if (static_cast<rt::KeyboardEvent&>(e).keyCode == 27) player.exit();
    });
}
