#pragma once
// Starting helper programs with an argument vector (never a shell): found on PATH and run detached.
#include <optional>
#include <string>
#include <vector>

namespace rt::platform {

// The executable a program name stands for. A name holding '/' is taken as a path; any other is looked up
// in the absolute entries of PATH (empty and relative entries, which mean the working folder, are skipped).
std::optional<std::string> findProgram(const std::string& name);

// Starts argv[0] (an executable path) and does not wait for it. It is started from a short-lived
// intermediate process, so it is adopted and reaped by init and never becomes our zombie.
bool spawnDetached(const std::vector<std::string>& argv, std::string* error);

}  // namespace rt::platform
