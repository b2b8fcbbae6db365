#include "QuitWatch.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace rt::platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
constexpr std::size_t kCount = std::size(kSignals);

// One watch at a time takes the signals over; a watch made while another is held watches nothing.
std::atomic<bool> gHeld{false};
// What the handler touches: it may run on any thread, so only lock-free atomics and write(2).
std::atomic<int> gWakeFd{-1};
std::atomic<unsigned> gCame{0};

void onSignal(int sig) {
    const int saved = errno;
    gCame.fetch_or(1u << sig);
    const int fd = gWakeFd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(fd, &byte, 1);  // a full pipe has woken the loop already
    }
    errno = saved;
}

}  // namespace

struct QuitWatch::Impl {
    std::function<void()> onQuit;
    int fds[2] = {-1, -1};  // the handler wakes GLib's loop through this pipe
    guint source = 0;
    struct sigaction before[kCount] = {};
    bool taken[kCount] = {};
    bool quitAsked = false;

    static gboolean woken(gint fd, GIOCondition, gpointer data) {
        auto& d = *static_cast<Impl*>(data);
        char drain[64];
        while (read(fd, drain, sizeof drain) > 0) {
        }
        if (!d.quitAsked) {
            d.quitAsked = true;
            if (d.onQuit) d.onQuit();
        }
        return G_SOURCE_CONTINUE;
    }
};

QuitWatch::QuitWatch(std::function<void()> onQuit) {
    if (gHeld.exchange(true)) return;
    auto impl = std::make_unique<Impl>();
    impl->onQuit = std::move(onQuit);
    if (pipe2(impl->fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        gHeld = false;
        return;
    }
    gCame = 0;
    gWakeFd = impl->fds[1];
    impl->source = g_unix_fd_add(impl->fds[0], G_IO_IN, &Impl::woken, impl.get());
    for (std::size_t i = 0; i < kCount; ++i) {
        if (sigaction(kSignals[i], nullptr, &impl->before[i]) != 0 || impl->before[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction mine = {};
        mine.sa_handler = onSignal;
        sigemptyset(&mine.sa_mask);
        mine.sa_flags = SA_RESTART;
        impl->taken[i] = sigaction(kSignals[i], &mine, nullptr) == 0;
    }
    impl_ = std::move(impl);
}

QuitWatch::~QuitWatch() {
    if (!impl_) return;
    for (std::size_t i = 0; i < kCount; ++i)
        if (impl_->taken[i]) sigaction(kSignals[i], &impl_->before[i], nullptr);
    gWakeFd = -1;
    const unsigned came = gCame.exchange(0);
    g_source_remove(impl_->source);
    close(impl_->fds[0]);
    close(impl_->fds[1]);
    gHeld = false;
    // Handed on as if they came now: the window's loop hears its quit, or the default action ends the
    // process.
    for (std::size_t i = 0; i < kCount; ++i)
        if (impl_->taken[i] && (came & (1u << kSignals[i]))) raise(kSignals[i]);
}

bool QuitWatch::quitAsked() const {
    return impl_ && impl_->quitAsked;
}

}  // namespace rt::platform
