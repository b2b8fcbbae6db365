// The demo book shows every activity that this build starts: for each kind with a component there is a
// content page of that kind behind a section button, which the end-to-end walk presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Components.h"
#include "shell/ActivityComponent.h"

using textbook::ComponentRegistry;

TEST(DemoBook, EveryKindWithAComponentHasAPageBehindASectionButton) {
    textbook::registerSystem();
    const std::string path = std::string(TEST_BINARY_DIR) + "/books/demo_5/src/buttons.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "the demo book's manifest is missing: " << path;
    const auto manifest = nlohmann::json::parse(in);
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
    std::set<std::string> table = {"loadSwf",   "loadVideo",  "PhotoViewer", "MusicWithAni", "playMusic",
                                   "EventImport", "loadGame", "DrawBoard",   "DrawWithPhoto", "AnsNDraw",
                                   "opActivity", "wordTime",  "CircleGame",  "WaterGame"};
    for (int n = 1; n <= 19; ++n) table.insert("custom" + std::to_string(n));
    const auto built = ComponentRegistry::global().kinds();
    for (const auto& kind : table)
        EXPECT_TRUE(std::find(built.begin(), built.end(), kind) != built.end())
            << "no component starts \"" << kind << "\"";
}
