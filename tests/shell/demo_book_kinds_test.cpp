// The demo book shows every activity that this build starts: for each kind with a component there is a
// content page of that kind behind a section button, which the end-to-end walk presses; and its stepping
// buttons lead to sub-pages of the book, which the walk steps through.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Components.h"
#include "shell/ComponentRegistry.h"
#include "shell/SubPageStepping.h"

using textbook::ComponentRegistry;
using textbook::SubPageStepping;

namespace {

nlohmann::json demoManifest() {
    const std::string path = std::string(TEST_BINARY_DIR) + "/books/demo_5/src/buttons.json";
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "the demo book's manifest is missing: " << path;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(DemoBook, EveryKindWithAComponentHasAPageBehindASectionButton) {
    textbook::registerSystem();
    const auto manifest = demoManifest();
    ASSERT_TRUE(manifest.contains("kinds"));
    std::set<std::string> reachable;  // kinds of the pages that a section button opens
    for (const auto& [page, kind] : manifest.at("kinds").items()) {
        // "page/5-U-S-C.movie": content C of section US.
        const std::string name = page.substr(page.rfind('/') + 1);
        const auto cut = [&](std::size_t from) { return name.find('-', from) + 1; };
        const std::size_t u = cut(0), s = cut(u), c = cut(s);
        const std::string section = name.substr(u, 1) + name.substr(s, 1);
        const std::string content = name.substr(c, name.size() - c - std::string(".movie").size());
        for (const auto& listed : manifest.at("sections").value(section, nlohmann::json::array()))
            if (listed.dump() == content) reachable.insert(kind.get<std::string>());
    }
    for (const auto& kind : ComponentRegistry::global().kinds())
        EXPECT_TRUE(reachable.count(kind))
            << "no demo page behind a section button starts \"" << kind << "\"";
}

TEST(DemoBook, EveryActivityKindOfTheContentPageStartsAComponent) {
    textbook::registerSystem();
    std::set<std::string> table = {"loadSwf",     "loadVideo", "PhotoViewer", "MusicWithAni",  "playMusic",
                                   "EventImport", "loadGame",  "DrawBoard",   "DrawWithPhoto", "AnsNDraw",
                                   "opActivity",  "wordTime",  "CircleGame",  "WaterGame"};
    for (int n = 1; n <= 19; ++n) table.insert("custom" + std::to_string(n));
    const auto built = ComponentRegistry::global().kinds();
    for (const auto& kind : table)
        EXPECT_TRUE(std::find(built.begin(), built.end(), kind) != built.end())
            << "no component starts \"" << kind << "\"";
}

// A step opens the page file named from the content name it computes; that page must read the same name (or
// its own steps go astray) and have a step back, so that no pupil is stranded. (It may start another
// activity: drawing over a photo steps on to answer-and-draw, carrying its tool.)
TEST(DemoBook, EveryStepOpensASubPageWithAStepBack) {
    const auto manifest = demoManifest();
    ASSERT_TRUE(manifest.contains("pages"));
    const auto& pages = manifest.at("pages");
    const auto items = manifest.value("items", nlohmann::json::object());
    const std::pair<const char*, SubPageStepping::Direction> buttons[] = {
        {"btn_up", SubPageStepping::Direction::Up}, {"btn_down", SubPageStepping::Direction::Down}};
    int steps = 0;
    for (const auto& [page, onPage] : pages.items()) {
        for (const auto& [button, direction] : buttons) {
            if (!onPage.contains(button)) continue;
            ++steps;
            SCOPED_TRACE(page + " " + button);
            ASSERT_TRUE(items.contains(page)) << "a stepping page without a content name";
            const std::string item = items.at(page);
            const auto name = SubPageStepping::neighbour(item, direction);
            ASSERT_TRUE(name) << item << " has no neighbour that way";
            // "page/5-U-S-" + everything after "content".
            const std::string target = page.substr(0, page.rfind('-') + 1) + name->substr(7) + ".movie";
            ASSERT_TRUE(pages.contains(target)) << "the book has no " << target;
            EXPECT_EQ(items.value(target, ""), *name);
            bool back = false;
            for (const auto& [other, otherDirection] : buttons)
                back = back || (pages.at(target).contains(other) &&
                                SubPageStepping::neighbour(*name, otherDirection) == item);
            EXPECT_TRUE(back) << "no stepping button of " << target << " leads back to " << item;
        }
    }
    EXPECT_GT(steps, 0) << "the manifest records no stepping buttons";
}
