#pragma once
// The root of the display list: 800 by 600 stage units unless the player says otherwise.
#include <string>

#include "rt/DisplayObjectContainer.h"

namespace rt {

class Player;

class Stage : public DisplayObjectContainer {
  public:
    Stage(Player& player, double width, double height);

    Player& player() const { return player_; }
    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // The focused object (input text fields take focus); setting it sends focus-out and focus-in.
    DisplayObject* focus() const;
    void setFocus(DisplayObject* obj);

    // Pointer position in stage units.
    double stageMouseX() const;
    double stageMouseY() const;

    // Display settings the desktop host reads: "normal" or "fullScreenInteractive"; "exactFit" or "noScale".
    const std::string& displayState() const { return displayState_; }
    void setDisplayState(std::string s) { displayState_ = std::move(s); }
    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string s) { scaleMode_ = std::move(s); }

  private:
    Player& player_;
    double width_, height_;
    double frameRate_ = 24;
    std::string displayState_ = "normal";
    std::string scaleMode_ = "exactFit";
};

}  // namespace rt
