/*
 * Finds executables and starts them without a shell. The path findProgram returns can serve as
 * argv[0] of spawnDetached, which forks twice: the parent waits only for the middle process, which
 * exits at once, while the grandchild resets its signal state and becomes the program.
 */
#include "Process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace rt::platform {
namespace {

bool isExecutableFile(const std::string& path) {
    // Directories can pass the X_OK test too, so only regular files count.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The pointers refer into argv's own strings, so argv must outlive the result unchanged. execve
// needs the closing null.
std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

enum class Wait { Exited, Running, Lost };

// Lost: the child is not ours to wait for, as when SIGCHLD is ignored and the kernel reaped it.
Wait waitFor(pid_t pid, int* status, int flags) {
    for (;;) {
        pid_t r = ::waitpid(pid, status, flags);
        if (r == pid) return Wait::Exited;
        if (r == 0) return Wait::Running;
        if (errno != EINTR) return Wait::Lost;
    }
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (isExecutableFile(name)) return name;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // The fallback is for an unset PATH only; an empty one searches nothing.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
        // "/usr/bin::bin" splits into "/usr/bin", "" and "bin", and only the first is searched.
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty() || dir.front() != '/') continue;
        std::string candidate = std::string(dir) + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool spawnDetached(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) return false;
    // Everything the children need is prepared here: after fork only async-signal-safe calls are allowed.
    std::vector<char*> args = argvPointers(argv);
    const char* program = argv[0].c_str();
    pid_t child = ::fork();
    if (child < 0) {
        if (error) *error = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        pid_t grandchild = ::fork();
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        // The signal mask and ignored signals survive execve, so without this reset the program
        // would start with ours.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &defaults, nullptr);
        ::sigaction(SIGCHLD, &defaults, nullptr);
        ::close_range(3, ~0u, 0);
        ::execve(program, args.data(), environ);
        ::_exit(127);
    }
    int status = 0;
    // With SIGCHLD ignored the kernel reaps the child itself, and its exit status is lost.
    if (waitFor(child, &status, 0) == Wait::Lost) return true;
    // This status tells only whether the second fork worked. A failed execve ends the grandchild
    // with 127, which is not seen here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "could not start " + argv[0];
        return false;
    }
    return true;
}

}  // namespace rt::platform
