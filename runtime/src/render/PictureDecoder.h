#pragma once
// Worker threads that decode movie pictures for one player. A piece of work holds only what it reads (the
// picture's file) and what it makes (the picture, and a copy of it scaled to the size it shows at): nothing
// of the event thread's, so a worker never touches a display object, a domain or a callback. What a worker
// finishes goes back through the player's queue, and the event thread hands it to whoever asked.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

struct _cairo_surface;

namespace rt {
class BitmapData;
class Player;

namespace detail {

// While the window's picture is drawn, a movie picture not decoded yet is only asked for, and shows once it
// is there. Any other drawing (an image of the stage, display objects drawn into a bitmap, a printed page)
// decodes it first, so that it is in what is drawn.
class WindowDrawing {
  public:
    WindowDrawing();
    ~WindowDrawing();
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;
    static bool active();

  private:
    bool previous_;
};

// A copy of `source` (an ARGB32 image surface) scaled to `width` x `height` with a smoothing filter; null
// when cairo cannot make it.
std::shared_ptr<_cairo_surface> scaledPicture(_cairo_surface* source, int width, int height);

class PictureDecoder : public std::enable_shared_from_this<PictureDecoder> {
  public:
    struct Work {
        std::shared_ptr<const std::vector<std::uint8_t>> file;  // PNG or JPEG
        int copyWidth = 0, copyHeight = 0;                      // a scaled copy to make as well; 0: none
        // Made by the work: null when the file cannot be decoded (or the copy cannot be made).
        std::shared_ptr<BitmapData> picture;
        std::shared_ptr<_cairo_surface> copy;
    };
    using Done = std::function<void(Work&)>;

    // `threads` workers at most, started when there is first work for them.
    PictureDecoder(Player& player, int threads);
    // Work not started is dropped and the workers are joined; no `done` runs.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The rest is for the event thread.

    // Queues the work; `done` runs on the event thread on a later turn with what it made. The id is for
    // finish() and cancel().
    std::uint64_t start(Work work, Done done);
    // The work done now: run here when no worker has taken it yet, waited for when one has; its `done` runs
    // before this returns.
    void finish(std::uint64_t id);
    // Its `done` will not run; work not started yet never runs.
    void cancel(std::uint64_t id);
    // Waits for every piece of work started so far and runs their `done`s (tests and benchmarks).
    void finishAll();

  private:
    struct Job {
        std::uint64_t id = 0;
        enum class State { queued, running, finished } state = State::queued;
        bool cancelled = false;
        Work work;
    };
    static void run(Work& work);
    void workerLoop();
    void collect();
    void deliver(const std::shared_ptr<Job>& job);

    Player& player_;
    const int maxThreads_;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, Done> done_;  // the event thread's alone

    // Shared with the workers, under the lock.
    std::mutex mutex_;
    std::condition_variable workReady_, jobFinished_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::unordered_map<std::uint64_t, std::shared_ptr<Job>> jobs_;  // queued, running or finished
    std::vector<std::shared_ptr<Job>> finished_;                    // in the order they finished
    int running_ = 0;
    bool collectPosted_ = false;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace detail
}  // namespace rt
