#include "shell/whiteBoardMain.h"

#include <algorithm>

#include "rt/Files.h"
#include "rt/PrintJob.h"
#include "rt/Sprite.h"
#include "rt/Trace.h"
#include "shell/Main.h"
#include "shell/mainTextClass.h"
#include "shell/scrollClass.h"
#include "shell/tapClass.h"
#include "shell/tapContainerClass.h"

namespace textbook {

namespace {
// Weak and reset with every new whiteboard: it never names the whiteboard of an earlier opening.
std::weak_ptr<whiteBoardMain> gInstance;
constexpr std::uintptr_t kAdded = 1, kClick = 2;

bool isControl(const std::string& name) {
    for (const char* n : {"add_btn", "left_btn", "right_btn", "print_btn", "close_wb"})
        if (name == n) return true;
    return false;
}
}  // namespace

whiteBoardMain::whiteBoardMain() {
    // The parts of this whiteboard are built right after this, and each of them takes its place in these
    // references; nothing of an earlier opening may stay in them meanwhile.
    gInstance.reset();
    tapClass::resetNowTap();
    mainTextClass::resetInstance();
    scrollClass::setTarget(nullptr);
}

std::shared_ptr<whiteBoardMain> whiteBoardMain::instance() {
    return gInstance.lock();
}

std::size_t whiteBoardMain::textBytes() const {
    std::size_t bytes = 0;
    if (tapContainer)
        for (int i = 0; i < tapContainer->tabCount(); ++i)
            bytes += tapContainer->titleAt(i).size() + tapContainer->noteAt(i).size();
    for (const auto& r : unplaced_) bytes += r.title.size() + r.note.size();
    return bytes;
}

std::size_t whiteBoardMain::roomFor(std::size_t bytes) const {
    const std::size_t held = textBytes();
    const std::size_t others = held - std::min(bytes, held);
    return TeachingRecord::kMaxTextBytes - std::min(others, TeachingRecord::kMaxTextBytes);
}

void whiteBoardMain::onConstructed() {
    board = getChildByName("board");
    tapContainer = childAs<tapContainerClass>("tapContainer");
    mainText = childAs<mainTextClass>("mainText");
    sb_bar = childAs<scrollClass>("sb_bar");
    add_btn = getChildByName("add_btn");
    left_btn = getChildByName("left_btn");
    right_btn = getChildByName("right_btn");
    print_btn = getChildByName("print_btn");
    close_wb = getChildByName("close_wb");
    printTxt = childAs<rt::TextField>("printTxt");
    if (printTxt) printTxt->setVisible(false);
    gInstance = std::static_pointer_cast<whiteBoardMain>(shared_from_this());
    if (stage()) {
        _init();
        return;
    }
    addedListener_ = addEventListener(rt::ev::addedToStage, [this](rt::Event&) { _init(); }, {this, kAdded});
}

std::string whiteBoardMain::missingParts() const {
    std::string missing;
    auto need = [&](bool present, const char* name) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    need(tapContainer && tapContainer->tabCount() > 0, "tapContainer with a tab");
    need(mainText && mainText->textArea, "mainText with its textArea");
    need(sb_bar != nullptr, "sb_bar");
    need(add_btn != nullptr, "add_btn");
    need(left_btn != nullptr, "left_btn");
    need(right_btn != nullptr, "right_btn");
    need(print_btn != nullptr, "print_btn");
    need(close_wb != nullptr, "close_wb");
    need(printTxt != nullptr, "printTxt");
    return missing;
}

void whiteBoardMain::_init() {
    addedListener_.remove();
    Main* shell = shellOf(*this);
    std::optional<std::string> file, recovery;
    if (shell) {
        recovery = TeachingRecord::recoveryFileFor(shell->xmlName());
        rt::trace("xmlName:" + shell->xmlName());
        file = TeachingRecord::fileFor(shell->xmlName());
        rt::trace(file && rt::Files::exists(*file) ? "true" : "false");
    }
    addEventListener(rt::ev::click, [this](rt::Event& e) { _clk(e); }, {this, kClick});
    if (file) {
        auto reading = TeachingRecord::read(*file, recovery.value_or(""));
        if (!reading.records.empty()) loadXml(std::move(reading.records));
    }
}

void whiteBoardMain::loadXml(std::vector<TeachingRecord::Record> records) {
    if (records.empty()) return;
    const std::string lastNote = records.back().note;
    if (auto first = tapContainer ? tapContainer->tabAt(0) : nullptr) {
        first->setContent(records.front().title, records.front().note);
        records.erase(records.begin());
    }
    // The later records become tabs added after the first, each titled, selected and given its texts in
    // turn, laid out once.
    if (!records.empty() && !(tapContainer && tapContainer->appendTabs(std::move(records))))
        // Without a tab to show them, the records still go back into the file at the next close.
        unplaced_ = std::move(records);
    if (mainText) {
        mainText->setContent(lastNote);
        mainText->followLineCount();
    }
}

void whiteBoardMain::_clk(rt::Event& e) {
    std::string name;
    for (const rt::DisplayObject* o = e.targetObject(); o && o != this; o = o->parent())
        if (isControl(o->name())) {
            name = o->name();
            break;
        }
    if (name == "add_btn") {
        rt::trace("add");
        if (mainText) mainText->nowLines = 2;
        if (!tapContainer) return;
        // A record the next opening takes holds no more tabs, and no more text, than the bounds.
        const int count = tapContainer->tabCount();
        if (static_cast<std::size_t>(count) + unplaced_.size() >= TeachingRecord::kMaxTabs ||
            roomFor(0) < std::to_string(count + 1).size()) {
            rt::trace("the whiteboard is full: no tab added");
            return;
        }
        if (auto tab = tapContainer->newTab()) tapContainer->addChild(tab);
    } else if (name == "left_btn") {
        rt::trace("left");
        if (!tapContainer) return;
        if (tapContainer->index() < tapContainer->tabCount() - 1)
            tapContainer->setIndex(tapContainer->index() + 1);
        tapContainer->resortChild();
    } else if (name == "right_btn") {
        rt::trace("right");
        if (!tapContainer) return;
        if (tapContainer->index() > 0) tapContainer->setIndex(tapContainer->index() - 1);
        tapContainer->resortChild();
    } else if (name == "print_btn") {
        printNote();
    } else if (name == "close_wb") {
        closeBoard();
    }
}

void whiteBoardMain::printNote() {
    if (!printTxt) return;
    auto carrier = printTxt;
    carrier->setText(mainText && mainText->textArea ? mainText->textArea->text() : std::string());
    carrier->setVisible(true);
    auto sheet = rt::make<rt::Sprite>();
    sheet->addChild(carrier);
    // The carrier goes back onto the board however printing ends.
    struct PutBack {
        whiteBoardMain& board;
        std::shared_ptr<rt::TextField> carrier;
        ~PutBack() {
            carrier->setVisible(false);
            board.addChild(carrier);
        }
    } putBack{*this, carrier};
    rt::PrintJob job;
    if (!job.start()) return;
    // The carrier keeps its place in the container, so the sheet is the carrier's own box there, at most as
    // wide as the paper.
    job.addPage(*sheet, {.area = carrier->getBounds(sheet.get()), .fit = rt::PrintJob::Fit::Width});
    job.send();
}

void whiteBoardMain::closeBoard() {
    std::vector<std::vector<std::string>> records;
    if (tapContainer)
        for (int i = 0; i < tapContainer->tabCount(); ++i)
            records.push_back({tapContainer->titleAt(i), tapContainer->noteAt(i)});
    for (const auto& r : unplaced_) records.push_back({r.title, r.note});
    Main* shell = shellOf(*this);
    if (!shell) return;
    shell->saveXml(records);
    shell->changePage("close_wb");
}

}  // namespace textbook
