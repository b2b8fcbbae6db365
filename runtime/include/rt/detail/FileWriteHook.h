#pragma once
// Test seam for Files::writeTextAtomic: replaces the write(2) call so a test can fail a write midway or
// make it short. Not for production code.
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace rt::detail {

using FileWriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// A null function restores write(2).
void setFileWriteFunction(FileWriteFunction write);

}  // namespace rt::detail
