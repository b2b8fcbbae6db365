// Runs the movie parser over the fuzz seeds and every input that once made it fail, so that the normal and
// sanitizer builds keep checking them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "../../../fuzz/MovieFuzzInput.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(MovieCorpus, EveryInputGivesAMovieOrAnError) {
    const fs::path fuzz = fs::path(TEST_SOURCE_DIR) / ".." / "fuzz";
    // Seeds that are meant to be valid movies must stay valid, or the fuzzer starts from broken input.
    const std::set<std::string> valid = {"minimal.json", "full.json", "full.movie", "example-page.movie"};
    size_t count = 0;
    for (const char* folder : {"corpus/movie_parser", "regressions"}) {
        if (!fs::is_directory(fuzz / folder)) continue;
        for (const auto& entry : fs::directory_iterator(fuzz / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::vector<uint8_t> bytes = readAll(entry.path());
            const rt::movie::ParseResult r = movie_fuzz::parseFuzzInput(bytes);
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(r.ok(), r.error.empty()) << name;
            if (valid.count(name)) {
                EXPECT_TRUE(r.ok()) << name << ": " << r.error;
            }
            ++count;
        }
    }
    EXPECT_GE(count, valid.size());
}
