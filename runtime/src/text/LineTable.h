#pragma once
// The lines of a piece of text, held in a few bytes each: a note of sixteen million line feeds is sixteen
// million lines, so a line may not cost a structure of its own. Lines that look alike one after another (the
// empty lines of a run of line feeds, the lines a run of one character wraps into) are held once with their
// count; the others as a byte or two for each of their numbers.
#include <cstdint>
#include <vector>

namespace rt::text {

// One line as it stands among the others: its height, and the text it takes up to the next line's start.
// (The lines of a layout stand its spacing apart, from paragraph to paragraph too.)
struct LineShape {
    int height;  // Pango units
    int bytes;   // from its start to the next line's start
    int chars;   // the same in characters
    int shown;   // characters from its start to its end (before a line break that ends it)
    bool operator==(const LineShape&) const = default;
};

class LineTable {
  public:
    // Adds `times` lines of one shape after the others.
    void add(const LineShape& line, int times = 1);
    int count() const { return count_; }
    // Pango units: the lines' heights together, without the spacing between them.
    std::int64_t heights() const { return heightSum_; }
    // Codes what is still being added and gives back the room left over: no more lines follow.
    void finish();
    // Calls f(shape, times) for the runs of like lines in order.
    template <class F>
    void each(F&& f) const {
        for (std::size_t at = 0; at < codes_.size();) {
            int times = 1;
            const LineShape shape = decode(at, times);
            f(shape, times);
        }
        if (pending_ > 0) f(last_, pending_);
    }

  private:
    void flush();
    // The run coded at `at`, which it passes.
    LineShape decode(std::size_t& at, int& times) const;

    std::vector<std::uint8_t> codes_;
    std::vector<int> heights_;  // the heights met, each coded as its place here
    LineShape last_{};          // the run being added, not yet coded
    int pending_ = 0;
    int count_ = 0;
    std::int64_t heightSum_ = 0;
};

}  // namespace rt::text
