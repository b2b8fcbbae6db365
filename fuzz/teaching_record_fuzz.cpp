// The teaching record's reader on untrusted file text, and the writer behind it.
// - As a record file: the reader gives records or nothing; records it gives come back unchanged after a save.
// - As notes typed on the whiteboard (fields split at NUL bytes, title then note): what the writer saves is
//   always a file the reader takes back as it stands, with one record for each, no larger than the most a
//   save of that many tabs and that much text can write (what bounds the files the reader opens), and a
//   second save changes nothing.
// - As any XML document: read with expat handed a few bytes at a time, it reads as it does whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Xml.h"
#include "shell/TeachingRecord.h"

using textbook::TeachingRecord;

namespace {

std::vector<std::vector<std::string>> lists(const std::vector<TeachingRecord::Record>& records) {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : records) out.push_back({r.title, r.note});
    return out;
}

void require(bool ok) {
    if (!ok) __builtin_trap();
}

bool same(const rt::XmlElement& a, const rt::XmlElement& b) {
    if (a.name != b.name || a.attributes != b.attributes || a.text != b.text ||
        a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!same(a.children[i], b.children[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto read = TeachingRecord::parse(text)) {
        auto again = TeachingRecord::parse(TeachingRecord::text(lists(*read)));
        require(again && *again == *read);
    }

    {
        const auto whole = rt::parseXml(text);
        rt::XmlReader reader({}, size, 1 + (size ? data[0] % 7 : 0));
        for (std::size_t at = 0; at < size; at += 3) reader.add(text.substr(at, 3));
        const auto pieces = reader.finish();
        require(whole.has_value() == pieces.has_value() && (!whole || same(*whole, *pieces)));
    }

    std::vector<std::vector<std::string>> typed(1);
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\0', start);
        if (typed.back().size() == 2) typed.emplace_back();
        typed.back().emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string save = TeachingRecord::text(typed);
    require(save.size() <= TeachingRecord::maxFileBytes(typed.size(), TeachingRecord::textBytes(typed)));
    bool mended = false;
    auto saved = TeachingRecord::parse(save, nullptr, &mended);
    require(saved && saved->size() == typed.size() && !mended);
    auto resaved = TeachingRecord::parse(TeachingRecord::text(lists(*saved)));
    require(resaved && *resaved == *saved);
    return 0;
}
