#pragma once
// Hands a file to the desktop's default application (xdg-open) without a shell and without waiting.
#include <string>

namespace rt {

// Starts the opener with the absolute form of path as its one argument, so no name can read as an option
// or as shell syntax. Returns whether the opener was started; when it is missing, nothing happens and a
// platform trace line says so. The opener's own outcome is not awaited and it leaves no zombie behind.
bool openWithDefaultApplication(const std::string& path);

// The opener program: a name looked up on PATH, or a path. An empty one restores "xdg-open".
void setOpenerProgram(std::string program);

}  // namespace rt
