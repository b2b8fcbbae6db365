/*
 * Helpers that work on a host's children by name. The two lookups report a missing child through
 * one trace format and still return null, so callers must test the result, while clearDropPage
 * picks its clips by name prefix.
 */
#include "exercises/DropPage.h"

#include "common/ChildScan.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"
#include "rt/Trace.h"

namespace textbook {

namespace {
void traceSkipped(const std::string& kind, const std::string& name, const std::string& feature) {
    rt::trace(kind + ": no " + name + ", " + feature + " skipped");
}
}  // namespace

std::shared_ptr<rt::DisplayObject> requiredChild(const rt::DisplayObjectContainer& host, const std::string& name,
                                                 const std::string& kind, const std::string& feature) {
    auto child = host.getChildByName(name);
    if (!child) traceSkipped(kind, name, feature);
    return child;
}

std::shared_ptr<rt::MovieClip> requiredClip(const rt::DisplayObjectContainer& host, const std::string& name,
                                            const std::string& kind, const std::string& feature) {
    // A child that has the name but is another kind of object also ends up null here, and is
    // traced as missing.
    auto clip = host.childAs<rt::MovieClip>(name);
    if (!clip) traceSkipped(kind, name, feature);
    return clip;
}

void makePiece(rt::MovieClip& piece) {
    piece.setMouseChildren(false);
    piece.setButtonMode(true);
}

// Frames count from 1: for a clip of 5 frames, 1 and 5 pass while 0 and 6 fail.
bool hasFrame(const rt::MovieClip& clip, int frame) {
    return frame >= 1 && frame <= clip.totalFrames();
}

void clearDropPage(rt::DisplayObjectContainer& host) {
    for (const auto& child : childrenTopDown(host)) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
        if (!clip) continue;
        // The prefix alone decides: "hit3" goes back to frame 1, "photo2" becomes visible, and a
        // clip with none of the three prefixes keeps its state.
        const std::string& name = clip->name();
        if (hasPrefix(name, "hit") || hasPrefix(name, "ani"))
            clip->gotoAndStop(1);
        else if (hasPrefix(name, "photo"))
            clip->setVisible(true);
    }
}

}  // namespace textbook
