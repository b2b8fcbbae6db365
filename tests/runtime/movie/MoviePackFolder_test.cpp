/*
 * Packs source folders on disk into movie archives, then checks the movie parsed back from the
 * bytes or the text of the error. The fixture gives a test its own folder with a src subfolder to
 * pack; writeMovie fills in the document and the sound, and the test adds the picture or leaves it
 * out to provoke an error. Two tests read the example page under docs instead, so editing that
 * page or the format document can make them fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MovieTestFiles.h"
#include "rt/MovieData.h"
#include "rt/MoviePack.h"

namespace fs = std::filesystem;
using namespace rt::movie;

namespace {

const fs::path kExample = fs::path(TEST_SOURCE_DIR) / ".." / "docs" / "example-page";

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class MoviePackFolder : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(TEST_BINARY_DIR) / "movie_pack_folder" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run stopped before TearDown leaves its files behind, and they would change what the
        // error cases find.
        fs::remove_all(dir_);
        // src sits one level down so that a test can put files beside it, outside the folder being
        // packed.
        fs::create_directories(dir_ / "src");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path src() const { return dir_ / "src"; }
    void writeMovie(const std::string& assetPath) {
        nlohmann::json doc = movie_test::baseDocument();
        doc["library"]["pic"]["asset"] = assetPath;
        writeText(src() / "movie.json", doc.dump(2));
        // The length is given because the text holds zero bytes; without it the string would end
        // right after the \4. It counts 4 + 4 + 4 = 12 bytes.
        writeText(src() / "snd.wav", std::string("RIFF\4\0\0\0WAVE", 12));
    }

    fs::path dir_;
};

}  // namespace

TEST_F(MoviePackFolder, PacksTheDocumentedExamplePage) {
    const PackResult packed = packMovieFolder(kExample);
    ASSERT_TRUE(packed.ok()) << packed.error;
    const ParseResult r = parseMovie(packed.bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    const MovieData& m = *r.movie;
    EXPECT_EQ(m.documentClass, "ContentPage");
    EXPECT_EQ(m.timeline.frames, 2);
    ASSERT_NE(m.findExport("sound_btn"), nullptr);
    EXPECT_EQ(std::get<SoundSymbol>(m.findExport("sound_btn")->content).data.size(),
              fs::file_size(kExample / "sounds" / "click.wav"));
    const auto& art = std::get<BitmapSymbol>(m.findSymbol("play_art")->content);
    EXPECT_EQ(art.width, 120);
    EXPECT_EQ(art.height, 48);
    EXPECT_EQ(m.findSymbol("btn_play")->kind(), SymbolKind::Button);
    EXPECT_EQ(m.timeline.actions.at(1), std::vector<Action>{action::Stop{}});
    EXPECT_EQ(m.timeline.actions.at(2), std::vector<Action>{action::Stop{}});
}

TEST_F(MoviePackFolder, TheFormatDocShowsTheExampleAsItIs) {
    const std::string doc = readText(fs::path(TEST_SOURCE_DIR) / ".." / "docs" / "movie-format.md");
    const size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = doc.find("```", start + 8);
    // The opening fence with its newline is 8 characters long, so the compared text starts at the
    // JSON itself and includes the newline before the closing fence.
    EXPECT_EQ(doc.substr(start + 8, end - start - 8), readText(kExample / "movie.json"));
}

TEST_F(MoviePackFolder, ReadsAssetsFromSubfolders) {
    writeMovie("images/pic.png");
    const auto png = movie_test::pngHeader(7, 5);
    writeText(src() / "images" / "pic.png", std::string(png.begin(), png.end()));
    const PackResult packed = packMovieFolder(src());
    ASSERT_TRUE(packed.ok()) << packed.error;
    EXPECT_EQ(std::get<BitmapSymbol>(parseMovie(packed.bytes).movie->findSymbol("pic")->content).width, 7);
}

TEST_F(MoviePackFolder, ReportsWhatIsWrong) {
    EXPECT_NE(packMovieFolder(dir_ / "none").error.find("is not a folder"), std::string::npos);
    // src exists but is still empty, so this check must come before the first writeMovie.
    EXPECT_NE(packMovieFolder(src()).error.find("holds no movie.json"), std::string::npos);

    writeMovie("images/pic.png");
    EXPECT_NE(
        packMovieFolder(src()).error.find("library symbol 'pic': asset 'images/pic.png' is not in the movie"),
        std::string::npos);

    // A link inside the folder must not carry the packer to files outside it.
    const auto png = movie_test::pngHeader(1, 1);
    writeText(dir_ / "outside.png", std::string(png.begin(), png.end()));
    fs::create_symlink(dir_ / "outside.png", src() / "link.png");
    writeMovie("link.png");
    EXPECT_NE(packMovieFolder(src()).error.find("asset 'link.png' leads outside the source folder"),
              std::string::npos)
        << packMovieFolder(src()).error;

    // The name exists inside the folder but is a directory, so testing for existence alone would
    // not catch it.
    fs::create_directories(src() / "dir.png");
    writeMovie("dir.png");
    EXPECT_NE(packMovieFolder(src()).error.find("'dir.png' is not a regular file"), std::string::npos);

    // Replaces the earlier document with one that names no asset, so the error must come from
    // checking the document itself.
    writeText(src() / "movie.json", "{\"format\": 1, \"width\": 0}");
    EXPECT_NE(packMovieFolder(src()).error.find("stage width must be greater than 0"), std::string::npos);
}
