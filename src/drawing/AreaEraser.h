#pragma once
// The drawing boards' area eraser: while the eraser tool is on, a press on the host page opens a
// translucent grey rectangle, each move stretches it and fades every placed object it touches with at
// least one pixel, and the release deletes those objects whole and takes the rectangle away.
#include <functional>
#include <memory>
#include <string>

#include "drawing/HitTest2.h"
#include "rt/EventDispatcher.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObjectContainer;
}

namespace textbook {

class GraphObject;

class AreaEraser {
  public:
    // What the gesture needs of its board.
    struct Board {
        // The host page: the rectangle lies on it, and its stage carries the gesture's moves and release.
        rt::DisplayObjectContainer* host = nullptr;
        // The board's drawing surface, where placed objects are found (looked up at each use).
        std::function<rt::DisplayObjectContainer*()> surface;
        // The rectangle's name: this and the time in milliseconds.
        std::string prefix;
        // Whether the page shows the frame that the board erases on.
        std::function<bool()> frameTest;
        // The board's own `listen`, so that the gesture's stage listeners end with the board.
        ActivityComponent::ListenHook listen;
    };

    explicit AreaEraser(Board board);
    ~AreaEraser();
    AreaEraser(const AreaEraser&) = delete;
    AreaEraser& operator=(const AreaEraser&) = delete;

    // The gesture: the press on the host page, then the moves and the release on its stage.
    void drawEraser(rt::Event& e);
    // Fades the placed objects that the rectangle touches and restores the others.
    void detectGraph();
    // Deletes the placed objects that the rectangle touches.
    void removeGraph();

    // The eraser rectangle (made by createEraserMc) while a gesture is under way.
    std::shared_ptr<GraphObject> targetMc() const { return targetMc_; }

  private:
    void createEraserMc();
    void press(const rt::Event& e);
    void move(const rt::Event& e);
    void release();
    // Takes the rectangle off the page and stops listening on the stage.
    void endGesture();

    Board board_;
    std::shared_ptr<GraphObject> targetMc_;
    rt::Listener moves_, release_;
    // What the placed objects cover, drawn once in a gesture: nothing of them changes while it lasts.
    KeptCoverage coverage_;
};

}  // namespace textbook
