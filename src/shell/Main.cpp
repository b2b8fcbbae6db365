#include "shell/Main.h"

#include "rt/Files.h"
#include "rt/Opener.h"
#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "shell/DocumentCheck.h"
#include "shell/Page.h"
#include "shell/ResolvePath.h"
#include "shell/TeachingRecord.h"
#include "shell/bytesContent.h"

namespace textbook {

namespace {
// The last character of a name as a one-character text; none for an empty name.
std::optional<std::string> digitOf(const std::string& s) {
    if (s.empty()) return std::nullopt;
    return s.substr(s.size() - 1);
}
bool beginsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

Main::Main(PathConst config) : config_(std::move(config)) {}

void Main::onConstructed() {
    initAni = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("initAni"));
    loadAni = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("loadAni"));
    if (stage()) {
        init();
        return;
    }
    addedListener_ = addEventListener(rt::ev::addedToStage, [this](rt::Event&) { init(); }, {this, 1});
}

void Main::init() {
    addedListener_.remove();
    _xmlName = config_.XML_NAME;
    _os = config_.OS;
    _folderPath = config_.FOLDER_PATH;
    // Pages and components resolve their files with the shell's configuration.
    PathConst::setActive(config_);
    if (rt::Stage* s = stage()) {
        s->setDisplayState("fullScreenInteractive");
        s->setScaleMode("exactFit");
    }
    enterAni();
}

void Main::enterAni() {
    // Without an opening animation of at least two frames there is nothing to wait for.
    if (!initAni || initAni->totalFrames() < 2) {
        initPage();
        return;
    }
    initAni->setVisible(true);
    initAni->gotoAndPlay(2);
    rt::onLastFrame(*initAni, [this] { initPage(); });
}

void Main::initPage() {
    if (initAni) {
        initAni->gotoAndStop(1);
        initAni->setVisible(false);
    }
    changePage(_nowPage);
}

std::optional<std::string> Main::setPage(const std::string& name) {
    auto book = digitOf(_xmlName);
    auto sectionFile = [&]() -> std::optional<std::string> {
        auto unit = digitOf(_nowDir), section = digitOf(_nowSection);
        if (!unit || !section) return std::nullopt;
        return ResolvePath::resolveDir("section" + *unit + *section);
    };
    if (name == "WhiteBoard") {
        _nowPage = "WhiteBoard";
        return ResolvePath::resolveOther("WhiteBoard");
    }
    if (name == "HomePage") {
        _nowPage = "HomePage";
        return ResolvePath::resolveOther("HomePage");
    }
    if (beginsWith(name, "dir")) {
        _nowPage = _nowDir = name;
        return ResolvePath::resolveDir(name);
    }
    if (beginsWith(name, "section")) {
        _nowPage = _nowSection = name;
        return sectionFile();
    }
    if (beginsWith(name, "content")) {
        auto unit = digitOf(_nowDir), section = digitOf(_nowSection);
        if (!book || !unit || !section) return std::nullopt;  // no section visited yet: nothing changes
        _nowPage = _nowContent = name;
        return ResolvePath::resolvePage(*book + "-" + *unit + "-" + *section + "-" + name.substr(7));
    }
    if (name == "backHome") {
        _nowPage = "HomePage";
        return ResolvePath::resolveOther("HomePage");
    }
    if (name == "backDir") {
        _nowPage = _nowDir;
        return ResolvePath::resolveDir(_nowDir);
    }
    if (name == "backPrev" && beginsWith(_nowPage, "dir")) {
        _nowPage = "HomePage";
        return ResolvePath::resolveOther("HomePage");
    }
    if (name == "backPrev" && beginsWith(_nowPage, "content")) {
        if (!digitOf(_nowSection)) return std::nullopt;
        _nowPage = _nowSection;
        return sectionFile();
    }
    return std::nullopt;
}

void Main::endLoading() {
    if (!loadAni) return;
    setChildIndex(loadAni.get(), 0);
    loadAni->stop();
    loadAni->setVisible(false);
}

void Main::changePage(const std::string& requested) {
    if (rt::Player* p = rt::Player::current()) p->showPointer();
    if (loadAni) {
        loadAni->bringToTop();
        loadAni->setVisible(true);
        loadAni->play();
    }
    std::string name = requested;
    if (name == "open_wb") name = "WhiteBoard";
    if (name == "backBook" || name == "close_wb") name = "HomePage";
    rt::trace("翻頁至" + name);
    auto location = setPage(name);
    const bool pending = _loader && _loader != _nowLoader;
    if (!location || location->empty()) {
        // A change that gives no file changes nothing, not even a change still under way.
        if (!pending) endLoading();
        return;
    }
    // The latest change with a file wins: a load still under way for an earlier one never shows.
    if (pending) _loader->close();
    _loader.reset();
    rt::trace("此頁路徑為:" + rt::Files::fileUrl(*location));
    auto loader = rt::make<rt::Loader>();
    _loader = loader;
    _loaderFile = *location;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = bytesContent::read(*location);
    } catch (const std::exception& e) {
        // The reader's reason names the file already; the trace names it once.
        std::string why = e.what();
        const std::string prefix = "cannot read " + *location + ": ";
        if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
        pageFailed(why);
        return;
    }
    std::weak_ptr<rt::Loader> weak = loader;
    loader->contentLoaderInfo().addEventListener(rt::ev::complete, [this, weak](rt::Event&) {
        if (auto l = weak.lock()) onComplete(l);
    });
    loader->contentLoaderInfo().addEventListener(rt::ev::ioError, [this, weak](rt::Event&) {
        auto l = weak.lock();
        if (l && l == _loader) pageFailed(l->contentLoaderInfo().error());
    });
    loader->loadBytes(std::move(bytes));
}

void Main::pageFailed(const std::string& why) {
    // The user sees nothing of it: the page shown stays and keeps working.
    rt::traceFailure("showing the page " + rt::Files::fileUrl(_loaderFile), why);
    _loader.reset();
    endLoading();
}

void Main::onComplete(const std::shared_ptr<rt::Loader>& loader) {
    if (loader != _loader) {  // a change that a later one replaced
        loader->unloadAndStop();
        return;
    }
    if (auto* check = dynamic_cast<const DocumentCheck*>(loader->content().get())) {
        std::string missing = check->missingParts();
        if (!missing.empty()) {
            loader->unloadAndStop();
            pageFailed("it lacks " + missing);
            return;
        }
    }
    if (_nowLoader) {
        auto old = _nowLoader;
        _nowLoader.reset();
        old->unloadAndStop();
        removeChild(old.get());
    }
    _nowLoader = loader;
    endLoading();
    addChild(_nowLoader);  // the page starts here, and with it its component
    _nowLoader->setCacheAsBitmap(true);
    rt::trace("kind:" + std::to_string(_kind));
    if (_kind == 1 || _kind == 2) {
        int kind = _kind;
        _kind = 0;
        if (auto* page = dynamic_cast<Page*>(_nowLoader->content().get())) {
            if (kind == 1)
                page->specialOne();
            else
                page->specialTwo();
        }
    }
}

void Main::changePageWtihFunc(const std::string& name, int kind) {
    _kind = kind;
    changePage(name);
}

void Main::exitALL() {
    auto self = shared_from_this();  // the host may release the shell below
    // The page shown is torn down, whatever a later change is still doing.
    if (_loader && _loader != _nowLoader) _loader->close();
    if (_nowLoader) _nowLoader->unloadAndStop();
    if (_os == "PC") {
        if (rt::Player* p = rt::Player::current()) p->exit();
        return;
    }
    // Elsewhere the shell leaves its host; with no host to leave, it quits.
    if (rt::Loader* host = rt::loadedBy(*this)) {
        host->unloadAndStop();
        return;
    }
    if (rt::Player* p = rt::Player::current()) p->exit();
}

void Main::openPDF() {
    auto book = digitOf(_xmlName), unit = digitOf(_nowDir), section = digitOf(_nowSection);
    if (!book || !unit || !section) return;
    auto file = rt::Files::join(rt::Files::applicationDirectory(),
                                "pdf/" + *book + "_" + *unit + "_" + *section + ".pdf");
    if (!file) return;
    rt::trace(rt::Files::nativePath(*file));
    if (!rt::Files::isRegularFile(*file)) return;
    rt::openWithDefaultApplication(*file);
}

bool Main::saveXml(const std::vector<std::vector<std::string>>& records) {
    {
        // Gone before the record is written: the line is as long as every note together.
        std::string line = "$ARY:";
        bool first = true;
        for (const auto& record : records)
            for (const auto& field : record) {
                if (!first) line += ',';
                line += field;
                first = false;
            }
        rt::trace(line);
    }
    auto file = TeachingRecord::fileFor(_xmlName);
    if (!file) {
        rt::trace("teaching record not written: no documents folder");
        return false;
    }
    return TeachingRecord::write(*file, records, TeachingRecord::recoveryFileFor(_xmlName).value_or(""));
}

Main* shellOf(const rt::DisplayObject& page) {
    rt::Loader* loader = rt::loadedBy(page);
    if (!loader || page.parent() != loader) return nullptr;
    return dynamic_cast<Main*>(loader->parent());
}

}  // namespace textbook
