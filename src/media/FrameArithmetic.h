#pragma once
// The frame arithmetic of the media bars, defined for any input: a fraction that is not a number, or is
// infinite, counts as the start of the bar.

namespace textbook {

double safeFraction(double f);
// The whole part of v toward zero, limited to the int range (0 for NaN).
int wholePart(double v);

// What a progress bar's frame for a fraction counts.
enum class BarFrame {
    AfterSteps,  // int(f * steps) + 1: the frame after the whole steps played, so frame 1 shows none played
    Steps,       // int(f * steps): the whole steps themselves (the video player's seek shows its bar so)
};
// The frame that a progress bar of `steps` steps shows for a fraction (before clamping to the clip).
int barFrameFor(double f, int steps, BarFrame frame = BarFrame::AfterSteps);

}  // namespace textbook
