/*
 * Lets render tests compare drawn colours channel by channel, since blending and rounding can
 * shift a value slightly, and read the alpha byte alone.
 */
#pragma once
// Pixel comparison with a small tolerance per channel, printed as hex when it fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rt/Image.h"

// Alpha counts like the colours: with tolerance 2, 0x80 against 0x82 passes and 0x83 fails.
inline ::testing::AssertionResult pixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "0x%08X, expected 0x%08X", unsigned(actual), unsigned(expected));
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}
