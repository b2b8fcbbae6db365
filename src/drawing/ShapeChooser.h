#pragma once
// The shape chooser: the host's shape button `shape_btn` (frame 1 at rest, 2 with the pointer over it, 3
// pressed; its child `shape` shows the chosen figure on every frame) and the chooser `shape_mc` with one
// button per figure (`btn_square`, `btn_polygon`, `btn_triangl`, `btn_circle`, `btn_star`, each with the
// hover frames). The button's release selects the shape tool, and once it is the tool opens and closes the
// chooser in turn; a press on a figure button closes the chooser, selects the shape tool and makes that
// figure the one drawn.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/RequiredChild.h"
#include "rt/EventDispatcher.h"
#include "rt/Geometry.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

class ShapeChooser {
  public:
    struct Hooks {
        // The board's own `listen`, so that the listeners belong to its page.
        ActivityComponent::ListenHook listen;
        // Whether the shape tool is the board's tool.
        std::function<bool()> toolOn;
        // Makes the shape tool the board's tool, its cursor at the press's stage position.
        std::function<void(std::optional<rt::Point> at)> chooseTool;
    };

    ShapeChooser() = default;
    ~ShapeChooser() { exit(); }
    ShapeChooser(const ShapeChooser&) = delete;
    ShapeChooser& operator=(const ShapeChooser&) = delete;

    // Sets the chooser up when the host has `shape_mc`: hidden, its figure buttons taking presses as a
    // whole. The figure buttons and `shape_btn` are children that a page with the chooser must have, looked
    // up through `required`: a missing figure is left out; without the button the chooser cannot be
    // opened, and the board has no shapes. False without `shape_mc`.
    bool init(rt::DisplayObjectContainer& host, RequiredChild& required, Hooks hooks);
    // The buttons no longer act.
    void exit();
    // Hides the chooser (the shape tool has ended).
    void close();

    // The chosen figure's name: "square", "polygon", "triangl", "circle" or "star" (what follows the
    // figure button's "_"; "" for a button without one).
    const std::string& figureName() const { return drawStr_; }
    // The chosen figure's frame of the button's `shape` (1 to 5); a name of no figure keeps the last.
    int figureFrame() const { return _nowShape; }

  private:
    void showButtonFrame(int frame);
    void showFigure();
    void onButtonUp(rt::Event& e);
    void onFigureDown(rt::Event& e);

    Hooks hooks_;
    std::weak_ptr<rt::MovieClip> chooser_, button_;
    std::string drawStr_ = "square";
    int _nowShape = 1;
    rt::Connections conns_;
};

}  // namespace textbook
