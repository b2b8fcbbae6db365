#pragma once
// The test harness: a player on the virtual clock with trace capture, driven like a user drives it:
// the pointer at stage positions, frame ticks and the clock.
#include <memory>
#include <string>

#include "rt/AudioEngine.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Image.h"
#include "rt/Player.h"
#include "rt/Shape.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "rt/Trace.h"

namespace testsupport {

class Harness {
  public:
    explicit Harness(rt::PlayerOptions options = {});
    ~Harness();

    rt::Player& player() { return player_; }
    // The player's sound engine, made with it.
    rt::AudioEngine& audio() { return *rt::AudioEngine::forPlayer(player_); }
    rt::Stage& stage() { return player_.stage(); }
    const rt::TraceCapture& traces() const { return trace_; }

    void move(double x, double y) { player_.pointerMove(x, y); }
    void press(double x, double y) {
        player_.pointerMove(x, y);
        player_.pointerDown(x, y);
    }
    void release(double x, double y) {
        player_.pointerMove(x, y);
        player_.pointerUp(x, y);
    }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void ticks(int n = 1) { player_.tickFrames(n); }
    void advance(double ms) { player_.advance(ms); }
    // Runs the queue: what was posted "for a later turn".
    void turn() { player_.drain(); }
    // The stage as it shows, one pixel per stage unit, on a transparent background.
    rt::Image snapshot();

  private:
    rt::TraceCapture trace_;
    rt::Player player_;
};

// A sprite with a filled rectangle, named, at (x, y).
std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h,
                                unsigned color = 0x3366CC);

}  // namespace testsupport
