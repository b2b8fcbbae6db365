#pragma once
// The eraser cursor mode of the drag-to-target exercises and the arrangement boards: the page's cursor clip
// (`eraserCursor`) stands in for the pointer while the mode is on, following it with its registration point
// locked on it, and is parked when the mode ends. What a press does while the mode is on (the undo gesture),
// the cursor's state at start and what else ends the mode are each exercise's own.
//
// |                 | Custom6                  | Custom14          | Custom7                | Custom13,
// Custom19 |
// |-----------------|--------------------------|-------------------|------------------------|--------------------|
// | turning on      | shown at the press,      | shown, pointer    | raised, pointer stays, | as Custom6 | |
// | pointer hidden           | stays             | visibility untouched   |                    | | at the end
// | hidden at x 0, y 0,      | hidden at x 0     | moved to x -1000       | hidden at x 0, y 0 | | | pointer
// shown            |                   |                        |                    | | raised          |
// once at start, with      | never             | at every turning on    | once at start      | | |
// `eraserBtn`              |                   |                        |                    |
#include "common/CursorClip.h"

namespace textbook::eraser_cursor {

inline CursorClip::Settings custom6() {
    return {.park = {0.0, 0.0},
            .raise = CursorClip::Raise::Never,
            .pointer = CursorClip::SystemPointer::Hide,
            .showing = CursorClip::Showing::WhileOn};
}
inline CursorClip::Settings custom14() {
    return {.park = {0.0, {}},
            .raise = CursorClip::Raise::Never,
            .pointer = CursorClip::SystemPointer::Keep,
            .showing = CursorClip::Showing::WhileOn};
}
inline CursorClip::Settings custom7() {
    return {.park = {-1000.0, {}},
            .raise = CursorClip::Raise::OnStart,
            .pointer = CursorClip::SystemPointer::Keep,
            .showing = CursorClip::Showing::Untouched};
}
inline CursorClip::Settings arrangement() {
    return custom6();
}

}  // namespace textbook::eraser_cursor
