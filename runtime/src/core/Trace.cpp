#include "rt/Trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace rt {

namespace {
thread_local TraceCapture* activeCapture = nullptr;

void write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// The lines held by this thread's batches, each ended by a line feed; what an exit inside a batch leaves is
// written as the thread ends.
struct Held {
    int depth = 0;
    std::string text;
    ~Held() { write(text); }
};
thread_local Held held;

// Far more than an event traces, little memory: a batch that traces more writes what it holds.
constexpr std::size_t kMaxHeld = 256 * 1024;
}  // namespace

TraceCapture::TraceCapture() : previous_(activeCapture) {
    flushTrace();
    activeCapture = this;
}
TraceCapture::~TraceCapture() {
    activeCapture = previous_;
}

bool TraceCapture::contains(std::string_view line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

void trace(std::string_view line) {
    if (activeCapture) {
        activeCapture->lines_.emplace_back(line);
        return;
    }
    if (held.depth > 0) {
        held.text.append(line);
        held.text.push_back('\n');
        if (held.text.size() >= kMaxHeld) flushTrace();
        return;
    }
    std::string one;
    one.reserve(line.size() + 1);
    one.append(line);
    one.push_back('\n');
    write(one);
}

TraceBatch::TraceBatch() {
    ++held.depth;
}

TraceBatch::~TraceBatch() {
    if (--held.depth == 0) flushTrace();
}

void flushTrace() {
    if (held.text.empty()) return;
    write(held.text);
    held.text.clear();
    // A long run of lines leaves no large block behind.
    if (held.text.capacity() > kMaxHeld) held.text.shrink_to_fit();
}

void traceFailure(std::string_view what, std::string_view reason) {
    std::string line = "Error: ";
    line += what;
    line += " failed";
    if (!reason.empty()) {
        line += ": ";
        line += reason;
    }
    trace(line);
}

std::string formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace rt
