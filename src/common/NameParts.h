#pragma once
// Pieces of child and item names, read so that a name shorter than expected gives the empty text or 0,
// never a read past its end; and the time-stamped names of objects made at run time. Positions count
// characters, not bytes, so a name with non-ASCII characters is never cut inside one.
#include <cstddef>
#include <string>
#include <string_view>

namespace textbook {

// Everything after `prefix`, or the empty text when `name` does not begin with it.
std::string tailAfter(std::string_view name, std::string_view prefix);
// At most `count` characters after `prefix` ("photo123" after "photo", 2 gives "12").
std::string tailAfter(std::string_view name, std::string_view prefix, std::size_t count);
// The character at a 0-based position, as a text of one character, or the empty text past the end.
std::string charAt(std::string_view name, std::size_t index);
// The text read as a decimal whole number: only digits count, so the empty text, a sign or any other
// character gives 0. Values beyond the int range stop at its largest value.
int decimalValue(std::string_view text);

// `prefix` followed by the wall-clock time in milliseconds since 1970, in decimal digits ("immage" for
// stickers and shapes). Two objects made in the same millisecond share a name.
std::string stampedName(std::string_view prefix);

}  // namespace textbook
