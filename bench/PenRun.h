#pragma once
// A pen moved to and fro along a line, for the benchmarks of drawing: every 100 moves it is lifted and set
// down a line lower (the lines going round between `top` and `bottom`), so that no stroke grows with the
// length of a run and the strokes do not pile up on one another.
#include "rt/Player.h"

class PenRun {
  public:
    PenRun(rt::Player& player, double x, double top, double bottom)
        : player_(player), x_(x), y_(top), top_(top), bottom_(bottom) {}

    // Sets the pen down where the run starts.
    void begin() {
        player_.pointerMove(x_, y_);
        player_.pointerDown(x_, y_);
    }
    // One move; true when it ended a stroke and began the next.
    bool move() {
        x_ += (i_ / 50) % 2 ? -3 : 3;
        player_.pointerMove(x_, y_ + (i_ % 7));
        if (++i_ % 100 != 0) return false;
        player_.pointerUp(x_, y_);
        y_ = y_ >= bottom_ ? top_ : y_ + 15;
        begin();
        return true;
    }
    void end() { player_.pointerUp(x_, y_); }

  private:
    rt::Player& player_;
    double x_, y_, top_, bottom_;
    int i_ = 0;
};
