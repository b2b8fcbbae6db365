#pragma once
// How the video player and the animation-movie player start their first item. Content pages always hold
// it (the video player's two-item switch still starts it); the start that plays at once is for a caller of
// the players' own.

namespace textbook {

enum class PlayerStart {
    Held,    // opened at its start and held there until play is pressed
    AtOnce,  // played as soon as it is opened, unless the explanation sound holds it
};

}  // namespace textbook
