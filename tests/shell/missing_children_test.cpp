// A page that lacks a child its activity must have: the activity names it in the trace log, once per start
// of the page, as "<kind>: the page has no <name>; what needs it is left out", and the pupil sees nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Components.h"
#include "shell/ActivityComponent.h"
#include "shell/ContentPage.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace {

namespace mv = testsupport::mv;
using testsupport::placement;
using testsupport::timeline;

const std::string kLead = ": the page has no ";
const std::string kTail = "; what needs it is left out";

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
    const std::string lead = kind + kLead;
    for (const auto& line : h.traces().lines())
        if (line.rfind(lead, 0) == 0 && line.size() > lead.size() + kTail.size() &&
            line.compare(line.size() - kTail.size(), kTail.size(), kTail) == 0)
            names.insert(line.substr(lead.size(), line.size() - lead.size() - kTail.size()));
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

}  // namespace

TEST(MissingChildren, EveryKindNamesEachChildItsBarePageLacksOnce) {
    struct Case {
        Case(std::vector<std::string> m, std::string i = "", bool e = false)
            : missing(std::move(m)), item(std::move(i)), explanation(e) {}
        std::vector<std::string> missing;
        std::string item;  // what loadTxt holds, for the kinds that open an item
        bool explanation;  // the games wire their places once "sound_explain" has ended
    };
    const std::vector<std::string> pageBar = {"btn_play", "btn_pause", "btn_stop", "btn_timeline",
                                              "mc_timebar"};
    // The full-size backdrop and the video's cover are optional, but one misnamed would stay over the page.
    const std::vector<std::string> fullSize = {"btn_volume", "mc_ani", "btn_max", "maxBar", "maxBg"};
    const std::map<std::string, Case> table = {
        {"loadSwf", {joined({pageBar, fullSize}), "a.movie"}},
        {"loadVideo", {joined({pageBar, fullSize, {"mc_block"}}), "a.mp4"}},
        {"custom4", {joined({pageBar, {"btn_volume"}})}},
        {"MusicWithAni", {joined({pageBar, {"btn_volline", "mc_volbar", "mc_ani"}})}},
        {"PhotoViewer", {{"photoFrame", "btn_left", "btn_right"}, "a.movie"}},
        {"playMusic", {{"music*"}}},
        {"EventImport", {{}}},
        {"loadGame", {{"mc_movie"}, "a.movie"}},
    };

    textbook::registerSystem();

    for (const auto& [kind, c] : table) {
        testsupport::Harness h;
        auto m = barePage(kind, c.item);
        if (c.explanation) m.sound("explain", testsupport::wavBytes(200), "sound_explain");
        auto loader = testsupport::loadOnStage(h.stage(), m.bytes());
        auto* page = dynamic_cast<textbook::ContentPage*>(loader->content().get());
        ASSERT_TRUE(page && page->component()) << kind;
        // The page runs a while: its first frames, the explanation's end, presses on nothing in particular.
        h.advance(1000);
        h.ticks(3);
        h.click(400, 300);
        EXPECT_EQ(missingNames(h, kind), once(c.missing)) << kind;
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
