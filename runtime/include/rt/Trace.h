#pragma once
// Diagnostic trace lines: UTF-8 to standard error, or into a capture while one is installed.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

void trace(std::string_view line);

// Collects every traced line while it lives (innermost capture wins); nothing reaches stderr meanwhile.
class TraceCapture {
  public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }

  private:
    friend void trace(std::string_view line);
    std::vector<std::string> lines_;
    TraceCapture* previous_;
};

// Formats a number the way trace lines show it: whole numbers without a point, others shortest round-trip.
std::string formatNumber(double v);

}  // namespace rt
