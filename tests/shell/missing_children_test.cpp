// A page that lacks a child its activity must have: the activity names it in the trace log, once per start
// of the page, as "<kind>: the page has no <name>; what needs it is left out".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Components.h"
#include "shell/ComponentRegistry.h"
#include "shell/ContentPage.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"
#include "support/TraceLines.h"

namespace {

namespace mv = testsupport::mv;
using namespace testsupport::lines;
using testsupport::placement;
using testsupport::timeline;

// A content page of `kind` with nothing on it but its hidden fields.
testsupport::MovieBuilder barePage(const std::string& kind, const std::string& item = "") {
    testsupport::MovieBuilder m;
    m.documentClass("ContentPage");
    auto field = [&](const std::string& id, const std::string& text) {
        mv::TextSymbol t;
        t.text = text;
        m.text(id, t);
        m.place(id, id, 640, 0);
    };
    field("attributeTxt", kind);
    if (!item.empty()) field("loadTxt", item);
    return m;
}

// The names that the page's trace log says it lacks, each as often as it is said.
std::multiset<std::string> missingNames(const testsupport::Harness& h, const std::string& kind) {
    std::multiset<std::string> names;
    const std::string lead = kind + kPageHasNoLead;
    for (const auto& line : h.traces().lines())
        if (line.rfind(lead, 0) == 0 && line.size() > lead.size() + kPageHasNoTail.size() &&
            line.compare(line.size() - kPageHasNoTail.size(), kPageHasNoTail.size(), kPageHasNoTail) == 0)
            names.insert(line.substr(lead.size(), line.size() - lead.size() - kPageHasNoTail.size()));
    return names;
}

std::multiset<std::string> once(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(prefix + std::to_string(n));
    return out;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// What the bare page of a kind lacks, and what it takes to run it.
struct Case {
    Case(std::vector<std::string> m, std::string i = "", bool e = false)
        : missing(std::move(m)), item(std::move(i)), explanation(e) {}
    std::vector<std::string> missing;
    std::string item;  // what loadTxt holds, for the kinds that open an item
    bool explanation;  // the games wire their places once "sound_explain" has ended
};

const std::map<std::string, Case>& barePages() {
    static const std::vector<std::string> pageBar = {"btn_play", "btn_pause", "btn_stop", "btn_timeline",
                                                     "mc_timebar"};
    // The full-size backdrop and the video's cover are optional, but one misnamed would stay over the page.
    static const std::vector<std::string> fullSize = {"btn_volume", "mc_ani", "btn_max", "maxBar", "maxBg"};
    static const std::vector<std::string> connecting =
        joined({numbered("a", 1, 4),
                numbered("b", 1, 4),
                numbered("c", 1, 4),
                numbered("line", 1, 4),
                {"line11", "line22", "line33", "line44", "btn_mouse", "mouseCursor", "clearBtn", "ansAni"}});
    static const std::map<std::string, Case> table = {
        {"loadSwf", {joined({pageBar, fullSize}), "a.movie"}},
        {"loadVideo", {joined({pageBar, fullSize, {"mc_block"}}), "a.mp4"}},
        {"custom4", {joined({pageBar, {"btn_volume"}})}},
        {"MusicWithAni", {joined({pageBar, {"btn_volline", "mc_volbar", "mc_ani"}})}},
        {"PhotoViewer", {{"photoFrame", "btn_left", "btn_right"}, "a.movie"}},
        {"playMusic", {{"music*"}}},
        {"EventImport", {{}}},
        {"loadGame", {{"mc_movie"}, "a.movie"}},
        {"DrawBoard", {{"printContainer", "hitMc"}}},
        {"DrawWithPhoto", {{"penCursor", "eraserCursor", "clrBoard", "hitMc", "printContainer"}}},
        {"AnsNDraw", {{}}},
        {"wordTime", {{"mc_card", "btn_prev", "btn_next", "btn_read"}}},
        {"custom1", {{}}},
        {"custom2", {{"bigMc"}}},
        {"custom3", {joined({numbered("move", 1, 3), numbered("hit", 1, 3), {"btn_ans"}})}},
        {"custom5", {{"hitMc"}}},
        {"custom6", {{"clearBtn"}}},
        {"custom7", {{"clearBtn"}}},
        {"custom8", {{"goodBtn"}}},
        {"custom9", {{"goodBtn", "clearBtn"}}},
        {"custom10", {connecting}},
        {"custom11", {joined({numbered("hit", 1, 5), {"clearBtn"}})}},
        {"custom12", {{"bgm", "mc1", "mc2"}}},
        {"custom13", {{"eraserCursor", "clearBtn", "btn_mouse"}}},
        {"custom14", {{"eraserCursor", "eraserBtn", "btn_mouse", "clearBtn"}}},
        {"custom15", {{}}},
        {"custom16", {{"btn_mouse", "clearBtn", "hit2"}}},
        {"custom17", {{}}},
        {"custom18", {{"btn_mag", "bigMc"}}},
        {"custom19", {{"eraserCursor", "clearBtn", "btn_mouse"}}},
        {"opActivity",
         {joined({numbered("click", 1, 4),
                  {"mc_read1", "mc_read2", "bucketBtn", "eraserBtn", "mc_bucket", "mc_eraser"}})}},
        // Places named by a prefix: the page needs at least one.
        {"CircleGame", {{"rightAns*", "clearBtn", "btn_ans"}, "", true}},
        {"WaterGame", {{"wate*", "clearBtn"}, "", true}},
    };
    return table;
}

// Starts a page of `kind` holding the named clips, lets it run a while (its first frames, the
// explanation's end, a press on nothing in particular) and gives what it said it lacks.
std::multiset<std::string> missingOn(const std::string& kind, const std::vector<std::string>& placed = {}) {
    const Case& c = barePages().at(kind);
    auto m = barePage(kind, c.item);
    m.rect("dot", 10, 10, 0x888888).clip("clip", timeline(1, {placement("dot")}));
    for (std::size_t i = 0; i < placed.size(); ++i) m.place("clip", placed[i], 10 + 12.0 * i, 580);
    if (c.explanation) m.sound("explain", testsupport::wavBytes(200), "sound_explain");
    textbook::registerSystem();
    testsupport::Harness h;
    auto loader = testsupport::loadOnStage(h.stage(), m.bytes());
    auto* page = dynamic_cast<textbook::ContentPage*>(loader->content().get());
    EXPECT_TRUE(page && page->component()) << kind << " starts nothing";
    h.advance(1000);
    h.ticks(3);
    h.click(400, 300);
    return missingNames(h, kind);
}

}  // namespace

TEST(MissingChildren, EveryKindNamesEachChildItsBarePageLacksOnce) {
    textbook::registerSystem();
    for (const auto& kind : textbook::ComponentRegistry::global().kinds())
        EXPECT_TRUE(barePages().count(kind)) << "\"" << kind << "\" has no row";
    for (const auto& [kind, c] : barePages()) EXPECT_EQ(missingOn(kind), once(c.missing)) << kind;
}

TEST(MissingChildren, AChildThatNeedsOthersBringsThemIn) {
    struct Row {
        std::string kind;
        std::vector<std::string> placed;  // beside the hidden fields
        std::vector<std::string> needed;  // named besides what the bare page lacks
    };
    const std::vector<Row> rows = {
        {"loadSwf",
         {"maxBar", "btn_one"},
         {"maxBar.btn_play", "maxBar.btn_pause", "maxBar.btn_stop", "maxBar.btn_timeline",
          "maxBar.mc_timebar", "maxBar.btn_volume", "maxBar.btn_min", "btn_two"}},
        {"loadVideo", {"btn_volume"}, {"btn_volume.btn_vol"}},
        {"PhotoViewer", {"btn_ani"}, {"mc_ani"}},
        {"DrawBoard",
         {"brushBtn", "penCursor", "brush_mc", "shape_mc", "eraserCursor", "bucketCursor", "btn_mag",
          "bigMc"},
         {"penCursor.clrMark", "bucketCursor.clrMark", "brush_mc.btn_bSize", "brush_mc.mc_bSize", "shape_btn",
          "shape_mc.btn_square", "shape_mc.btn_polygon", "shape_mc.btn_triangl", "shape_mc.btn_circle",
          "shape_mc.btn_star", "eraserBtn", "bucketBtn", "mag", "bigMc.closeBtn"}},
        {"DrawWithPhoto", {"itemGroup"}, {"displayZone", "arrowUp", "arrowDown"}},
        {"AnsNDraw", {"brushBtn", "eraserBtn", "btn_ans"}, {"penCursor", "hitMc", "eraserCursor", "ans"}},
        {"custom2", {"bigMc"}, {"bigMc.closeBtn"}},
        {"custom5", {"itemGroup", "btn_ans"}, {"displayZone", "arrowUp", "arrowDown", "ans"}},
        {"custom9", {"brushBtn"}, {"penCursor", "hitMc"}},
        {"custom13", {"bigMc"}, {"btn_mag", "mag", "bigMc.closeBtn"}},
        {"custom17", {"btn_ans"}, {"ansMc"}},
        {"CircleGame", {"rightAns1"}, {"ans1"}},
        {"WaterGame", {"wate1"}, {"pool1"}},
    };
    for (const auto& r : rows) {
        std::multiset<std::string> expected;
        for (const auto& name : barePages().at(r.kind).missing)
            if (std::find(r.placed.begin(), r.placed.end(), name) == r.placed.end()) expected.insert(name);
        // A game's prefix stands for its places: one is there now.
        if (r.kind == "CircleGame") expected.erase("rightAns*");
        if (r.kind == "WaterGame") expected.erase("wate*");
        expected.insert(r.needed.begin(), r.needed.end());
        EXPECT_EQ(missingOn(r.kind, r.placed), expected) << r.kind;
    }
}

TEST(MissingChildren, AChildLookedForAtEveryPressIsNamedOncePerStartOfThePage) {
    // The music player's volume pop-up takes its knob and track from its open frame at every opening; this
    // page's open frame has neither.
    auto m = barePage("custom4");
    m.rect("face", 30, 30, 0x44AA44)
        .clip("volBtn", timeline(1, {placement("face")}))
        .clip("volume", timeline(2, {placement("volBtn", "btn_vol")}, {{1, {mv::action::Stop{}}}}))
        .place("volume", "btn_volume", 650, 450);
    const auto bytes = m.bytes();
    textbook::registerSystem();
    testsupport::Harness h;
    auto count = [&] { return missingNames(h, "custom4").count("btn_volume.volSlider"); };
    auto first = testsupport::loadOnStage(h.stage(), bytes);
    for (int press = 1; press <= 5; ++press) h.click(660, 460);  // open, close, open, close, open
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(missingNames(h, "custom4").count("btn_volume.slideBar"), 1u);

    first->unloadAndStop();
    auto second = testsupport::loadOnStage(h.stage(), bytes);
    h.click(660, 460);
    h.click(660, 460);
    h.click(660, 460);
    EXPECT_EQ(count(), 2u) << "the next start of the page names it again";
}
