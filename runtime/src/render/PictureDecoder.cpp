/*
 * Decodes pictures and makes scaled copies of them on worker threads, which are started as work
 * comes in. A job goes from queue_ through run on a worker into finished_, and a collect posted to
 * the player then hands it to its callback. finish and finishAll get results without waiting for
 * that post, and cancel drops a job in whatever state it is. mutex_ guards the queue, the jobs and
 * the counters, but done_ and nextId_ are used without it, so start, collect, finish, finishAll
 * and cancel must not run at the same time on different threads.
 */
#include "render/PictureDecoder.h"

#include <cairo.h>

#include <algorithm>
#include <new>

#include "rt/BitmapData.h"
#include "rt/ImageDecoder.h"
#include "rt/Player.h"

namespace rt::detail {

namespace {
// One flag for each thread, so a window being drawn on one does not change what a worker sees.
thread_local bool windowDrawing = false;
}

// The former value is kept, so the end of a nested scope leaves the outer one active.
WindowDrawing::WindowDrawing() : previous_(windowDrawing) {
    windowDrawing = true;
}
WindowDrawing::~WindowDrawing() {
    windowDrawing = previous_;
}
bool WindowDrawing::active() {
    return windowDrawing;
}

std::shared_ptr<_cairo_surface> scaledPicture(_cairo_surface* source, int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, double(width) / cairo_image_surface_get_width(source),
                double(height) / cairo_image_surface_get_height(source));
    cairo_pattern_t* p = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    // Repeats the edge pixels outwards, so the filter does not blend the border with transparency.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return std::shared_ptr<_cairo_surface>(s, cairo_surface_destroy);
}

PictureDecoder::PictureDecoder(Player& player, int threads)
    : player_(player), maxThreads_(std::max(1, threads)) {}

// Queued jobs are dropped without their callbacks; a running one is waited for. The joins come
// after the lock is released, since a worker needs mutex_ to leave its loop.
PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    workReady_.notify_all();
    for (auto& t : threads_) t.join();
}

void PictureDecoder::run(Work& work) {
    try {
        // Work without a file keeps the picture it came with and is only scaled.
        if (work.file) work.picture = decodeImage(*work.file);
        if (work.picture && work.copyWidth > 0 && work.copyHeight > 0)
            work.copy = scaledPicture(work.picture->surface(), work.copyWidth, work.copyHeight);
    } catch (const std::bad_alloc&) {
        // Out of memory on a worker: the picture is not shown, as one that cannot be decoded.
        work.picture.reset();
        work.copy.reset();
    }
}

std::uint64_t PictureDecoder::start(Work work, Done done) {
    auto job = std::make_shared<Job>();
    job->id = nextId_++;
    job->work = std::move(work);
    done_[job->id] = std::move(done);
    {
        // With one idle worker and an empty queue, a new job gives 0 + 1, not more than 1 thread,
        // so none is added; were that worker busy, 1 + 1 would call for a second.
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
        jobs_[job->id] = job;
        // One more worker while every one there is busy, up to the most there may be.
        if (int(threads_.size()) < maxThreads_ && int(threads_.size()) < running_ + int(queue_.size()))
            threads_.emplace_back([this] { workerLoop(); });
    }
    workReady_.notify_one();
    return job->id;
}

void PictureDecoder::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        job->state = Job::State::running;
        ++running_;
        lock.unlock();
        run(job->work);
        lock.lock();
        --running_;
        job->state = Job::State::finished;
        bool post = false;
        if (job->cancelled) {
            jobs_.erase(job->id);
        } else {
            finished_.push_back(job);
            // Jobs that finish before the posted collect runs join its batch: three of them make
            // one post.
            post = !collectPosted_;
            collectPosted_ = true;
        }
        jobFinished_.notify_all();
        if (post) {
            lock.unlock();
            // The worker runs no domain's code: the collection is the shell's and never lapses.
            player_.post([weak = weak_from_this()] {
                if (auto self = weak.lock()) self->collect();
            });
            lock.lock();
        }
    }
}

void PictureDecoder::collect() {
    std::vector<std::shared_ptr<Job>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock but delivered after it, because a callback may call start or
        // cancel, which lock mutex_ themselves.
        done.swap(finished_);
        collectPosted_ = false;
        for (const auto& job : done) jobs_.erase(job->id);
    }
    for (const auto& job : done) deliver(job);
}

void PictureDecoder::deliver(const std::shared_ptr<Job>& job) {
    auto it = done_.find(job->id);
    if (it == done_.end()) return;  // cancelled since
    Done done = std::move(it->second);
    // Removed before the call, so a callback that reenters the decoder cannot be run twice.
    done_.erase(it);
    if (done) done(job->work);
}

void PictureDecoder::finish(std::uint64_t id) {
    std::shared_ptr<Job> job;
    {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(id);
        if (it == jobs_.end()) return;
        job = it->second;
        if (job->state == Job::State::queued) {
            queue_.erase(std::find(queue_.begin(), queue_.end(), job));
            // Already off the queue, so no worker takes it while the lock is open; running_ counts
            // workers only and stays as it is.
            job->state = Job::State::running;
            lock.unlock();
            run(job->work);
            lock.lock();
            job->state = Job::State::finished;
        } else {
            jobFinished_.wait(lock, [&] { return job->state == Job::State::finished; });
            finished_.erase(std::remove(finished_.begin(), finished_.end(), job), finished_.end());
        }
        jobs_.erase(id);
    }
    deliver(job);
}

void PictureDecoder::cancel(std::uint64_t id) {
    done_.erase(id);
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    std::shared_ptr<Job> job = it->second;
    switch (job->state) {
        case Job::State::queued:
            queue_.erase(std::find(queue_.begin(), queue_.end(), job));
            jobs_.erase(it);
            break;
        case Job::State::running:
            job->cancelled = true;  // the worker lets what it makes go
            break;
        case Job::State::finished:
            finished_.erase(std::remove(finished_.begin(), finished_.end(), job), finished_.end());
            jobs_.erase(it);
            break;
    }
}

void PictureDecoder::finishAll() {
    // Until nothing is left: a `done` may start more work.
    while (!done_.empty()) {
        {
            std::unique_lock lock(mutex_);
            // A worker lowers running_ and fills finished_ under one lock, so collect finds every
            // result here.
            jobFinished_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
        }
        collect();
    }
}

}  // namespace rt::detail
