/*
 * Hands a file to the desktop's opener program as a detached process. Each accepted call copies
 * the program name under the mutex, looks it up afresh and starts it with the path as its one
 * argument, so true means launched, not shown.
 */
#include "rt/Opener.h"

#include <mutex>

#include "Process.h"
#include "rt/Files.h"
#include "rt/Trace.h"

namespace rt {
namespace {
constexpr const char* kDefaultOpener = "xdg-open";
std::mutex gMutex;
std::string gProgram = kDefaultOpener;
}  // namespace

void setOpenerProgram(std::string program) {
    std::lock_guard lock(gMutex);
    // An empty name brings back the default.
    gProgram = program.empty() ? kDefaultOpener : std::move(program);
}

bool openWithDefaultApplication(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        trace("open: no valid file path given");
        return false;
    }
    // Copied out so that the lookup and fork run without the lock.
    std::string program;
    {
        std::lock_guard lock(gMutex);
        program = gProgram;
    }
    auto executable = platform::findProgram(program);
    if (!executable) {
        trace("open: " + program + " not found, " + path + " not opened");
        return false;
    }
    // An absolute path starts with '/', so the opener can never take it for an option.
    std::string error;
    if (!platform::spawnDetached({*executable, Files::nativePath(path)}, &error)) {
        trace("open: " + error + ", " + path + " not opened");
        return false;
    }
    return true;
}

}  // namespace rt
