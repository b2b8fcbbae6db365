#include "rt/Trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rt {

namespace {
thread_local TraceCapture* activeCapture = nullptr;
}

TraceCapture::TraceCapture() : previous_(activeCapture) {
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
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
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
