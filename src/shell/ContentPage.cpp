#include "shell/ContentPage.h"

#include "rt/AudioEngine.h"
#include "rt/Files.h"
#include "rt/Player.h"
#include "rt/TextField.h"
#include "rt/Trace.h"
#include "shell/ResolvePath.h"

namespace textbook {

namespace {
// "a_b" names two items, "a" one; whatever follows a second "_" is dropped.
std::vector<std::string> splitTwo(const std::string& item) {
    auto cut = item.find('_');
    if (cut == std::string::npos) return {item};
    std::string second = item.substr(cut + 1);
    auto again = second.find('_');
    if (again != std::string::npos) second.resize(again);
    return {item.substr(0, cut), second};
}
}  // namespace

ContentPage::ContentPage() = default;
ContentPage::~ContentPage() = default;

void ContentPage::init() {
    Page::init();
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(getChildByName("loadTxt"))) {
        field->setVisible(false);
        _loadItem = field->text();
        if (_loadItem->empty()) rt::trace("未填入載入檔名");
    }
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(getChildByName("attributeTxt"))) {
        field->setVisible(false);
        _attribute = field->text();
        if (_attribute.empty()) rt::trace("未設定內容屬性或是不需要加載特殊設定");
        startActivity();
    }
    background_.start([this] { handleDeactivate(); }, [this] { handleActivate(); });
}

void ContentPage::startActivity() {
    const std::string& kind = _attribute;
    const std::string item = _loadItem.value_or("");
    auto files = [&](std::string (*rule)(const std::string&)) {
        ActivityArgs a;
        a.item = item;
        for (const auto& piece : splitTwo(item)) a.files.push_back(rule(piece));
        return a;
    };
    if (kind == "loadSwf") {
        rt::trace("SWF");
        start(kind, files(&ResolvePath::resolveSwf));
    } else if (kind == "loadGame") {
        rt::trace("GAME");
        ActivityArgs a{{ResolvePath::resolveGame(item)}, item};
        rt::trace("path:" + rt::Files::fileUrl(a.files[0]));
        start(kind, a);
    } else if (kind == "loadVideo") {
        rt::trace("VIDEO");
        start(kind, files(&ResolvePath::resolveMovie));
    } else if (kind == "custom4") {
        start(kind, ActivityArgs{{}, item});
    } else if (kind == "PhotoViewer") {
        rt::trace("photoViewer");
        bool isMovie = item.find(ResolvePath::MOVIE_EXTENSION) != std::string::npos;
        start(kind, ActivityArgs{{isMovie ? ResolvePath::resolveSwf(item) : ResolvePath::resolveMovie(item)},
                                 item});
    } else {
        static const char* const plain[] = {"wordTime",   "DrawWithPhoto", "AnsNDraw",  "DrawBoard",
                                            "opActivity", "EventImport",   "playMusic", "CircleGame",
                                            "WaterGame",  "MusicWithAni"};
        bool known = false;
        for (const char* k : plain) known = known || kind == k;
        for (int n = 1; n <= 19 && !known; ++n) known = kind == "custom" + std::to_string(n);
        if (known) start(kind, ActivityArgs{{}, item});
    }
}

void ContentPage::start(const std::string& kind, ActivityArgs args) {
    _nowPage = ComponentRegistry::global().create(kind, *this);
    if (!_nowPage) return;  // that activity is not part of this build
    // A component that fails part-way stays the page's component.
    rt::runGuarded("the activity's start", [&] { _nowPage->init(args); });
}

void ContentPage::handleDeactivate() {
    if (_nowPage && _nowPage->offersPause()) rt::runGuarded("stopMusic", [&] { _nowPage->stopMusic(); });
}

void ContentPage::handleActivate() {
    if (_nowPage && _nowPage->offersPause())
        rt::runGuarded("continueMusic", [&] { _nowPage->continueMusic(); });
}

void ContentPage::specialOne() {
    if (_nowPage && _nowPage->offersSpecOne()) rt::runGuarded("specOne", [&] { _nowPage->specOne(); });
}

void ContentPage::specialTwo() {
    if (_nowPage && _nowPage->offersSpecTwo()) rt::runGuarded("specTwo", [&] { _nowPage->specTwo(); });
}

void ContentPage::removeSwf() {
    if (_nowPage) {
        retired_ = std::move(_nowPage);
        rt::runGuarded("the activity's exit", [&] { retired_->close(); });
    }
    background_.stop();
    rt::stopAllSounds();
    if (rt::Player* p = rt::Player::current()) p->showPointer();
    Page::removeSwf();
}

}  // namespace textbook
