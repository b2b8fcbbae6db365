// A piece's line table gives back every line as it was added, whatever its numbers: the few bytes it holds a
// line in must not round any of them off.
#include <gtest/gtest.h>

#include <vector>

#include "text/LineTable.h"

using rt::text::LineShape;
using rt::text::LineTable;

namespace {

std::vector<LineShape> readBack(const LineTable& table) {
    std::vector<LineShape> out;
    table.each(
        [&](const LineShape& l, int times) { out.insert(out.end(), static_cast<std::size_t>(times), l); });
    return out;
}

}  // namespace

TEST(LineTable, GivesBackEveryLineAsAdded) {
    std::vector<LineShape> lines;
    // Runs of like lines: sixteen million empty ones, a long run of wrapped ones.
    lines.insert(lines.end(), 3, {20480, 1, 1, 0});
    lines.insert(lines.end(), 70000, {20480, 75, 75, 75});
    // Lines of each kind of end: wrapped, a line feed, a carriage return and a line feed, a paragraph
    // separator (three bytes, one character), a line whose break is not the text it shows (a tab's width).
    lines.push_back({20480, 12, 10, 9});
    lines.push_back({20480, 14, 10, 8});
    lines.push_back({26624, 9, 7, 6});
    lines.push_back({26624, 300, 100, 40});
    // Numbers of many bytes, and more heights than the table looks among (marks stacked on marks).
    lines.push_back({1 << 30, 1 << 24, 1 << 23, 1 << 22});
    for (int k = 0; k < 200; ++k) lines.push_back({1000 + k % 90, 2, 2, 1});
    lines.push_back({0, 0, 0, 0});

    LineTable table;
    std::int64_t heights = 0;
    for (std::size_t k = 0; k < lines.size();) {
        std::size_t run = 1;
        while (k + run < lines.size() && lines[k + run] == lines[k]) ++run;
        table.add(lines[k], static_cast<int>(run));
        heights += static_cast<std::int64_t>(run) * lines[k].height;
        k += run;
    }
    // Read before the table is finished (the last run is still being added), and after.
    EXPECT_EQ(readBack(table), lines);
    table.finish();
    EXPECT_EQ(readBack(table), lines);
    EXPECT_EQ(table.count(), static_cast<int>(lines.size()));
    EXPECT_EQ(table.heights(), heights);
}
