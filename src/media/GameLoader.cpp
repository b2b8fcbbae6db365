#include "media/GameLoader.h"

#include <cmath>

#include "rt/AudioEngine.h"
#include "rt/Loader.h"
#include "shell/ContentPage.h"
#include "shell/bytesContent.h"

namespace textbook {

GameLoader::GameLoader(ContentPage& host) : ActivityComponent(host) {}

GameLoader::~GameLoader() {
    completeListener_.remove();
}

void GameLoader::init(const ActivityArgs& args) {
    _targetFile = args.files.empty() ? std::string() : args.files.front();
    // A page without its box is told at the start, whether or not the game loads.
    required().childAs<rt::DisplayObjectContainer>(*_nowThis, "mc_movie");
    _loader = std::make_shared<rt::Loader>();
    _loader->setX(0);
    _loader->setY(0);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = bytesContent::read(_targetFile);
    } catch (const std::exception&) {
        return;  // a missing or unreadable game shows nothing
    }
    // A load failure is not heard: the box simply stays empty.
    completeListener_ =
        _loader->contentLoaderInfo().addEventListener(rt::ev::complete, [this](rt::Event&) { onComplete(); });
    _loader->loadBytes(std::move(bytes));
}

void GameLoader::onComplete() {
    completeListener_.remove();
    auto box = required().childAs<rt::DisplayObjectContainer>(*_nowThis, "mc_movie");
    if (!box || !_loader) return;  // a page without its box cannot show the game
    const rt::LoaderInfo& info = _loader->contentLoaderInfo();
    // Both sizes of the box as it stands on the page now, before the game is inside it.
    double rx = box->width() / info.width();
    double ry = box->height() / info.height();
    double factor = ry < rx ? ry : rx;
    if (std::isfinite(factor) && factor > 0) {
        box->setScaleX(factor);
        box->setScaleY(factor);
    }
    _loader->setX(0);
    _loader->setY(0);
    if (auto content = _loader->content()) {
        content->setX(0);
        content->setY(0);
    }
    box->addChild(_loader);
}

void GameLoader::exit() {
    completeListener_.remove();
    if (_loader) {
        if (auto* parent = _loader->parent()) parent->removeChild(_loader.get());
        _loader->unloadAndStop();
        _loader.reset();
    }
    rt::stopAllSounds();
}

}  // namespace textbook
