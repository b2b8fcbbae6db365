#pragma once
// What the answer-reveal, arrangement and magnifier picture pages add to the drag-to-target page builder:
// the detail panel `bigMc`, a glass and cursors whose artwork covers the pointer, a page's item name, and
// pieces placed at a size of their own.
#include "DropPages.h"

namespace droptest {

// The detail panel at (x, y), 300 by 200, three frames: `closeBtn` and `nextBtn` on every frame (also the
// last, where it has nowhere to go), `upBtn` on all but the first. The buttons are 30 by 30: `closeBtn`
// at (270, 0) of the panel, `nextBtn` at (240, 170), `upBtn` at (0, 170).
struct PanelAt {
    rt::Point origin;
    rt::Point close() const { return {origin.x + 285, origin.y + 15}; }
    rt::Point next() const { return {origin.x + 255, origin.y + 185}; }
    rt::Point up() const { return {origin.x + 15, origin.y + 185}; }
};

inline void addPanel(DropPageBuilder& b, PanelAt at, int frames = 3) {
    auto& m = b.m;
    m.shape("panelFace", filled(0, 0, 300, 200, 0xFFEEAA));
    m.shape("panelButtonFace", filled(0, 0, 30, 30, 0x6699CC));
    m.clip("panelButton", timeline(1, {placement("panelButtonFace")}));
    std::vector<mv::Placement> parts{placement("panelFace")};
    for (int f = 1; f <= frames; ++f) {
        parts.push_back(placement("panelButton", "closeBtn", 270, 0, f, f));
        parts.push_back(placement("panelButton", "nextBtn", 240, 170, f, f));
        if (f > 1) parts.push_back(placement("panelButton", "upBtn", 0, 170, f, f));
    }
    m.clip("panel", timeline(frames, parts, {{1, {mv::action::Stop{}}}}));
    m.place("panel", "bigMc", at.origin.x, at.origin.y);
}

// The page's item name, the text of its hidden field `loadTxt`.
inline void addItemName(DropPageBuilder& b, const std::string& name) {
    mv::TextSymbol t;
    t.text = name;
    b.m.text("loadTxt", t);
    b.m.place("loadTxt", "loadTxt", 640, 30);
}

// A clip button of `frames` frames, 80 by 40, whose face on each frame is a clip of its own, as a label
// or picture would be: a change of frame puts a new part under a pointer that stays where it is.
inline void framedButton(DropPageBuilder& b, const std::string& name, double x, double y, int frames) {
    auto& m = b.m;
    std::vector<mv::Placement> looks;
    for (int f = 1; f <= frames; ++f) {
        const std::string face = name + "Face" + std::to_string(f);
        m.shape(face + "Art", filled(0, 0, 80, 40, 0x557799 + 0x202000 * f));
        m.clip(face, timeline(1, {placement(face + "Art")}));
        looks.push_back(placement(face, "", 0, 0, f, f));
    }
    m.clip(name + "Button", timeline(frames, looks, {{1, {mv::action::Stop{}}}}));
    m.place(name + "Button", name, x, y);
}

// Gives the clip placed last its size.
inline void scaleLast(DropPageBuilder& b, double scale) {
    auto& t = b.m.data().timeline.placements.back().transform;
    t.scaleX = t.scaleY = scale;
}

// A cursor or glass whose artwork, w by w, is centred on its registration point: it covers the pointer
// it follows, so presses reach what lies beneath only when it takes none.
inline void coveringCursor(DropPageBuilder& b, const std::string& name, double w) {
    b.box(name, 0, 0, w, w, 0x444444, -w / 2, -w / 2);
}

}  // namespace droptest
