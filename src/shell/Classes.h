#pragma once
// The shell's classes that movies name as document classes or class-bound symbols.
namespace textbook {
void registerClasses();
}
