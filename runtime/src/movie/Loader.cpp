/*
 * Loads a movie from bytes into a display object and takes it down again. loadBytes posts the work
 * to the player, finish builds the movie in a fresh domain and attaches its root, and unload
 * reverses that. The pending flag and the generation number decide whether a posted task still
 * counts. Results are reported as events on the shared info object.
 */
#include "rt/Loader.h"

#include "MovieCatalog.h"
#include "rt/Domain.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "rt/Trace.h"
#include "rt/Tween.h"

namespace rt {

namespace {
void stopAllTimelines(DisplayObject& o) {
    if (auto* mc = dynamic_cast<MovieClip*>(&o)) mc->stop();
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (auto& child : c->children()) stopAllTimelines(*child);
}
}  // namespace

Loader::Loader() : info_(std::make_shared<LoaderInfo>()) {
    info_->loader_ = this;
}

Loader::~Loader() {
    // The info object is shared and may outlive the loader, so its raw back pointer is cleared
    // here.
    info_->loader_ = nullptr;
    if (info_->domain_) info_->domain_->unload();
}

std::shared_ptr<MovieClip> Loader::contentClip() const {
    return std::dynamic_pointer_cast<MovieClip>(content_);
}

void Loader::loadBytes(std::vector<std::uint8_t> bytes) {
    close();
    if (content_) unload();
    pending_ = true;
    // If the first load holds generation 5 and is still pending, a second call raises it to 6 in
    // close() and to 7 here; the first task, carrying 5, is then dropped by finish.
    std::uint64_t generation = ++generation_;
    Player* player = Player::current();
    if (!player) {
        pending_ = false;
        return;
    }
    // Never complete inside this call: the work runs on a later turn. The weak reference lets an
    // abandoned or destroyed loader drop it.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    player->post([self, generation, shared] {
        auto me = std::static_pointer_cast<Loader>(self.lock());
        if (!me) return;
        me->finish(generation, shared);
    });
}

void Loader::finish(std::uint64_t generation, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (generation != generation_ || !pending_) return;
    pending_ = false;
    auto domain = Domain::create("movie");
    detail::BuiltMovie built;
    {
        // The document class's start logic already sees its loader and library.
        DomainScope scope(domain);
        built = detail::buildMovie(std::move(bytes),
                                   [&](MovieClip& root, const std::shared_ptr<Library>& library) {
                                       info_->domain_ = domain;
                                       info_->library_ = library;
                                       root.setLoaderInfo(info_);
                                   });
    }
    if (!built.root) {
        info_->domain_.reset();
        info_->library_.reset();
        domain->unload();
        fail(built.error);
        return;
    }
    info_->width_ = built.width;
    info_->height_ = built.height;
    info_->frameRate_ = built.frameRate;
    info_->error_.clear();
    content_ = built.root;
    insertChild(content_, 0);
    if (stage()) notifyStageChange(*content_, true);
    // Sent last, so listeners find the size, the content and an empty error in place.
    Event e(ev::complete);
    info_->dispatchEvent(e);
}

void Loader::fail(const std::string& why) {
    info_->error_ = why;
    Event e(ev::ioError);
    info_->dispatchEvent(e);
}

void Loader::close() {
    if (pending_) {
        pending_ = false;
        ++generation_;
    }
}

void Loader::unload() {
    close();
    auto content = content_;
    if (!content) return;
    removeChild(content.get());  // teardown runs while still on the stage
    content_.reset();
    if (auto mc = std::dynamic_pointer_cast<MovieClip>(content)) mc->setLoaderInfo(nullptr);
    // Taken out of the info before unloading, so whatever the domain's unload runs no longer finds
    // this domain or library there.
    auto domain = info_->domain_;
    info_->domain_.reset();
    info_->library_.reset();
    if (domain) domain->unload();
}

void Loader::unloadAndStop() {
    auto content = content_;
    if (content) {
        // unload() resets content_; the local pointer keeps the tree alive for the walk that stops
        // it.
        unload();
        stopAllTimelines(*content);
    } else {
        close();
    }
}

Loader* loadedBy(const DisplayObject& clip) {
    auto* mc = dynamic_cast<const MovieClip*>(&clip);
    if (!mc || !mc->loaderInfo()) return nullptr;
    Loader* l = mc->loaderInfo()->loader();
    // A clip deeper in the movie gives null even if it has the same info: the clip must be the
    // loader's content itself.
    return l && l->content().get() == &clip ? l : nullptr;
}

}  // namespace rt
