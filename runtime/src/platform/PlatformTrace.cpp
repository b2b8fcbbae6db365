/*
 * Passes trace lines to the installed sink, or to stderr with a newline added when there is none.
 */
#include "rt/PlatformTrace.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace rt {
namespace {
std::mutex gMutex;
PlatformTraceSink gSink;
}  // namespace

void setPlatformTraceSink(PlatformTraceSink sink) {
    std::lock_guard lock(gMutex);
    gSink = std::move(sink);
}

void platformTrace(std::string_view line) {
    // Called on a copy, outside the lock, so a sink may itself call setPlatformTraceSink without
    // deadlock.
    PlatformTraceSink sink;
    {
        std::lock_guard lock(gMutex);
        sink = gSink;
    }
    if (sink) {
        sink(line);
        return;
    }
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace rt
