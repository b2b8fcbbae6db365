// Name pieces read safely: short names give the empty text or 0, and no name is cut inside a character.
#include "common/NameParts.h"

#include <gtest/gtest.h>

#include "support/Harness.h"

using namespace textbook;

// Three tables drive the helpers that take a name apart: the tail after a prefix, the character at
// an index, and the value of a decimal text. The checks do not stop at a failure, so each row is
// tried, and the message shows its input.
TEST(NameParts, TailsCharactersAndNumbersOfShortAndOddNames) {
    struct Tail {
        std::string name, prefix;
        int count;  // -1: everything after the prefix
        std::string tail;
    };
    // The count is in characters, not bytes: two characters after "photo" give "貼紙", six bytes in
    // UTF-8. A prefix found later in the name, as in "xphoto12", does not count.
    for (const auto& c : std::vector<Tail>{{"photo123", "photo", 2, "12"},
                                           {"photo7", "photo", 2, "7"},
                                           {"photo", "photo", 2, ""},
                                           {"phot", "photo", 2, ""},
                                           {"xphoto12", "photo", 2, ""},
                                           {"stick123", "stick", -1, "123"},
                                           {"photo貼紙1", "photo", 2, "貼紙"}})
        EXPECT_EQ(c.count < 0 ? tailAfter(c.name, c.prefix) : tailAfter(c.name, c.prefix, c.count), c.tail)
            << c.name;

    struct At {
        std::string name;
        std::size_t index;
        std::string ch;
    };
    // Indexes start at 0 and count characters: "第" is index 7 and "2" index 8, though "第" takes
    // three bytes. An index equal to the length gives the empty text.
    for (const auto& c : std::vector<At>{{"content41", 7, "4"},
                                         {"content41", 8, "1"},
                                         {"content4", 8, ""},
                                         {"", 0, ""},
                                         {"content第2頁", 8, "2"},
                                         {"content第2頁", 7, "第"}})
        EXPECT_EQ(charAt(c.name, c.index), c.ch) << c.name << " at " << c.index;

    struct Number {
        std::string text;
        int value;
    };
    // One character that is not a digit, a minus sign included, makes the whole value 0. Leading
    // zeros are dropped, and a number too large stops at the largest 32-bit int.
    for (const auto& c : std::vector<Number>{{"7", 7},
                                             {"012", 12},
                                             {"", 0},
                                             {"x", 0},
                                             {"-3", 0},
                                             {"3a", 0},
                                             {"99999999999999999999", 2147483647}})
        EXPECT_EQ(decimalValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NameParts, StampedNamesCarryTheWallClockMilliseconds) {
    testsupport::Harness h;
    // The fraction shows that the stamp is cut, not rounded: rounding would end it in 124.
    h.player().setEpochSource([] { return 1700000000123.75; });
    EXPECT_EQ(stampedName("immage"), "immage1700000000123");
    EXPECT_EQ(stampedName("1immage"), "1immage1700000000123");
}
