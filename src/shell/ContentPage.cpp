/*
 * Runs one activity component through the life of its page. `init` reads the item and the kind
 * from text fields, and `startActivity` finds the kind in the registry, turns the item into file
 * paths and starts the component. Later notifications reach it only while `_nowPage` is set and
 * the component offers the operation. `removeSwf` ends the component before the page itself is
 * taken down.
 */
#include "shell/ContentPage.h"

#include "rt/AudioEngine.h"
#include "rt/Domain.h"
#include "rt/Files.h"
#include "rt/Player.h"
#include "rt/TextField.h"
#include "rt/Trace.h"
#include "shell/ComponentRegistry.h"
#include "shell/ResolvePath.h"

namespace textbook {

namespace {
// "a_b" names two items, "a" one; whatever follows a second "_" is dropped.
std::vector<std::string> splitTwo(const std::string& item) {
    auto cut = item.find('_');
    // "3_5_7" gives "3" and "5"; an empty item still gives one piece, the empty text.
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
    // Read before `attributeTxt`, since `startActivity` below already needs `_loadItem`.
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
    const ComponentRegistry::Kind* kind = ComponentRegistry::global().find(_attribute);
    if (!kind) return;  // no kind, or one this build does not have: nothing starts
    if (!kind->start.trace.empty()) rt::trace(kind->start.trace);
    // A page without `loadTxt` is treated here like one whose field is empty.
    const std::string item = _loadItem.value_or("");
    ActivityArgs args{{}, item};
    auto each = [&](std::string (*rule)(const std::string&)) {
        for (const auto& piece : splitTwo(item)) args.files.push_back(rule(piece));
    };
    switch (kind->start.files) {
        case KindStart::Files::None:
            break;
        case KindStart::Files::SwfItems:
            each(&ResolvePath::resolveSwf);
            break;
        case KindStart::Files::VideoItems:
            each(&ResolvePath::resolveMovie);
            break;
        case KindStart::Files::GameFile:
            args.files.push_back(ResolvePath::resolveGame(item));
            rt::trace("path:" + rt::Files::fileUrl(args.files[0]));
            break;
        case KindStart::Files::PhotoFile:
            args.files.push_back(item.find(ResolvePath::MOVIE_EXTENSION) != std::string::npos
                                     ? ResolvePath::resolveSwf(item)
                                     : ResolvePath::resolveMovie(item));
            break;
    }
    // Stored before its `init` runs, so `component()` already returns it during the start and
    // `removeSwf` can close it even after a failed one.
    _nowPage = kind->factory(*this);
    if (!_nowPage) return;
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

// The shell's buttons call these from its own code; what the component registers still belongs to the page.
void ContentPage::specialOne() {
    if (!_nowPage || !_nowPage->offersSpecOne()) return;
    rt::DomainScope scope(domain());
    rt::runGuarded("specOne", [&] { _nowPage->specOne(); });
}

void ContentPage::specialTwo() {
    if (!_nowPage || !_nowPage->offersSpecTwo()) return;
    rt::DomainScope scope(domain());
    rt::runGuarded("specTwo", [&] { _nowPage->specTwo(); });
}

void ContentPage::removeSwf() {
    if (_nowPage) {
        rt::DomainScope scope(domain());
        // `close` passes on a failure of the component's `exit`, so it runs guarded to let the
        // rest of the teardown follow.
        rt::runGuarded("the activity's exit", [&] { _nowPage->close(); });
        // The component keeps a plain pointer to this page, so it goes while the page is still
        // whole.
        _nowPage.reset();
    }
    background_.stop();
    rt::stopAllSounds();
    if (rt::Player* p = rt::Player::current()) p->showPointer();
    // The base teardown comes last, the reverse of `init`, where the base goes first.
    Page::removeSwf();
}

}  // namespace textbook
