/*
 * Gives the platform tests a private folder and a controlled environment, and takes both back in
 * destructors, so an ASSERT that leaves a test early still cleans up. The file helpers work on
 * plain string paths, the same kind that TempDir hands out. Declare the TempDir before any
 * ScopedEnv that points into it: destruction runs in reverse, so the variable is restored before
 * its folder goes.
 */
#pragma once
// Scratch folders, environment overrides and small file helpers for the platform service tests.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace platformtest {

class TempDir {
  public:
    TempDir() {
        // mkdtemp needs the six trailing X and writes the chosen name over them, so it gets the
        // string's own buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-platform-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Plain concatenation: a trailing slash in relative is kept, which some tests rely on.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// Sets (or with nullopt, unsets) one environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        // Copied before the change, because setenv and unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

inline void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the content is written
    // before the mode changes. The chmod also gives exact bits, whatever the umask.
    std::ofstream(path, std::ios::binary) << content;
    ::chmod(path.c_str(), mode);
}

inline std::string readFile(const std::string& path) {
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The arguments a stand-in program wrote with printf '%s\0' "$@".
inline std::vector<std::string> readNulSeparated(const std::string& path) {
    std::string raw = readFile(path);
    std::vector<std::string> items;
    std::size_t start = 0;
    // A NUL ends an item rather than separating two: "a\0b\0" gives a and b, and bytes after the
    // last NUL are dropped.
    for (std::size_t end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1) {
        items.push_back(raw.substr(start, end - start));
    }
    return items;
}

// Names in dir, for checking that nothing (a temporary file, say) was left behind.
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified, so sorting makes the result comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platformtest
