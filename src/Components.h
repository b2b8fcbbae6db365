#pragma once
// Every class the system's movies can name: the shell's document and symbol classes, and the activity
// components of each folder with their kinds. The executable and the tests call this once at start.
namespace textbook {
void registerSystem();
}  // namespace textbook
