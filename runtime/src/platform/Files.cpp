#include "rt/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "rt/detail/FileWriteHook.h"

namespace rt {
namespace {

std::mutex gMutex;
std::string gApplicationDirectoryOverride;
detail::FileWriteFunction gWrite;
detail::FileReadFunction gRead;
detail::FileRenameFunction gRename;
std::atomic<std::size_t> gReadLimit{Files::kDefaultReadLimit};

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string errnoText(int err) {
    return std::strerror(err);
}

bool validPath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the close error, which for written files can be the first sign of a failure.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

ssize_t readSome(const std::string& path, int fd, void* data, std::size_t size) {
    detail::FileReadFunction hook;
    {
        std::lock_guard lock(gMutex);
        hook = gRead;
    }
    return hook ? hook(path, fd, data, size) : ::read(fd, data, size);
}

// Reads a regular file a piece at a time, each piece handed to `take` as it comes; false when the file
// cannot be read whole within `limit`. `take` returning false ends the reading there.
bool readRegularFilePieces(const std::string& path, std::size_t limit,
                           const std::function<bool(std::string_view)>& take, std::string* error) {
    if (!validPath(path)) {
        setError(error, "invalid path");
        return false;
    }
    // O_NONBLOCK keeps a FIFO without writer from blocking the open; O_NOCTTY keeps a terminal from
    // becoming ours. Both are refused by the fstat check below anyway.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        setError(error, "cannot open " + path + ": " + errnoText(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        setError(error, "cannot stat " + path + ": " + errnoText(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, path + " is not a regular file");
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        setError(error, path + " is larger than " + std::to_string(limit) + " bytes");
        return false;
    }
    // The file may change while we read: stop at EOF, and fail rather than grow past the limit.
    char chunk[64 * 1024];
    for (std::size_t read = 0;;) {
        ssize_t n = readSome(path, fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, "cannot read " + path + ": " + errnoText(errno));
            return false;
        }
        if (n == 0) break;
        read += static_cast<std::size_t>(n);
        if (read > limit) {
            setError(error, path + " is larger than " + std::to_string(limit) + " bytes");
            return false;
        }
        if (!take({chunk, static_cast<std::size_t>(n)})) break;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t limit,
                                                         std::string* error) {
    std::vector<std::uint8_t> bytes;
    struct stat st {};
    if (validPath(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
    const bool whole = readRegularFilePieces(
        path, limit,
        [&](std::string_view piece) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(piece.data());
            bytes.insert(bytes.end(), data, data + piece.size());  // one copy, not byte by byte
            return true;
        },
        error);
    if (!whole) return std::nullopt;
    return bytes;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* result = nullptr;
    while (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (result && result->pw_dir) return result->pw_dir;
    return {};
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

mode_t currentUmask() {
    // umask(2) cannot be read without setting it, which would race with other threads creating files.
    auto status = readRegularFile("/proc/self/status", 1 << 20, nullptr);
    if (status) {
        std::string_view text(reinterpret_cast<const char*>(status->data()), status->size());
        std::size_t p = text.find("\nUmask:");
        if (p != std::string_view::npos) {
            std::string value(text.substr(p + 7, text.find('\n', p + 1) - (p + 7)));
            char* end = nullptr;
            long mask = std::strtol(value.c_str(), &end, 8);
            if (end != value.c_str() && mask >= 0 && mask <= 0777) return static_cast<mode_t>(mask);
        }
    }
    return 022;
}

ssize_t writeSome(int fd, const void* data, std::size_t size) {
    detail::FileWriteFunction hook;
    {
        std::lock_guard lock(gMutex);
        hook = gWrite;
    }
    return hook ? hook(fd, data, size) : ::write(fd, data, size);
}

bool writeAll(int fd, std::string_view data, std::string* error) {
    while (!data.empty()) {
        ssize_t n = writeSome(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, "write failed: " + errnoText(errno));
            return false;
        }
        if (n == 0) {
            setError(error, "write made no progress");
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

namespace detail {
void setFileWriteFunction(FileWriteFunction write) {
    std::lock_guard lock(gMutex);
    gWrite = std::move(write);
}
void setFileReadFunction(FileReadFunction read) {
    std::lock_guard lock(gMutex);
    gRead = std::move(read);
}
void setFileRenameFunction(FileRenameFunction rename) {
    std::lock_guard lock(gMutex);
    gRename = std::move(rename);
}
}  // namespace detail

std::string Files::applicationDirectory() {
    {
        std::lock_guard lock(gMutex);
        if (!gApplicationDirectoryOverride.empty()) return gApplicationDirectoryOverride;
    }
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) break;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            // A replaced executable reads "... (deleted)"; that suffix sits in the file name, not the folder.
            return parentOf(std::string(buffer.data(), static_cast<std::size_t>(n)));
        }
        buffer.resize(buffer.size() * 2);
    }
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

void Files::setApplicationDirectory(std::string dir) {
    std::lock_guard lock(gMutex);
    gApplicationDirectoryOverride = withoutTrailingSlashes(std::move(dir));
}

std::string Files::documentsDirectory() {
    // GLib reads the user's folders once and keeps them; reading them again at each lookup follows a change
    // made while the book runs (lookups are rare: the whiteboard's opening and closing). GLib keeps the
    // strings of folders that changed, which is why the sanitizer build suppresses that leak.
    g_reload_user_special_dirs_cache();
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS); dir && dir[0] == '/')
        return withoutTrailingSlashes(dir);
    std::string home = homeDirectory();
    if (home.empty()) return {};
    return withoutTrailingSlashes(home) + "/Documents";
}

std::string Files::dataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return withoutTrailingSlashes(xdg);
    std::string home = homeDirectory();
    if (home.empty()) return {};
    return withoutTrailingSlashes(home) + "/.local/share";
}

bool Files::ensureDirectory(const std::string& dir, std::string* error) {
    if (!validPath(dir)) {
        setError(error, "invalid folder path");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        setError(error, "cannot create " + dir + ": " + ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        setError(error, dir + " is not a folder");
        return false;
    }
    return true;
}

std::optional<std::string> Files::join(std::string_view dir, std::string_view relative) {
    if (dir.empty() || relative.empty() || relative.front() == '/') return std::nullopt;
    if (dir.find('\0') != std::string_view::npos || relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string result = withoutTrailingSlashes(std::string(dir));
    while (!relative.empty()) {
        std::size_t slash = relative.find('/');
        std::string_view segment = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return std::nullopt;
        if (result.back() != '/') result += '/';
        result += segment;
    }
    return result;
}

bool Files::exists(const std::string& path) {
    struct stat st {};
    return validPath(path) && ::stat(path.c_str(), &st) == 0;
}

bool Files::isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::string& path, std::string* error) {
    return readRegularFile(path, gReadLimit.load(), error);
}

bool Files::readPieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                       std::string* error) {
    return readRegularFilePieces(path, gReadLimit.load(), take, error);
}

std::optional<std::string> Files::readText(const std::string& path, std::string* error) {
    auto bytes = readBytes(path, error);
    if (!bytes) return std::nullopt;
    std::size_t start = 0;
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) start = 3;
    return std::string(reinterpret_cast<const char*>(bytes->data()) + start, bytes->size() - start);
}

void Files::setReadLimit(std::size_t bytes) {
    gReadLimit.store(bytes);
}

std::size_t Files::readLimit() {
    return gReadLimit.load();
}

std::optional<std::int64_t> Files::modificationTime(const std::string& path) {
    struct stat st {};
    if (!validPath(path) || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool Files::moveAside(const std::string& from, const std::string& to, std::string* error) {
    if (!validPath(from) || !validPath(to)) {
        setError(error, "invalid path");
        return false;
    }
    detail::FileRenameFunction hook;
    {
        std::lock_guard lock(gMutex);
        hook = gRename;
    }
    int rc = 0;
    if (hook) {
        rc = hook(from, to);
    } else {
        rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: a hard link fails just as surely on a taken name.
            rc = ::link(from.c_str(), to.c_str());
            if (rc == 0 && ::unlink(from.c_str()) != 0) {
                int err = errno;
                ::unlink(to.c_str());
                errno = err;
                rc = -1;
            }
        }
    }
    if (rc != 0) {
        setError(error, "cannot move " + from + " to " + to + ": " + errnoText(errno));
        return false;
    }
    return true;
}

bool Files::removeFile(const std::string& path, std::string* error) {
    if (!validPath(path) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
        setError(error, "cannot remove " + path + ": " + errnoText(errno));
        return false;
    }
    return true;
}

namespace {

// A link is written through: the file it points to is replaced, so the link (say, into a synced folder)
// keeps working, and its temporary files lie beside that file.
std::string writtenPath(const std::string& requested) {
    struct stat st {};
    if (::lstat(requested.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(requested.c_str(), nullptr)) {
            std::string path = real;
            std::free(real);
            return path;
        }
    }
    return requested;
}

// The temporary files of a write are "." + name + ".tmp-" and six characters, in the file's folder.
std::string temporaryPrefix(const std::string& name) {
    return "." + name + ".tmp-";
}

// A temporary file this young may belong to a write that has not taken its lock yet.
constexpr std::int64_t kTemporaryGraceNs = 5'000'000'000;

}  // namespace

int Files::removeStaleTemporaries(const std::string& requested) {
    if (!validPath(requested)) return 0;
    const std::string path = writtenPath(requested);
    const std::string folder = parentOf(path);
    const std::string prefix = temporaryPrefix(path.substr(path.find_last_of('/') + 1));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> candidates;
    while (const dirent* e = ::readdir(dir)) {
        std::string_view n = e->d_name;
        if (n.size() == prefix.size() + 6 && n.substr(0, prefix.size()) == prefix) candidates.emplace_back(n);
    }
    ::closedir(dir);
    const std::string base = folder == "/" ? "" : folder;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowNs = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    int removed = 0;
    for (const std::string& n : candidates) {
        const std::string temp = base + "/" + n;
        Fd fd(::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::int64_t changed = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        if (nowNs - changed < kTemporaryGraceNs) continue;
        // The lock goes with the process that held it: one that can be taken belongs to no write.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlink(temp.c_str()) == 0) ++removed;
    }
    return removed;
}

bool Files::writeTextAtomic(const std::string& requested, std::string_view utf8, std::string* error) {
    if (!validPath(requested)) {
        setError(error, "invalid path");
        return false;
    }
    std::string path = writtenPath(requested);
    struct stat st {};
    bool existed = false;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            setError(error, path + " exists and is not a regular file");
            return false;
        }
        existed = true;
    }

    std::string folder = parentOf(path);
    if (!ensureDirectory(folder, error)) return false;

    std::string name = path.substr(path.find_last_of('/') + 1);
    std::string temp = (folder == "/" ? "" : folder) + "/" + temporaryPrefix(name) + "XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        setError(error, "cannot create a temporary file beside " + path + ": " + errnoText(errno));
        return false;
    }
    // Held until the file is renamed or removed: removeStaleTemporaries leaves a write under way alone.
    ::flock(fd.get(), LOCK_EX);
    auto fail = [&](std::string message) {
        ::unlink(temp.c_str());
        setError(error, std::move(message));
        return false;
    };

    // mkostemp makes the file private; give it the mode the old file had, or what a plain create would.
    mode_t mode = existed ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd.get(), mode) != 0)
        return fail("cannot set the mode of " + temp + ": " + errnoText(errno));

    std::string writeError;
    if (!writeAll(fd.get(), utf8, &writeError)) return fail(writeError + " (" + path + " left unchanged)");
    if (::fsync(fd.get()) != 0) return fail("cannot flush " + temp + ": " + errnoText(errno));
    if (fd.close() != 0) return fail("cannot close " + temp + ": " + errnoText(errno));
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("cannot replace " + path + ": " + errnoText(errno));
    }

    // The rename is durable only once the folder entry is flushed. Some file systems cannot flush a
    // folder (EINVAL); there is nothing more to do on those.
    Fd dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0 || (::fsync(dirFd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)) {
        setError(error, path + " was replaced, but its folder could not be flushed: " + errnoText(errno));
        return false;
    }
    return true;
}

std::string Files::nativePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative()) {
        std::error_code ec;
        p = std::filesystem::current_path(ec) / p;
    }
    return withoutTrailingSlashes(p.lexically_normal().string());
}

std::string Files::fileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : nativePath(path)) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

}  // namespace rt
