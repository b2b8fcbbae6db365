#pragma once
// UTF-8 helpers for text fields: validation, character/byte offsets and the filter that user text goes
// through before it reaches a field.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::text {

// The text with every malformed sequence (and NUL) replaced by U+FFFD.
std::string makeValid(std::string_view s);
// Number of characters in valid UTF-8.
int charCount(std::string_view s);
// Byte offset of character `index` in valid UTF-8 (clamped to the end).
std::size_t byteOffset(std::string_view s, int index);
// CRLF and lone CR become LF.
std::string normalizeLineBreaks(std::string_view s);
// What typed, committed or pasted text may add to a field: valid UTF-8, LF line breaks, no C0 controls
// besides TAB and LF and no non-characters U+FFFE/U+FFFF (the text ends up in XML, which cannot hold
// them). Single-line fields take line breaks as spaces, except trailing ones, which go.
std::string filterUserText(std::string_view s, bool multiline);
// The first `n` characters of valid UTF-8.
std::string firstChars(std::string_view s, int n);

}  // namespace rt::text
