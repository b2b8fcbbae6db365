#include "LineTable.h"

#include <algorithm>

namespace rt::text {

namespace {

// A run is coded as one byte of what it has, then the numbers it does not take from that byte, seven bits a
// byte: its height's place among the heights met, its count beyond one, its characters, its bytes where they
// differ from its characters, its shown characters where they are not its characters less none, one or two
// (a line break).
constexpr std::uint8_t kHeightMask = 0x07;  // the height's place, or kHeightMask: the place follows
constexpr std::uint8_t kMany = 0x08;
constexpr std::uint8_t kAscii = 0x10;  // as many bytes as characters
constexpr int kShownShift = 5;         // 0-2: shown = chars less that many; 3: the number follows
// Heights looked for among the first this many met; a table of lines of more heights than that (marks
// stacked on marks) holds the others each anew.
constexpr std::size_t kHeightsSought = 64;

void put(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint64_t take(const std::vector<std::uint8_t>& in, std::size_t& at) {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t b = in[at++];
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
}

}  // namespace

void LineTable::add(const LineShape& line, int times) {
    if (times <= 0) return;
    count_ += times;
    heightSum_ += static_cast<std::int64_t>(times) * line.height;
    if (pending_ > 0 && line == last_) {
        pending_ += times;
        return;
    }
    flush();
    last_ = line;
    pending_ = times;
}

void LineTable::flush() {
    if (pending_ == 0) return;
    const LineShape& l = last_;
    std::size_t place = 0;
    const std::size_t sought = std::min(heights_.size(), kHeightsSought);
    while (place < sought && heights_[place] != l.height) ++place;
    if (place == sought) {
        place = heights_.size();
        heights_.push_back(l.height);
    }
    const int less = l.chars - l.shown;
    std::uint8_t head = static_cast<std::uint8_t>(std::min<std::size_t>(place, kHeightMask));
    if (pending_ > 1) head |= kMany;
    if (l.bytes == l.chars) head |= kAscii;
    head |= static_cast<std::uint8_t>((less >= 0 && less <= 2 ? less : 3) << kShownShift);
    codes_.push_back(head);
    if (place >= kHeightMask) put(codes_, place);
    if (pending_ > 1) put(codes_, static_cast<std::uint64_t>(pending_ - 2));
    put(codes_, static_cast<std::uint64_t>(l.chars));
    if (l.bytes != l.chars) put(codes_, static_cast<std::uint64_t>(l.bytes));
    if (less < 0 || less > 2) put(codes_, static_cast<std::uint64_t>(l.shown));
    pending_ = 0;
}

LineShape LineTable::decode(std::size_t& at, int& times) const {
    const std::uint8_t head = codes_[at++];
    LineShape l{};
    std::size_t place = head & kHeightMask;
    if (place == kHeightMask) place = static_cast<std::size_t>(take(codes_, at));
    l.height = heights_[place];
    times = head & kMany ? static_cast<int>(take(codes_, at)) + 2 : 1;
    l.chars = static_cast<int>(take(codes_, at));
    l.bytes = head & kAscii ? l.chars : static_cast<int>(take(codes_, at));
    const int less = head >> kShownShift;
    l.shown = less < 3 ? l.chars - less : static_cast<int>(take(codes_, at));
    return l;
}

void LineTable::finish() {
    flush();
    codes_.shrink_to_fit();
    heights_.shrink_to_fit();
}

}  // namespace rt::text
