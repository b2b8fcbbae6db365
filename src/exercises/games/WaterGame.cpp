#include "exercises/games/WaterGame.h"

#include "common/ChildScan.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr const char* kItem = "wate";
constexpr const char* kPartner = "pool";

bool isPiece(const rt::MovieClip& clip) {
    return hasPrefix(clip.name(), kItem) || hasPrefix(clip.name(), kPartner);
}

// Everything after the first four characters: "wate3" and "pool3" are a pair. Both prefixes are four
// ASCII letters, so the cut never falls inside a character.
std::string keyOf(const rt::MovieClip& clip) {
    return clip.name().substr(4);
}

// The items and partners of the page, topmost first.
std::vector<std::shared_ptr<rt::MovieClip>> pieces(const rt::DisplayObjectContainer& page) {
    std::vector<std::shared_ptr<rt::MovieClip>> found;
    for (const auto& child : childrenTopDown(page))
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child); clip && isPiece(*clip))
            found.push_back(std::move(clip));
    return found;
}
}  // namespace

WaterGame::WaterGame(ContentPage& host) : ExplanationFirstGame(host) {}

void WaterGame::prepare() {
    for (const auto& clip : pieces(*_nowThis)) clip->gotoAndStop(1);
}

void WaterGame::wire() {
    for (const auto& clip : pieces(*_nowThis)) {
        clip->takePressesAsWhole();
        clip->setButtonMode(true);
        clip->gotoAndStop(1);
        arm(clip);
        if (hasPrefix(clip->name(), kItem)) {
            ++_requestCount;
            required().child(kPartner + keyOf(*clip));  // every item has its partner
        }
    }
    // The game is its items: a page needs one at least.
    if (_requestCount == 0) required().missing(std::string(kItem) + "*");
    if (auto clearBtn = required().child("clearBtn")) onPress(*clearBtn, [this] { clear(); });
}

void WaterGame::arm(const std::shared_ptr<rt::MovieClip>& clip) {
    armed_.arm(clip, [this](const std::shared_ptr<rt::MovieClip>& c) { selectItem(c); });
}

void WaterGame::selectItem(const std::shared_ptr<rt::MovieClip>& clip) {
    auto first = _nowItem.lock();
    if (!first) {
        _nowItem = clip;
        clip->gotoAndStop(2);
        return;
    }
    _nowItem.reset();
    if (first == clip) {
        clip->gotoAndStop(1);
        return;
    }
    const std::string key = keyOf(*first);
    if (key != keyOf(*clip)) {
        wrongsound();
        first->gotoAndStop(1);  // the second clip pressed is left as it is
        return;
    }
    rightsound();
    ++_nowCount;
    armed_.disarm(*first);
    armed_.disarm(*clip);
    // Only the item shows the match; the partner keeps the frame it has.
    if (auto item = _nowThis->childAs<rt::MovieClip>(kItem + key)) item->gotoAndStop(3);
    endTest();
}

void WaterGame::clear() {
    _nowItem.reset();
    _nowCount = 0;
    for (const auto& clip : pieces(*_nowThis)) {
        clip->gotoAndStop(1);
        arm(clip);
    }
}

}  // namespace textbook
