#pragma once
// Test seams for Files: replace the read(2) of whole-file reads, the write(2) of writeTextAtomic and the
// rename of moveAside, so a test can fail a read, fail a write midway or make it short, or fail a rename.
// Not for production code.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace rt::detail {

using FileWriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
// `path` is the file being read.
using FileReadFunction =
    std::function<ssize_t(const std::string& path, int fd, void* data, std::size_t size)>;
// Returns 0, or -1 with errno set.
using FileRenameFunction = std::function<int(const std::string& from, const std::string& to)>;

// A null function restores the system call.
void setFileWriteFunction(FileWriteFunction write);
void setFileReadFunction(FileReadFunction read);
void setFileRenameFunction(FileRenameFunction rename);

}  // namespace rt::detail
