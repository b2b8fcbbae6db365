#pragma once
// Key codes carried by keyboard events. The host maps its own key symbols to these; letters use their
// upper-case ASCII code.
namespace rt::key {

inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int end = 35;
inline constexpr int home = 36;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int del = 46;
inline constexpr int a = 65;
inline constexpr int c = 67;
inline constexpr int v = 86;
inline constexpr int x = 88;

}  // namespace rt::key
