#include "exercises/games/CircleGame.h"

#include "common/ChildScan.h"
#include "common/NameParts.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr const char* kRight = "rightAns";
constexpr const char* kWrong = "wrongAns";
constexpr const char* kCircle = "ans";  // every clip named from it counts as a circle

// The circle that a right place shows when it is found.
std::string circleOf(const rt::MovieClip& place) {
    return kCircle + tailAfter(place.name(), kRight);
}

// A place that takes presses as a whole, with the hand cursor.
void makePlace(rt::MovieClip& place) {
    place.setButtonMode(true);
    place.takePressesAsWhole();
}
}  // namespace

CircleGame::CircleGame(ContentPage& host) : ExplanationFirstGame(host) {}

void CircleGame::prepare() {
    for (const auto& circle : clipsWithPrefix(*_nowThis, kCircle)) {
        circle->setVisible(false);
        circle->takeNoPresses();
    }
}

void CircleGame::wire() {
    for (const auto& child : childrenTopDown(*_nowThis)) {
        auto place = std::dynamic_pointer_cast<rt::MovieClip>(child);
        if (!place) continue;
        if (place->name() == kWrong) {
            makePlace(*place);
            onPress(*place, [this] { wrong(); });
        } else if (hasPrefix(place->name(), kRight)) {
            makePlace(*place);
            onPress(*place, [this, weak = std::weak_ptr<rt::MovieClip>(place)] {
                if (auto p = weak.lock()) right(*p);
            });
            ++_requestCount;
            required().child(circleOf(*place));  // every right place has its circle
        }
    }
    // The game is the right places: a page needs one at least.
    if (_requestCount == 0) required().missing(std::string(kRight) + "*");
    if (auto clearBtn = required().child("clearBtn")) onPress(*clearBtn, [this] { clear(); });
    required().child("btn_ans");  // the toggle below takes it
    // The answer button sounds "sound_right" at every press, showing and hiding alike, as the latest of the
    // game's answer sounds, and switches even when the sound is missing.
    AnswerToggle::Settings settings;
    settings.overlay = "";
    settings.whenMissing = AnswerToggle::WhenMissing::SwitchAnyway;
    answers_.playSoundWith([this] { return rightsound(); });
    answers_.init(*_nowThis, required(), settings, {{}, [this](bool shown) { showCircles(shown); }});
}

void CircleGame::right(const rt::MovieClip& place) {
    auto circle = _nowThis->getChildByName(circleOf(place));
    if (!circle || circle->visible()) return;  // no circle, or found already
    ++_nowCount;
    circle->setVisible(true);
    rightsound();
    endTest();  // a missing "sound_right" does not stop it
}

void CircleGame::wrong() {
    wrongsound();
}

void CircleGame::showCircles(bool shown) {
    if (shown) _nowCount = 0;
    for (const auto& circle : clipsWithPrefix(*_nowThis, kCircle)) circle->setVisible(shown);
}

void CircleGame::clear() {
    // The answer button keeps its frame.
    showCircles(false);
    _nowCount = 0;
}

}  // namespace textbook
