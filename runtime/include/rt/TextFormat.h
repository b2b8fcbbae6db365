#pragma once
// How a text field's characters look: font, size, colour, weight, slant, alignment and line spacing.
// A plain value; a field applies one format to all of its text.
#include <string>

namespace rt {

enum class TextAlign { left, center, right };

struct TextFormat {
    // A font family name; fontconfig falls back to the CJK sans face for characters it lacks.
    std::string font = "Noto Sans CJK TC";
    double size = 12;           // pixels (stage units)
    unsigned color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::left;
    double leading = 0;  // extra pixels between lines

    bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
