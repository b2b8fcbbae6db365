#pragma once
// Loads a movie from bytes into a display object. Completion or failure is always reported on a later turn.
// Each load gets its own domain: unloadAndStop() takes the content off the stage (its teardown runs), then
// ends everything the movie registered (listeners, timers, tweens, hooks, drags, sounds, video), then lets
// the objects go once the current dispatch has unwound.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rt/DisplayObjectContainer.h"

namespace rt {

class Domain;
class Library;
class Loader;
class MovieClip;

// The loader's report on its movie: "complete" or "ioError" events, and what the movie declares.
class LoaderInfo : public EventDispatcher {
  public:
    Loader* loader() const { return loader_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double frameRate() const { return frameRate_; }
    // The movie's library (null until loaded).
    const std::shared_ptr<Library>& library() const { return library_; }
    const std::shared_ptr<Domain>& domain() const { return domain_; }
    // The reason of the last failure, for traces and tests.
    const std::string& error() const { return error_; }

  private:
    friend class Loader;
    Loader* loader_ = nullptr;
    double width_ = 0, height_ = 0, frameRate_ = 0;
    std::shared_ptr<Library> library_;
    std::shared_ptr<Domain> domain_;
    std::string error_;
};

class Loader : public DisplayObjectContainer {
  public:
    Loader();
    ~Loader() override;

    LoaderInfo& contentLoaderInfo() { return *info_; }
    const std::shared_ptr<LoaderInfo>& contentLoaderInfoShared() const { return info_; }

    // Starts loading; a load already under way is abandoned and never completes.
    void loadBytes(std::vector<std::uint8_t> bytes);
    // The loaded movie's root clip, or null.
    std::shared_ptr<DisplayObject> content() const { return content_; }
    std::shared_ptr<MovieClip> contentClip() const;
    bool loading() const { return pending_; }

    // Abandons a pending load.
    void close();
    void unload();
    void unloadAndStop();

  private:
    void finish(std::uint64_t generation, std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    void fail(const std::string& why);

    std::shared_ptr<LoaderInfo> info_;
    std::shared_ptr<DisplayObject> content_;
    std::uint64_t generation_ = 0;
    bool pending_ = false;
};

// True when `clip` is the root of a movie that a loader loaded (and it names that loader).
Loader* loadedBy(const DisplayObject& clip);

}  // namespace rt
