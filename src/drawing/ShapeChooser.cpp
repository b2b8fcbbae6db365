/*
 * Lets the user pick which figure the shape tool draws. Presses on the figure buttons set the
 * chosen name and frame, which the board reads back through figureName and figureFrame, while the
 * shape button either selects the tool or toggles the chooser. The board is reached only through
 * the hooks, and the clips are held weakly, so each handler locks them before use.
 */
#include "drawing/ShapeChooser.h"

#include "common/HoverFrames.h"
#include "drawing/Figures.h"
#include "rt/MovieClip.h"

namespace textbook {

namespace {
const char* const kFigureButtons[] = {"btn_square", "btn_polygon", "btn_triangl", "btn_circle", "btn_star"};
}  // namespace

bool ShapeChooser::init(rt::DisplayObjectContainer& host, RequiredChild& required, Hooks hooks) {
    // Drops the listeners of an earlier init, so that a second call does not make each press act
    // twice.
    exit();
    hooks_ = std::move(hooks);
    auto found = host.getChildByName("shape_mc");
    if (!found) return false;
    // If `shape_mc` is not a movie clip this is null: the figure buttons are skipped, but the
    // shape button is still set up.
    auto chooser = std::dynamic_pointer_cast<rt::MovieClip>(found);
    auto button = required.clip(host, "shape_btn");
    chooser_ = chooser;
    button_ = button;
    if (chooser) {
        chooser->setVisible(false);
        for (const char* name : kFigureButtons) {
            auto figure = required.child(*chooser, name);
            if (!figure) continue;
            const HoverFrames hover = hoverFrames();
            conns_ +=
                hooks_.listen(*figure, rt::ev::mouseDown, [this](rt::Event& e) { onFigureDown(e); }, {});
            conns_ += hooks_.listen(*figure, rt::ev::mouseOver, hover.enter, {});
            conns_ += hooks_.listen(*figure, rt::ev::mouseOut, hover.leave, {});
            figure->takePressesAsWhole();
        }
    }
    if (!button) return true;
    button->takePressesAsWhole();
    conns_ += hooks_.listen(*button, rt::ev::mouseUp, [this](rt::Event& e) { onButtonUp(e); }, {});
    conns_ += hooks_.listen(*button, rt::ev::mouseOver, [this](rt::Event&) { showButtonFrame(2); }, {});
    conns_ += hooks_.listen(*button, rt::ev::mouseOut, [this](rt::Event&) { showButtonFrame(1); }, {});
    conns_ += hooks_.listen(*button, rt::ev::mouseDown, [this](rt::Event&) { showButtonFrame(3); }, {});
    button->setButtonMode(true);
    return true;
}

void ShapeChooser::exit() {
    // Only the listeners go; the chosen figure stays and is still there after another init.
    conns_.clear();
}

void ShapeChooser::close() {
    if (auto chooser = chooser_.lock()) chooser->setVisible(false);
}

void ShapeChooser::showButtonFrame(int frame) {
    auto button = button_.lock();
    if (!button) return;
    button->gotoAndStop(frame);
    // The button's frames may carry their own instance of the figure picture.
    showFigure();
}

void ShapeChooser::showFigure() {
    if (auto button = button_.lock())
        if (auto picture = button->childAs<rt::MovieClip>("shape")) picture->gotoAndStop(_nowShape);
}

void ShapeChooser::onButtonUp(rt::Event& e) {
    showButtonFrame(1);
    // The first release only selects the tool and leaves the chooser as it was; a further release,
    // with the tool on, toggles it.
    if (!hooks_.toolOn()) {
        hooks_.chooseTool(rt::stagePosition(e));
        return;
    }
    if (auto chooser = chooser_.lock()) chooser->setVisible(!chooser->visible());
}

void ShapeChooser::onFigureDown(rt::Event& e) {
    const rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    const auto cut = button->name().find('_');
    // "btn_star" gives "star"; the cut is at the first underscore, so any later ones stay in the
    // name.
    drawStr_ = cut == std::string::npos ? std::string() : button->name().substr(cut + 1);
    close();
    hooks_.chooseTool(rt::stagePosition(e));
    // Left unset on purpose of the check below: it is read only when figureOf has filled it.
    Figure f;
    if (figureOf(drawStr_, f)) _nowShape = static_cast<int>(f);
    showFigure();
}

}  // namespace textbook
