#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace rt::platform {
namespace {

constexpr std::size_t kMaxOutput = 64 * 1024;

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The environment with every locale variable replaced by LC_ALL=C, so helper output can be parsed.
std::vector<std::string> cLocaleEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (entry.substr(0, 3) == "LC_" || entry.substr(0, 5) == "LANG=" ||
            entry.substr(0, 9) == "LANGUAGE=") {
            continue;
        }
        env.emplace_back(entry);
    }
    env.emplace_back("LC_ALL=C");
    return env;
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
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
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
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "could not start " + argv[0];
        return false;
    }
    return true;
}

ProcessResult runProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    ProcessResult result;
    if (argv.empty()) return result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args = argvPointers(argv);
    std::vector<std::string> env = cLocaleEnvironment();
    std::vector<char*> envp = argvPointers(env);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    result.started = true;

    auto deadline = std::chrono::steady_clock::now() + timeout;
    auto remainingMs = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    };
    char buffer[4096];
    for (;;) {
        struct pollfd p {
            pipeFds[0], POLLIN, 0
        };
        int ready = ::poll(&p, 1, remainingMs());
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            result.timedOut = ready == 0;
            break;
        }
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::size_t room = kMaxOutput - result.output.size();
        result.output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
    ::close(pipeFds[0]);

    int status = 0;
    bool exited = false;
    while (!result.timedOut) {
        Wait w = waitFor(pid, &status, WNOHANG);
        if (w != Wait::Running) {
            exited = w == Wait::Exited;
            break;
        }
        if (remainingMs() == 0) {
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (result.timedOut) {
        ::kill(pid, SIGKILL);
        waitFor(pid, &status, 0);
        return result;
    }
    if (exited && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace rt::platform
