#pragma once
// A media player's content page as a page author draws it, in a small book with the real shell: the page
// bar, the volume pop-up, the media box, the full-size bar and, on request, the backdrop, the cover, the
// two-item switch, sound buttons and an explanation sound. Positions are stage positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "rt/MovieClip.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"

namespace playerpage {

namespace mv = testsupport::mv;
using testsupport::MovieBuilder;
using testsupport::placement;
using testsupport::timeline;

// The page bar.
constexpr double kKnobX = 323, kKnobY = 410;
constexpr double kBarX = 323, kBarY = 436, kBarWidth = 283;
constexpr double kPlayX = 120, kPauseX = 170, kStopX = 220, kTransportY = 415;
constexpr double kVolumeX = 650, kVolumeY = 450;  // btn_volume; btn_vol is 30 by 30 from there
constexpr double kMaxX = 720, kMaxY = 415;        // btn_max
// The full-size bar at (400, 540); its children in its own coordinates.
constexpr double kMaxBarX = 400, kMaxBarY = 540;
constexpr double kMaxKnobX = -246, kMaxKnobY = 20, kMaxBarWidth = 526, kMaxBarTrackY = 40;
constexpr double kMaxPlayX = -395, kMaxSpacing = 45, kMaxTransportY = 15;
constexpr double kMaxVolumeX = 300, kMaxVolumeY = 10, kMinX = 350;
// The switch.
constexpr double kOneX = 430, kOneY = 110, kTwoY = 170;

struct Options {
    std::string kind = "loadVideo";
    std::string item = "v1.mp4";
    double aniX = 40, aniY = 80, aniW = 320, aniH = 200, aniScale = 1;
    // Where the knobs stand and how wide the page's progress bar is.
    double knobX = kKnobX, barWidth = kBarWidth, maxKnobX = kMaxKnobX;
    bool maxBg = false;
    bool cover = false;
    bool itemSwitch = false;
    bool explain = false;
    // Clip buttons ("music1" ...) and the library sounds ("music_1" ...).
    std::vector<std::string> music;
    std::vector<std::string> musicSounds;
    // Children the page lacks.
    std::vector<std::string> omit;
};

inline MovieBuilder pageMovie(const Options& o) {
    auto m = testsupport::pageMovie({"ContentPage", {{"backBook", {700, 10}}}, {}});
    // The paper under everything: pointer moves and releases over it reach the page.
    m.rect("paper", 800, 600, 0xFFFFFF).place("paper", "");
    auto omitted = [&](const std::string& n) {
        return std::find(o.omit.begin(), o.omit.end(), n) != o.omit.end();
    };
    auto put = [&](const std::string& sym, const std::string& name, double x, double y) {
        if (!omitted(name)) m.place(sym, name, x, y);
    };
    m.rect("face", 40, 30, 0x2266AA)
        .button("btn", "face")
        .shape("knobArt", {mv::shape::BeginFill{0xFF8800, 1}, mv::shape::DrawRect{-5, -10, 10, 20},
                           mv::shape::EndFill{}})
        .clip("knob", timeline(2, {placement("knobArt")}))
        .rect("track", o.barWidth, 12, 0xCCCCCC)
        .clip("timebar", timeline(30, {placement("track")}))
        .rect("maxTrack", kMaxBarWidth, 12, 0xCCCCCC)
        .clip("maxTimebar", timeline(20, {placement("maxTrack")}))
        .rect("volFace", 30, 30, 0x44AA44)
        .rect("slideArt", 10, 72, 0x999999)
        .clip("slide", timeline(1, {placement("slideArt")}))
        .shape("volKnobArt",
               {mv::shape::BeginFill{0x222222, 1}, mv::shape::DrawRect{-8, -4, 16, 8}, mv::shape::EndFill{}})
        .clip("volKnob", timeline(1, {placement("volKnobArt")}))
        .clip("volBtn", timeline(1, {placement("volFace")}))
        .clip("volume", timeline(2,
                                 {placement("volBtn", "btn_vol", 0, 0, 1, 2),
                                  placement("slide", "slideBar", 10, -100, 2, 2),
                                  placement("volKnob", "volSlider", 15, -64, 2, 2)},
                                 {{1, {mv::action::Stop{}}}}))
        .rect("box", o.aniW, o.aniH, 0x000000)
        .clip("ani", timeline(1, {placement("box")}))
        .rect("blockArt", o.aniW, o.aniH, 0x555555)
        .clip("block", timeline(1, {placement("blockArt")}))
        .rect("bgArt", 800, 600, 0x111111)
        .clip("bg", timeline(1, {placement("bgArt")}))
        .rect("itemArt", 60, 40, 0x8844AA)
        .clip("itemBtn", timeline(2, {placement("itemArt")}, {{1, {mv::action::Stop{}}}}))
        .rect("musicArt", 50, 30, 0xAA4444)
        .clip("musicBtn", timeline(2, {placement("musicArt")}, {{1, {mv::action::Stop{}}}}));

    std::vector<mv::Placement> maxKids;
    auto kid = [&](const std::string& sym, const std::string& name, double x, double y) {
        if (!omitted("maxBar." + name)) maxKids.push_back(placement(sym, name, x, y));
    };
    m.rect("maxBarArt", 800, 60, 0x333333);
    maxKids.push_back(placement("maxBarArt", "", -400, 0));
    kid("btn", "btn_play", kMaxPlayX, kMaxTransportY);
    kid("btn", "btn_pause", kMaxPlayX + kMaxSpacing, kMaxTransportY);
    kid("btn", "btn_stop", kMaxPlayX + 2 * kMaxSpacing, kMaxTransportY);
    kid("knob", "btn_timeline", o.maxKnobX, kMaxKnobY);
    kid("maxTimebar", "mc_timebar", kMaxKnobX, kMaxBarTrackY);
    kid("volume", "btn_volume", kMaxVolumeX, kMaxVolumeY);
    kid("btn", "btn_min", kMinX, kMaxTransportY);
    m.clip("maxBarClip", timeline(1, maxKids));

    if (o.maxBg) put("bg", "maxBg", 0, 0);
    if (!omitted("mc_ani")) {
        auto p = placement("ani", "mc_ani", o.aniX, o.aniY);
        p.transform.scaleX = p.transform.scaleY = o.aniScale;
        m.place(p);
    }
    if (o.cover) {
        auto p = placement("block", "mc_block", o.aniX, o.aniY);
        p.transform.scaleX = p.transform.scaleY = o.aniScale;
        m.place(p);
    }
    put("btn", "btn_play", kPlayX, kTransportY);
    put("btn", "btn_pause", kPauseX, kTransportY);
    put("btn", "btn_stop", kStopX, kTransportY);
    put("knob", "btn_timeline", o.knobX, kKnobY);
    put("timebar", "mc_timebar", kBarX, kBarY);
    put("volume", "btn_volume", kVolumeX, kVolumeY);
    put("btn", "btn_max", kMaxX, kMaxY);
    if (o.itemSwitch) {
        put("itemBtn", "btn_one", kOneX, kOneY);
        put("itemBtn", "btn_two", kOneX, kTwoY);
    }
    for (std::size_t i = 0; i < o.music.size(); ++i) put("musicBtn", o.music[i], 520, 110 + 40.0 * i);
    put("maxBarClip", "maxBar", kMaxBarX, kMaxBarY);
    for (auto& s : o.musicSounds) m.sound(s, testsupport::wavBytes(1000), s);
    if (o.explain) m.sound("explain", testsupport::wavBytes(6000), "sound_explain");

    auto field = [&](const std::string& id, const std::string& text) {
        mv::TextSymbol t;
        t.text = text;
        m.text(id, t);
        m.place(id, id, 600, 60);
    };
    field("attributeTxt", o.kind);
    field("loadTxt", o.item);
    return m;
}

// An item movie: `frames` frames on a stage of w by h, a background over its stage and a sound bound to
// its timeline.
inline std::vector<std::uint8_t> itemMovie(int frames, double w = 550, double h = 400) {
    MovieBuilder m;
    m.stage(w, h, 24).frames(frames).rect("bg", w, h, 0x2288CC).place("bg", "bg");
    m.sound("tune", testsupport::wavBytes(frames * 1000.0 / 24 + 500)).boundSound("tune");
    return m.bytes();
}

inline std::string realClip(int seconds) {
    return std::string(TEST_BINARY_DIR) + "/test-media/clip_" + std::to_string(seconds) + "s.mp4";
}

inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The book with a section whose content pages are player pages.
class PlayerBook {
  public:
    // `beforeShell` runs once the classes are registered, before the shell starts (to swap the shell's
    // class).
    explicit PlayerBook(const std::function<void()>& beforeShell = {}) {
        if (beforeShell) beforeShell();
        b.writeStandardBook();
        b.startShell();
        b.shell().changePage("section1");
        b.settle();
    }

    // Shows content page `content` of unit 1, section 1, built from the options.
    textbook::ContentPage* show(const Options& o, int content = 7) {
        const std::string digit = b.shell().xmlName().substr(b.shell().xmlName().size() - 1);
        b.write("page/" + digit + "-1-1-" + std::to_string(content) + ".movie", pageMovie(o).bytes());
        b.shell().changePage("content" + std::to_string(content));
        b.settle();
        return page();
    }
    textbook::ContentPage* page() { return dynamic_cast<textbook::ContentPage*>(b.page()); }
    template <class T>
    T* component() {
        auto* p = page();
        return p ? dynamic_cast<T*>(p->component()) : nullptr;
    }
    template <class T = rt::MovieClip>
    std::shared_ptr<T> child(const std::string& name) {
        return page() ? page()->childAs<T>(name) : nullptr;
    }
    std::shared_ptr<rt::MovieClip> maxChild(const std::string& name) {
        auto bar = child("maxBar");
        return bar ? bar->childAs<rt::MovieClip>(name) : nullptr;
    }
    int frameOf(const std::string& name) { return child(name)->currentFrame(); }
    int maxFrameOf(const std::string& name) { return maxChild(name)->currentFrame(); }
    double knobX() { return child("btn_timeline")->x(); }
    double maxKnobX() { return maxChild("btn_timeline")->x(); }

    // A knob drag: press on the knob, move to x, release there.
    void dragKnob(double toX) {
        b.h.press(knobX(), kKnobY);
        b.h.move(toX, kKnobY);
        b.h.release(toX, kKnobY);
    }
    void pressBar(double x) { b.h.click(x, kBarY + 6); }
    void play() { b.h.click(kPlayX + 5, kTransportY + 5); }
    void pause() { b.h.click(kPauseX + 5, kTransportY + 5); }
    void stop() { b.h.click(kStopX + 5, kTransportY + 5); }

    testsupport::BookFixture b;
};

}  // namespace playerpage
