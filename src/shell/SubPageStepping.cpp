/*
 * Wires the host page's two step buttons and, on a press, works out the neighbouring page's name
 * from the host's item name, traces it and asks the shell for that page. init() must come first,
 * as it supplies the host and settings that a press uses.
 */
#include "shell/SubPageStepping.h"

#include "common/NameParts.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"

namespace textbook {

void SubPageStepping::init(ContentPage& host, Settings settings) {
    // Drops earlier wiring first, so a repeated init() does not make one press step twice.
    conns_.clear();
    host_ = &host;
    settings_ = std::move(settings);
    for (auto [name, direction] :
         {std::pair{"btn_up", Direction::Up}, std::pair{"btn_down", Direction::Down}})
        if (auto button = host.getChildByName(name))
            // Captured as a copy: clang before 16 cannot capture a structured binding.
            conns_ += button->addEventListener(rt::ev::mouseDown,
                                               [this, d = direction](rt::Event&) { onBtnDown(d); });
}

std::optional<std::string> SubPageStepping::neighbour(const std::optional<std::string>& loadItem,
                                                      Direction d) {
    if (!loadItem) return std::nullopt;
    const std::string t = charAt(*loadItem, 7);
    const std::string s = charAt(*loadItem, 8);
    const std::string base = "content" + t;
    // "content1" has no ninth character, so both directions open "content11".
    if (s.empty()) return base + "1";
    const int n = decimalValue(s);
    if (n < 1) return std::nullopt;
    if (d == Direction::Down) return base + std::to_string(n + 1);
    // From "content12" Up gives "content11", and from there "content1", the name without a
    // sub-page number; Down from "content12" gives "content13".
    return n == 1 ? base : base + std::to_string(n - 1);
}

std::string SubPageStepping::traceLine(const std::string& name, TraceForm form, ToolKind kind) {
    switch (form) {
        case TraceForm::WithKind:
            return "開啟" + name + "頁面，種類為" + std::to_string(static_cast<int>(kind));
        case TraceForm::KindLabel:
            return "開啟" + name + "頁面，種類為";
        case TraceForm::PageOnly:
            break;
    }
    return "開啟" + name + "頁面";
}

void SubPageStepping::onBtnDown(Direction d) {
    if (!host_) return;
    const auto name = neighbour(host_->loadItem(), d);
    if (!name) return;
    const ToolKind kind = settings_.toolKind ? settings_.toolKind() : ToolKind::None;
    // Traced before the shell is looked up, so the line appears even when there is no shell to
    // ask.
    rt::trace(traceLine(*name, settings_.trace, kind));
    Main* shell = shellOf(*host_);
    if (!shell) return;
    if (settings_.call == Call::WithToolKind)
        shell->changePageWtihFunc(*name, static_cast<int>(kind));
    else
        shell->changePage(*name);
}

}  // namespace textbook
