#pragma once
// Diagnostic trace lines: UTF-8 to standard error, or into a capture while one is installed. While a batch
// lives on the thread, lines are held and written in one go when the outermost batch ends.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// Holds the trace lines of this thread while it lives (an event or a frame of the host's loop, which may
// trace hundreds of lines) and writes them to standard error, in order, with one write when the outermost
// batch ends. A capture installed meanwhile gets the lines written after it; those held before it go out
// first.
class TraceBatch {
  public:
    TraceBatch();
    ~TraceBatch();
    TraceBatch(const TraceBatch&) = delete;
    TraceBatch& operator=(const TraceBatch&) = delete;
};

// Writes the lines that a batch of this thread holds now (before a modal dialog, which may run a long time
// inside one event).
void flushTrace();

// Writes "Error: <what> failed", followed by ": <reason>" when there is a reason.
void traceFailure(std::string_view what, std::string_view reason = {});

// Runs a handler whose failure must not reach its caller (a listener, a timer, a component's step):
// whatever it throws is traced by `traceFailure` and goes no further. Returns whether it ran to its end.
// `what` names the step: a string, or a function that makes it, so that a hot path builds no text
// unless something failed.
template <class What, class F>
bool runGuarded(const What& what, F&& f) {
    auto name = [&]() -> std::string {
        if constexpr (std::is_invocable_v<const What&>)
            return std::string(what());
        else
            return std::string(what);
    };
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        traceFailure(name(), e.what());
    } catch (...) {
        traceFailure(name());
    }
    return false;
}

// Formats a number the way trace lines show it: whole numbers without a point, others shortest round-trip.
std::string formatNumber(double v);

}  // namespace rt
