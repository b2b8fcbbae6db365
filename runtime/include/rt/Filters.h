#pragma once
// Bitmap filters a display object can carry.
#include <variant>
#include <vector>

namespace rt {

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees
    unsigned color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

using Filter = std::variant<DropShadowFilter>;
using FilterList = std::vector<Filter>;

}  // namespace rt
